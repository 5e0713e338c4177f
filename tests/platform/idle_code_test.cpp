#include "idle_code.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

constexpr std::size_t kPage = 4096;
// The kernel maps up to this much around a page that is read again.
constexpr std::size_t kFaultAround = 64 * 1024;

template <std::size_t N> constexpr std::array<unsigned char, N> filled() {
    std::array<unsigned char, N> bytes{};
    for (std::size_t i = 0; i < N; ++i)
        bytes[i] = static_cast<unsigned char>(i % 251 + 1);
    return bytes;
}

// Read-only data of this program, spanning whole blocks that nothing else
// shares.
constexpr std::size_t kDataSize = 4 * kFaultAround;
const std::array<unsigned char, kDataSize> kData = filled<kDataSize>();
alignas(kPage) const std::array<unsigned char, kPage> kPatched = filled<kPage>();

unsigned readEach(const unsigned char* begin, std::size_t size) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < size; i += kPage)
        sum += *static_cast<const volatile unsigned char*>(begin + i);
    return sum;
}

std::size_t pagesMapped(const unsigned char* begin, std::size_t pages) {
    const int pagemap = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    std::size_t mapped = 0;
    for (std::size_t i = 0; i < pages; ++i) {
        std::uint64_t entry = 0;
        const auto at = reinterpret_cast<std::uintptr_t>(begin) / kPage + i;
        if (::pread(pagemap, &entry, sizeof entry, static_cast<off_t>(at * sizeof entry)) ==
                sizeof entry &&
            (entry >> 63))
            ++mapped;
    }
    ::close(pagemap);
    return mapped;
}

TEST(IdleCode, ReadOnlyPagesAreUnmappedAndReadBackUnchanged) {
    // The blocks wholly inside the data: only reading the data maps them.
    const auto start = reinterpret_cast<std::uintptr_t>(kData.data());
    const auto* inner = reinterpret_cast<const unsigned char*>((start + kFaultAround - 1) /
                                                               kFaultAround * kFaultAround);
    const std::size_t innerPages = 2 * kFaultAround / kPage;
    const unsigned sum = readEach(kData.data(), kData.size());
    ASSERT_EQ(pagesMapped(inner, innerPages), innerPages);

    elnuv::releaseOwnCodePages();

    EXPECT_EQ(pagesMapped(inner, innerPages), 0u);
    EXPECT_EQ(readEach(kData.data(), kData.size()), sum);
    EXPECT_EQ(kData, filled<kDataSize>());
}

TEST(IdleCode, APageWrittenInPlaceKeepsItsCopy) {
    // As a debugger sets a breakpoint: the page is the program's own copy.
    auto* page = const_cast<unsigned char*>(kPatched.data());
    ASSERT_EQ(::mprotect(page, kPage, PROT_READ | PROT_WRITE), 0);
    *static_cast<volatile unsigned char*>(page) = 0xCC;
    ASSERT_EQ(::mprotect(page, kPage, PROT_READ), 0);

    elnuv::releaseOwnCodePages();

    EXPECT_EQ(*static_cast<const volatile unsigned char*>(page), 0xCC);
}

} // namespace
