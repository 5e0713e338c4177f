/*
 * Plays and records sound without hardware: a pulseaudio daemon with a null sink runs as a child
 * process, and parecord writes that sink's monitor to a WAV file. HeadlessPulse and SinkRecording
 * each drive a ChildProcess, which forks, signals and reaps. A recording needs the daemon up
 * before it starts, and its file is complete only after stop().
 */
#include "headless_pulse.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace elnuv::test {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Polls `ready` every 10 ms until it holds or `limit` has passed.
template <typename Ready> bool waitFor(Ready ready, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    // Tested before the clock, so a condition that already holds succeeds even with a limit of
    // zero.
    while (!ready()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// A socket file can exist with nobody listening; only a connection that succeeds shows the server
// is there.
bool canConnect(const fs::path& socketPath) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return ok;
}

std::string fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& env, const fs::path& log) {
    // Everything the child needs is made before fork: between fork and exec
    // only async-signal-safe calls, since the player runs threads of its own.
    std::vector<char*> args;
    for (const auto& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    // exec finds the end of both arrays by their null pointer.
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (char** entry = environ; *entry; ++entry)
        envp.push_back(*entry);
    for (const auto& entry : env)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    const std::string cannotRun = "cannot run " + argv.at(0) + "\n";

    // If fork fails, pid_ is -1, which running() reports as not running and stop() as already
    // ended.
    pid_ = fork();
    if (pid_ == 0) {
        // The copies made by dup2 lack the close-on-exec flag, so they outlive exec while the
        // original descriptor does not.
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        execvpe(args[0], args.data(), envp.data());
        [[maybe_unused]] auto written = write(STDERR_FILENO, cannotRun.data(), cannotRun.size());
        // Reached only when exec fails. _exit skips the exit handlers and stdio buffers inherited
        // from the parent, which would otherwise run or be flushed twice.
        _exit(127);
    }
    close(out);
}

ChildProcess::~ChildProcess() {
    stop(SIGTERM);
}

bool ChildProcess::running() {
    if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == pid_)
        pid_ = -1; // ended (and reaped: the id may soon be someone else's)
    return pid_ > 0;
}

// True if the child had already ended or ends within 5 s of the signal, false if it had to be
// killed. Either way it is reaped.
bool ChildProcess::stop(int signal) {
    if (!running())
        return true;
    kill(pid_, signal);
    const pid_t pid = pid_;
    const bool ended = waitFor([pid] { return waitpid(pid, nullptr, WNOHANG) == pid; }, 5s);
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    pid_ = -1;
    return ended;
}

HeadlessPulse::HeadlessPulse() {
    char pattern[] = "/tmp/elnuv-pulse-XXXXXX";
    // mkdtemp fills in the X's in place, hence a writable array.
    dir_ = mkdtemp(pattern);
    const fs::path runtime = dir_ / "xdg";
    fs::create_directories(runtime / "pulse");
    const fs::path log = dir_ / "pulseaudio.log";
    // No default script: only the sink and the socket we ask for. norewinds
    // and a low recording latency keep the start of every sound in the recording.
    daemon_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"pulseaudio", "--daemonize=no", "-n", "--exit-idle-time=-1",
                                 "--disallow-exit=yes", "--use-pid-file=no", "--realtime=no",
                                 "--high-priority=no", "--log-target=stderr",
                                 "--load=module-null-sink sink_name=e2e rate=44100 channels=2 "
                                 "norewinds=1",
                                 "--load=module-native-protocol-unix auth-anonymous=1 socket=" +
                                     (dir_ / "native").string()},
        std::vector<std::string>{"XDG_RUNTIME_DIR=" + runtime.string(), "HOME=" + dir_.string()},
        log);
    // Also stops waiting when the daemon dies, so a true result alone does not mean it is up; the
    // check below asks again.
    const bool up =
        waitFor([&] { return !daemon_->running() || canConnect(dir_ / "native"); }, 10s);
    if (!up || !daemon_->running())
        failure_ = "pulseaudio did not come up; its log:\n" + fileText(log);
}

HeadlessPulse::~HeadlessPulse() {
    // The daemon goes before its folder, which holds its socket and log; left to the member's own
    // destructor, it would go after.
    daemon_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

// No extra environment is passed, so parecord looks for the server through the variables this
// process has.
SinkRecording::SinkRecording(const fs::path& wavFile)
    : file_(wavFile),
      recorder_({"parecord", "--device=e2e.monitor", "--latency-msec=10", "--file-format=wav",
                 "--format=s16le", "--rate=44100", "--channels=2", wavFile.string()},
                {}, wavFile.string() + ".log") {}

bool SinkRecording::started() {
    // Past the header and 50 ms of silence: samples are flowing.
    return waitFor(
        [&] {
            std::error_code ec;
            // 44100 frames of 4 bytes make 176400 bytes a second, so 50 ms is 8820, after a
            // 44-byte header. On error file_size returns the largest value, which would pass the
            // comparison without the check of ec.
            return fs::file_size(file_, ec) > 44 + 8820 && !ec;
        },
        5s);
}

void SinkRecording::stop() {
    recorder_.stop(SIGINT); // parecord finishes the file's header on SIGINT
}

// Runs the command through the shell and returns its standard output only; the exit status is
// dropped, and a failed popen gives an empty string.
std::string commandOutput(const std::string& command) {
    std::string output;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char chunk[4096];
        size_t got;
        while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0)
            output.append(chunk, got);
        pclose(pipe);
    }
    return output;
}

} // namespace elnuv::test
