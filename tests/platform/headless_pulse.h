#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace elnuv::test {

// A child process, ended (SIGTERM, then SIGKILL if it lingers) and reaped
// when this goes away.
class ChildProcess {
public:
    // Runs `argv` with `env` ("NAME=value") added to ours and its output going
    // to `log`. Check running() for whether it could be started.
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                 const std::filesystem::path& log);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool running();
    // Sends `signal` and waits for the end. False when it had to be killed.
    bool stop(int signal);

private:
    pid_t pid_ = -1;
};

// A PulseAudio of the test's own, in a fresh runtime folder, with one null
// sink "e2e" whose monitor can be recorded. Nothing of the user's session is
// used or touched.
class HeadlessPulse {
public:
    HeadlessPulse();
    ~HeadlessPulse();

    // Empty when the server is up and answering; otherwise why not, with its log.
    const std::string& failure() const { return failure_; }
    // For PULSE_SERVER.
    std::string address() const { return "unix:" + (dir_ / "native").string(); }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<ChildProcess> daemon_;
    std::string failure_;
};

// Records what the server at PULSE_SERVER plays on "e2e", from construction
// (once started() says so) until stop().
class SinkRecording {
public:
    explicit SinkRecording(const std::filesystem::path& wavFile);
    // Waits until the recording runs: true once sound data reaches the file.
    bool started();
    // Ends it and leaves a complete wave file.
    void stop();

private:
    std::filesystem::path file_;
    ChildProcess recorder_;
};

// The output of a command run by the shell.
std::string commandOutput(const std::string& command);

} // namespace elnuv::test
