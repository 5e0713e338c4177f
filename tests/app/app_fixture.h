#pragma once

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "current_scratch_folder.h"
#include "fake_settings.h"
#include "program.h"
#include "sound_player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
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

// The three windows, built and connected as the program builds them, in a
// temporary folder that is the current folder for the test; the settings
// window is built at once, hidden.
class AppTest : public ::testing::Test {
protected:
    std::optional<elnuv::testing::CurrentScratchFolder> scratch;
    std::filesystem::path folder;
    PlayedSounds player;
    // What the settings asked of start-with-system (see FakeStartupSwitch).
    std::vector<std::string> system;
    std::unique_ptr<Program> program;

    void SetUp() override {
        scratch.emplace("el-nuvareth-app-test");
        folder = scratch->path();
        writeFile("thekr.txt", "one\r\ntwo\r\n");
    }

    void TearDown() override {
        program.reset();
        scratch.reset();
    }

    void writeFile(const std::string& name, const std::string& bytes) {
        scratch->write(name, bytes);
    }
    std::string readFile(const std::string& name) { return scratch->read(name); }

    void createWindows(bool registered = false) {
        program = std::make_unique<Program>(
            std::make_unique<elnuv::testing::FakeStartupSwitch>(registered, &system),
            std::make_unique<FakePlayer>(&player.played));
        ASSERT_TRUE(program->build());
        Form1->SettingsWindow();
    }
};
