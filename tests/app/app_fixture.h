#pragma once

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "program.h"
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
    explicit FakePlayer(std::vector<std::u16string>* played) : played_(played) {}
    void play(const std::u16string& name) override { played_->push_back(name); }
    void prepare(const std::u16string&) override {}

private:
    std::vector<std::u16string>* played_;
};

// What the program played, in order.
struct PlayedSounds {
    std::vector<std::u16string> played;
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

// The three windows, built and connected as the program builds them, in a
// temporary folder that is the current folder for the test; the settings
// window is built at once, hidden.
class AppTest : public ::testing::Test {
protected:
    std::filesystem::path folder;
    std::filesystem::path previousFolder;
    PlayedSounds player;
    std::vector<bool> registrationCalls;
    std::unique_ptr<Program> program;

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
        program.reset();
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
        program = std::make_unique<Program>(
            std::make_unique<FakeRegistration>(registered, &registrationCalls),
            std::make_unique<FakePlayer>(&player.played));
        ASSERT_TRUE(program->build());
        Form1->SettingsWindow();
    }
};
