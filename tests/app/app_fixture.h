#pragma once

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "settings_cues.h"
#include "sound_player.h"
#include "startup_registration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// Records what would be played.
class FakePlayer : public elnuv::SoundPlayer {
public:
    std::vector<std::u16string> played;
    void play(const std::u16string& name) override { played.push_back(name); }
    void prepare(const std::u16string&) override {}
};

// Remembers what the settings window asked of it.
class FakeRegistration : public elnuv::StartupRegistration {
public:
    explicit FakeRegistration(bool registered, std::vector<bool>* calls)
        : registered_(registered), calls_(calls) {}
    bool isRegistered() override { return registered_; }
    void setRegistered(bool on) override {
        registered_ = on;
        calls_->push_back(on);
    }

private:
    bool registered_;
    std::vector<bool>* calls_;
};

// The three windows, created as the program creates them, in a temporary
// folder that is the current folder for the test.
class AppTest : public ::testing::Test {
protected:
    std::filesystem::path folder;
    std::filesystem::path previousFolder;
    FakePlayer player;
    std::vector<bool> registrationCalls;
    std::unique_ptr<elnuv::SettingsState> settings;
    std::unique_ptr<elnuv::SettingsCues> cues;
    std::unique_ptr<elnuv::SettingsCycleChoices> cycleChoices;
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm2> form2;
    std::unique_ptr<TForm3> form3;

    void SetUp() override {
        previousFolder = std::filesystem::current_path();
        folder = std::filesystem::temp_directory_path() /
                 ("el-nuvareth-app-test-" +
                  std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::filesystem::current_path(folder);
        writeFile("thekr.txt", "one\r\ntwo\r\n");
    }

    void TearDown() override {
        Form3 = nullptr;
        Form2 = nullptr;
        Form1 = nullptr;
        form3.reset();
        form2.reset();
        form1.reset();
        cues.reset();
        cycleChoices.reset();
        Settings = nullptr;
        settings.reset();
        std::filesystem::current_path(previousFolder);
        std::filesystem::remove_all(folder);
    }

    void writeFile(const std::string& name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }

    std::string readFile(const std::string& name) {
        std::ifstream in(folder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    void createWindows(bool registered = false) {
        settings = std::make_unique<elnuv::SettingsState>(
            std::make_unique<FakeRegistration>(registered, &registrationCalls));
        Settings = settings.get();
        form1 = std::make_unique<TForm1>();
        Form1 = form1.get();
        cues = std::make_unique<elnuv::SettingsCues>(
            *settings, [this](const std::u16string& file) { player.play(file); });
        cycleChoices = std::make_unique<elnuv::SettingsCycleChoices>(*settings);
        form2 = std::make_unique<TForm2>(*Form1->Lines, *cues, nullptr, *cycleChoices);
        Form2 = form2.get();
        // As at start-up: the live settings are read before any window shows them.
        settings->load();
        form3 = std::make_unique<TForm3>(*settings);
        Form3 = form3.get();
    }
};
