#include "sound_player.h"

#include "headless_pulse.h"
#include "wav_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace elnuv;
using namespace elnuv::test;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

const fs::path kResources = ELNUV_RESOURCES_DIR;

// Sets an environment variable for the life of this object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Polls `ready` until it holds or `limit` has passed.
template <typename Ready> bool waitFor(Ready ready, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!ready()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// A sound server that takes every connection and never answers: a listening
// socket on which nobody accepts.
class SilentServer {
public:
    SilentServer() {
        char pattern[] = "/tmp/elnuv-silent-XXXXXX";
        if (!mkdtemp(pattern))
            return;
        dir_ = pattern;
        socket_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath().c_str());
        if (bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(socket_, 16) != 0) {
            close(socket_);
            socket_ = -1;
        }
    }
    ~SilentServer() {
        if (socket_ >= 0)
            close(socket_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    bool listening() const { return socket_ >= 0; }
    std::string address() const { return "unix:" + socketPath().string(); }
    // Whether a client has called within `limit` (and waits for its answer).
    bool called(std::chrono::milliseconds limit) const {
        pollfd p{socket_, POLLIN, 0};
        return poll(&p, 1, static_cast<int>(limit.count())) == 1;
    }

private:
    fs::path socketPath() const { return dir_ / "native"; }

    fs::path dir_;
    int socket_ = -1;
};

// Each test gets its own sound server, a player talking to it, and a folder.
class SoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startServer());
        player_ = createSoundPlayer();
    }

    void startServer() {
        server_.reset(); // the old one goes first
        server_ = std::make_unique<HeadlessPulse>();
        ASSERT_EQ(server_->failure(), "") << "the tests need a PulseAudio they start themselves";
        serverAddress_.reset();
        serverAddress_.emplace("PULSE_SERVER", server_->address());
    }

    const fs::path& dir() const { return server_->dir(); }

    // Records while `act` runs and for `listen` after it; the recording's
    // sounding time.
    template <typename Act> double soundingWhile(Act act, std::chrono::milliseconds listen) {
        const fs::path file = dir() / ("rec-" + std::to_string(++recordings_) + ".wav");
        SinkRecording recording(file);
        if (!recording.started()) {
            ADD_FAILURE() << "the recording did not start";
            return -1;
        }
        act();
        std::this_thread::sleep_for(listen);
        recording.stop();
        const auto pcm = readWav(file);
        if (!pcm) {
            ADD_FAILURE() << "the recording is not a readable wave file";
            return -1;
        }
        return soundingSeconds(*pcm);
    }

    double soundingOf(const fs::path& file, std::chrono::milliseconds listen = 800ms) {
        return soundingWhile([&] { player_->play(file.u16string()); }, listen);
    }

    std::unique_ptr<HeadlessPulse> server_;
    std::optional<ScopedEnv> serverAddress_;
    std::unique_ptr<SoundPlayer> player_;
    int recordings_ = 0;
};

} // namespace

TEST_F(SoundPlayerTest, PlaysTheWholeFile) {
    // playin.wav lasts 0.48 s, fading out to its end.
    EXPECT_NEAR(soundingOf(kResources / "playin.wav"), 0.48, 0.1);
}

TEST_F(SoundPlayerTest, FileThatCannotBePlayedGivesTheBell) {
    std::ofstream(dir() / "broken.wav") << "not a sound\n";
    const struct {
        const char* what;
        std::u16string file;
    } cases[] = {
        {"missing", (dir() / "missing.wav").u16string()},
        {"not a wave file", (dir() / "broken.wav").u16string()},
        {"a folder", dir().u16string()},
        {"no name", u""},
        {"not valid UTF-16", std::u16string(1, char16_t(0xD800)) + u".wav"},
    };
    // The freedesktop bell lasts 0.14 s.
    for (const auto& c : cases) {
        const double sounding = soundingWhile([&] { player_->play(c.file); }, 400ms);
        EXPECT_GT(sounding, 0.05) << c.what;
        EXPECT_LT(sounding, 0.3) << c.what;
    }
}

TEST_F(SoundPlayerTest, NewCueCutsOffTheOneStillPlaying) {
    writeToneWav(dir() / "long.wav", 3.0);
    const double sounding = soundingWhile(
        [&] {
            player_->play((dir() / "long.wav").u16string());
            std::this_thread::sleep_for(300ms);
            player_->play((kResources / "playin.wav").u16string());
        },
        1200ms);
    // About 0.3 s of the tone and 0.48 s of the cue, where the whole tone
    // would sound through the 1.5 s recorded.
    EXPECT_GT(sounding, 0.5);
    EXPECT_LT(sounding, 1.2);
}

TEST_F(SoundPlayerTest, PlaysTheFileNamedAtPlayTimeNotAnEarlierPreparedOne) {
    // The short tone is what was prepared; the long one must be heard.
    const fs::path dirA = dir() / "a";
    const fs::path dirB = dir() / "b";
    fs::create_directories(dirA);
    fs::create_directories(dirB);
    const auto shortTone = [](const fs::path& file) { writeToneWav(file, 0.2); };
    const auto longTone = [](const fs::path& file) { writeToneWav(file, 0.6); };

    struct Case {
        const char* what;
        std::function<void(SoundPlayer&)> prepareAndChange;
        fs::path played;
    };
    const Case cases[] = {
        {"another name",
         [&](SoundPlayer& p) {
             shortTone(dirA / "one.wav");
             longTone(dirA / "two.wav");
             p.prepare((dirA / "one.wav").u16string());
         },
         dirA / "two.wav"},
        {"the same name, the file replaced",
         [&](SoundPlayer& p) {
             shortTone(dirA / "same.wav");
             p.prepare((dirA / "same.wav").u16string());
             p.play((dirA / "same.wav").u16string()); // cached now for sure
             std::this_thread::sleep_for(300ms);
             longTone(dirA / "same.wav");
         },
         dirA / "same.wav"},
        {"a relative name, the current folder changed",
         [&](SoundPlayer& p) {
             shortTone(dirA / "cue.wav");
             longTone(dirB / "cue.wav");
             fs::current_path(dirA);
             p.prepare(u"cue.wav");
             fs::current_path(dirB);
         },
         "cue.wav"},
    };
    const fs::path startFolder = fs::current_path();
    for (const auto& c : cases) {
        c.prepareAndChange(*player_);
        EXPECT_NEAR(soundingOf(c.played), 0.6, 0.15) << c.what;
        fs::current_path(startFolder);
    }
}

TEST_F(SoundPlayerTest, KeepsPlayingAfterTheSoundServerRestarts) {
    player_->play((kResources / "playin.wav").u16string());
    ASSERT_NO_FATAL_FAILURE(startServer());
    EXPECT_NEAR(soundingOf(kResources / "playin.wav"), 0.48, 0.1);
}

// The player starts while its server's address leads nowhere; the server
// appears there later (a link to the running one). The address itself is set
// before the player and never changed while its thread may read it.
class SoundPlayerLateServerTest : public SoundPlayerTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startServer());
        link_ = dir() / "later" / "native";
        serverAddress_.reset();
        serverAddress_.emplace("PULSE_SERVER", "unix:" + link_.string());
        player_ = createSoundPlayer();
    }

    void serverComesUp() {
        fs::create_directories(link_.parent_path());
        fs::create_symlink(dir() / "native", link_);
    }

    fs::path link_;
};

TEST_F(SoundPlayerLateServerTest, FindsASoundServerThatComesUpLater) {
    // Uploads nothing and sounds nothing, however late the player's thread
    // gets to it: only the recording below may hear a cue.
    player_->prepare((kResources / "playin.wav").u16string());
    std::this_thread::sleep_for(300ms); // the player tries and finds no server
    serverComesUp();
    EXPECT_NEAR(soundingOf(kResources / "playin.wav"), 0.48, 0.1);
}

// Players come and go while others still work (each with a thread of its own,
// still closing when the next opens): none of them may bring the process down.
TEST_F(SoundPlayerTest, PlayersComingAndGoingAtOnce) {
    const fs::path cue = kResources / "playin.wav";
    for (int i = 0; i < 100; ++i) {
        std::unique_ptr<SoundPlayer> players[] = {createSoundPlayer(), createSoundPlayer()};
        for (auto& player : players)
            player->prepare(cue.u16string());
        std::this_thread::sleep_for(std::chrono::milliseconds(i % 5));
    }
    // The last one still plays, once those before it have let go of the server.
    player_ = createSoundPlayer();
    EXPECT_NEAR(soundingOf(cue, 5s), 0.48, 0.1);
}

TEST_F(SoundPlayerTest, PreparedCuePlaysFromTheServersMemory) {
    // Long enough to be still playing when pactl looks.
    const fs::path cue = dir() / "cue.wav";
    writeToneWav(cue, 2.0);
    player_->prepare(cue.u16string());
    // The upload runs on the player's thread: it comes when it comes.
    std::string samples;
    ASSERT_TRUE(waitFor(
        [&] {
            samples = commandOutput("pactl list samples short");
            return samples.find("el-nuvareth-") != std::string::npos;
        },
        10s))
        << "no sample in the server: " << samples;

    player_->play(cue.u16string());
    // A cached sample plays through the server's own player; a streamed file
    // comes in through the native protocol.
    std::string inputs;
    EXPECT_TRUE(waitFor(
        [&] {
            inputs = commandOutput("pactl list sink-inputs");
            return inputs.find("play-memblockq") != std::string::npos;
        },
        5s))
        << inputs;
    EXPECT_EQ(inputs.find("protocol-native"), std::string::npos) << inputs;
}

// While the player's thread waits on a server that never answers, the caller
// is not held up.
TEST(SoundPlayerWithSilentServer, PrepareAndPlayReturnAtOnce) {
    const SilentServer server;
    ASSERT_TRUE(server.listening());
    const ScopedEnv address("PULSE_SERVER", server.address());
    auto player = createSoundPlayer();
    ASSERT_TRUE(server.called(5s)) << "the player never called the server";

    const fs::path cue = kResources / "playin.wav";
    const auto start = std::chrono::steady_clock::now();
    player->prepare(cue.u16string());
    player->play(cue.u16string());
    player->prepare((kResources / "playoff.wav").u16string());
    player->play(cue.u16string());
    player.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 250ms);
}

TEST(SoundPlayerWithoutServer, EveryCallReturnsAtOnce) {
    const ScopedEnv nowhere("PULSE_SERVER", "unix:/nonexistent/elnuv/native");
    const auto start = std::chrono::steady_clock::now();
    auto player = createSoundPlayer();
    const fs::path cue = kResources / "playin.wav";
    player->prepare(cue.u16string());
    for (int i = 0; i < 5; ++i) {
        player->play(cue.u16string());
        player->play(u"/nonexistent/elnuv.wav");
    }
    player.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
}
