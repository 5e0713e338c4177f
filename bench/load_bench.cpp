// Loads a reminder file with the real loader and reports the time and the
// process's peak memory. Run through bench/load-bench.sh.
#include "reminder_list.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

static long peakKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmHWM:") {
            status >> value;
            return value;
        }
        status.ignore(1 << 20, '\n');
    }
    return -1;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: load_bench FILE\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    auto list = elnuv::ReminderList::load(argv[1]);
    const auto end = std::chrono::steady_clock::now();
    if (!list) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const double ms = std::chrono::duration<double, std::milli>(end - start).count();
    std::printf("lines %zu load_ms %.1f peak_kib %ld\n", list->lineCount(), ms, peakKiB());
    return 0;
}
