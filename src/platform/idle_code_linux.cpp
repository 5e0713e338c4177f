#include "idle_code.h"

#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace elnuv {

namespace {

// Nothing here allocates or calls out once the code's pages are let go:
// whatever runs then maps back the pages around it.

struct PageRange {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
    bool code = false;
};

struct ReadOnlySegments {
    std::uintptr_t page = 0;
    std::array<PageRange, 8> ranges;
    std::size_t count = 0;
};

// The program's segments that are never written to. The program itself is
// the first object listed; the libraries' pages are shared with others.
int readOnlySegmentsOfProgram(dl_phdr_info* info, size_t, void* data) {
    auto& found = *static_cast<ReadOnlySegments*>(data);
    for (ElfW(Half) i = 0; i < info->dlpi_phnum && found.count < found.ranges.size(); ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W) || segment.p_memsz == 0)
            continue;
        const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
        const std::uintptr_t mask = found.page - 1;
        found.ranges[found.count++] = {start & ~mask, (start + segment.p_memsz + mask) & ~mask,
                                       (segment.p_flags & PF_X) != 0};
    }
    return 1;
}

// A page of a file mapped privately that holds a copy of its own, written
// by a debugger's breakpoint or a tracer's probe: unmapping would lose it.
bool isOwnCopy(std::uint64_t pagemapEntry) {
    constexpr std::uint64_t present = std::uint64_t{1} << 63;
    constexpr std::uint64_t fileOrShared = std::uint64_t{1} << 61;
    return (pagemapEntry & present) && !(pagemapEntry & fileOrShared);
}

// Lets go of the pages from begin on, as many as entries were read for,
// but for the program's own copies.
void releaseRun(std::uintptr_t begin, std::uintptr_t page, const std::uint64_t* entries,
                std::size_t count) {
    std::size_t first = 0;
    for (std::size_t i = 0; i <= count; ++i) {
        if (i < count && !isOwnCopy(entries[i]))
            continue;
        if (i > first)
            ::madvise(reinterpret_cast<void*>(begin + first * page), (i - first) * page,
                      MADV_DONTNEED);
        first = i + 1;
    }
}

void release(int pagemap, const PageRange& range, std::uintptr_t page) {
    std::array<std::uint64_t, 64> entries;
    for (std::uintptr_t at = range.begin; at < range.end; at += entries.size() * page) {
        const std::size_t count = std::min<std::size_t>(entries.size(), (range.end - at) / page);
        const auto bytes = static_cast<ssize_t>(count * sizeof(entries[0]));
        const auto offset = static_cast<off_t>(at / page * sizeof(entries[0]));
        if (::pread(pagemap, entries.data(), static_cast<size_t>(bytes), offset) != bytes)
            return;
        releaseRun(at, page, entries.data(), count);
    }
}

} // namespace

void releaseOwnCodePages() {
    ReadOnlySegments found;
    found.page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    ::dl_iterate_phdr(readOnlySegmentsOfProgram, &found);
    const int pagemap = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (pagemap < 0)
        return; // without it a patched page cannot be told apart: left alone
    // The code last, this code among it: once its pages are gone, running
    // on maps them back.
    for (const bool code : {false, true})
        for (std::size_t i = 0; i < found.count; ++i)
            if (found.ranges[i].code == code)
                release(pagemap, found.ranges[i], found.page);
    ::close(pagemap);
}

} // namespace elnuv
