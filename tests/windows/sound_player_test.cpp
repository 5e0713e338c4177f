#include "sound_player_windows.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <mmsystem.h>

#include <chrono>

using namespace elnuv;
using namespace elnuv::wintest;

namespace {

struct Call {
    std::wstring name;
    HMODULE module;
    DWORD flags;
    BOOL result;
};

// Records what the player asks for; with `reallyPlay` it plays it as well,
// to the end and without the system's fallback, so the answer tells whether
// the file was found and playable.
class RecordingApi : public PlaySoundApi {
public:
    explicit RecordingApi(bool reallyPlay = false) : reallyPlay_(reallyPlay) {}

    BOOL playSound(const wchar_t* name, HMODULE module, DWORD flags) override {
        BOOL result = TRUE;
        if (reallyPlay_)
            result = PlaySoundW(name, module, (flags & ~SND_ASYNC) | SND_SYNC | SND_NODEFAULT);
        calls.push_back({name, module, flags, result});
        return result;
    }

    std::vector<Call> calls;

private:
    bool reallyPlay_;
};

// Goes back to the current folder it found.
class CurrentFolderGuard {
public:
    CurrentFolderGuard() : saved_(fs::current_path()) {}
    ~CurrentFolderGuard() { fs::current_path(saved_); }

private:
    fs::path saved_;
};

// A silent wave file lasting `seconds`: 8 kHz, 8-bit mono.
void writeSilentWave(const fs::path& file, int seconds) {
    const uint32_t samples = 8000u * static_cast<uint32_t>(seconds);
    std::string wave;
    const auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            wave.push_back(static_cast<char>(v >> (8 * i)));
    };
    const auto u16 = [&](uint16_t v) {
        wave.push_back(static_cast<char>(v));
        wave.push_back(static_cast<char>(v >> 8));
    };
    wave += "RIFF";
    u32(36 + samples);
    wave += "WAVEfmt ";
    u32(16);
    u16(1);    // PCM
    u16(1);    // mono
    u32(8000); // samples a second
    u32(8000); // bytes a second
    u16(1);    // bytes a frame
    u16(8);    // bits a sample
    wave += "data";
    u32(samples);
    wave.append(samples, '\x80'); // silence for 8-bit samples
    std::ofstream(file, std::ios::binary) << wave;
}

} // namespace

TEST(WinmmSoundPlayer, AsksForTheFileByItsWideNameAsynchronouslyWithTheSystemsFallback) {
    const std::u16string names[] = {
        u"playin.wav",
        u"C:\\Sons\\sonnerie \u00E9.wav",
        // In neither the Western nor the Arabic code page.
        u"C:\\Users\\\u0130pek\\\u0437\u0432\u0443\u043A.wav",
        u"\u4E2D\U0001F514.wav",
        u"",
    };
    RecordingApi api;
    WinmmSoundPlayer player(api);
    for (const auto& name : names) {
        player.play(name);
        ASSERT_FALSE(api.calls.empty());
        EXPECT_EQ(api.calls.back().name, std::wstring(name.begin(), name.end()));
        EXPECT_EQ(api.calls.back().module, nullptr);
        // No SND_NODEFAULT: a file that cannot be played gives the default sound.
        EXPECT_EQ(api.calls.back().flags, static_cast<DWORD>(SND_FILENAME | SND_ASYNC));
    }
    EXPECT_EQ(api.calls.size(), std::size(names));

    player.prepare(u"playin.wav");
    EXPECT_EQ(api.calls.size(), std::size(names)) << "preparing plays nothing";
}

TEST(WinmmSoundPlayer, NamesReachTheRightFiles) {
    if (waveOutGetNumDevs() == 0)
        GTEST_SKIP() << "no sound device (scripts/test-windows.sh provides a silent one)";
    // Wine opens the file through the ANSI code page even for PlaySoundW, so
    // here the folder's letters are ones it holds; real Windows takes any.
    ScratchFolder scratch(L"sons \u00E9");
    fs::copy_file(besideTests("playin.wav"), scratch.path() / "playin.wav");
    std::ofstream(scratch.path() / "not-a-wave.wav", std::ios::binary) << "hello";

    CurrentFolderGuard guard;
    fs::current_path(scratch.path());
    RecordingApi api(/*reallyPlay=*/true);
    WinmmSoundPlayer player(api);
    struct Case {
        std::u16string name;
        BOOL playable;
    };
    const Case cases[] = {
        {u"playin.wav", TRUE}, // relative: looked up in the current folder
        {(scratch.path() / "playin.wav").u16string(), TRUE},
        {u"missing.wav", FALSE},
        {u"not-a-wave.wav", FALSE},
    };
    for (const auto& c : cases) {
        player.play(c.name);
        EXPECT_EQ(api.calls.back().result, c.playable) << utf8Of(api.calls.back().name);
    }
}

TEST(WinmmSoundPlayer, PlayingReturnsAtOnceWhateverTheFile) {
    ScratchFolder scratch(L"long");
    const fs::path longWave = scratch.path() / "five-seconds.wav";
    writeSilentWave(longWave, 5);
    const std::u16string names[] = {
        longWave.u16string(), besideTests("playin.wav").u16string(),
        (scratch.path() / "missing.wav").u16string(),
        longWave.u16string(), // cuts off the one before
    };
    const auto player = createSoundPlayer();
    for (const auto& name : names) {
        const auto start = std::chrono::steady_clock::now();
        player->play(name);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    }
    PlaySoundW(nullptr, nullptr, 0); // stops it before the folder goes
}
