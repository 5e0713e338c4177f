// Loads a reminder file with the real loader and reports the lines, the
// encoding, the time the loading took and the process's peak memory. Run
// through bench/load-bench.sh.
#include "reminder_list.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

// The peak resident memory of this program image. Not getrusage: after
// fork and exec that also counts what the parent had before the exec.
static long peakKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string key; status >> key;) {
        if (key == "VmHWM:") {
            long value = 0;
            status >> value;
            return value;
        }
        status.ignore(1 << 20, '\n');
    }
    return -1;
}

// The least that holding the file costs: a buffer of its size, filled once.
static int touchOnly(const char* path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    const auto start = std::chrono::steady_clock::now();
    const std::string buffer(static_cast<size_t>(size), '\n');
    const auto end = std::chrono::steady_clock::now();
    std::printf("bytes %zu touch_ms %.1f peak_kib %ld\n", buffer.size(),
                std::chrono::duration<double, std::milli>(end - start).count(), peakKiB());
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--touch")
        return touchOnly(argv[2]);
    if (argc != 2) {
        std::fprintf(stderr, "usage: load_bench [--touch] FILE\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    auto list = elnuv::ReminderList::load(argv[1]);
    const auto end = std::chrono::steady_clock::now();
    if (!list) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const bool utf8 = list->encoding() == elnuv::ReminderList::Encoding::Utf8;
    std::printf("lines %zu encoding %s load_ms %.1f peak_kib %ld\n", list->lineCount(),
                utf8 ? "UTF-8" : "Windows-1256",
                std::chrono::duration<double, std::milli>(end - start).count(), peakKiB());
    return 0;
}
