// This test program is linked the way the program is, with its unwind tables
// in a segment of their own (src/qt/unwind_tables_apart.ld).
#include <gtest/gtest.h>

#include <link.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

[[gnu::noinline]] int throwFrom(int depth) {
    if (depth == 0)
        throw std::runtime_error("from the deepest frame");
    return throwFrom(depth - 1) + 1; // not a tail call: one frame each
}

struct Segment {
    ElfW(Addr) start, end;
};

// This program's loaded segments and where its unwind table's index lies.
struct Layout {
    std::vector<Segment> loads;
    ElfW(Addr) unwindIndex = 0;
};

int readLayout(dl_phdr_info* info, size_t, void* data) {
    auto& layout = *static_cast<Layout*>(data);
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& h = info->dlpi_phdr[i];
        if (h.p_type == PT_LOAD)
            layout.loads.push_back({h.p_vaddr, h.p_vaddr + h.p_memsz});
        else if (h.p_type == PT_GNU_EH_FRAME)
            layout.unwindIndex = h.p_vaddr;
    }
    return 1; // the first object is the program itself
}

} // namespace

TEST(UnwindTablesApart, ExceptionsStillUnwindThroughTheProgramsFrames) {
    std::string caught;
    try {
        throwFrom(8);
    } catch (const std::runtime_error& e) {
        caught = e.what();
    }
    EXPECT_EQ(caught, "from the deepest frame");
}

TEST(UnwindTablesApart, StartA64KiBBlockThatNothingBeforeThemReaches) {
    Layout layout;
    dl_iterate_phdr(readLayout, &layout);
    ASSERT_NE(layout.unwindIndex, 0u);
    // They begin in the first page of a 64 KiB block of memory. What lies
    // before them ends below that block: in an earlier segment, or, where the
    // linker padded the file rather than start a segment, in theirs.
    const ElfW(Addr) block = layout.unwindIndex & ~ElfW(Addr){0xffff};
    EXPECT_LT(layout.unwindIndex - block, 0x1000u) << std::hex << layout.unwindIndex;
    for (const Segment& s : layout.loads) {
        const bool holdsThem = s.start <= layout.unwindIndex && layout.unwindIndex < s.end;
        if (s.start < block && !holdsThem) {
            EXPECT_LE(s.end, block) << std::hex << "a segment at " << s.start;
        }
    }
}
