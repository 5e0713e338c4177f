#include "memory_hint.h"

#include <cstdint>
#include <sys/mman.h>

namespace elnuv {

void adviseLargeBuffer(void* buffer, size_t bytes) {
    constexpr uintptr_t kHugePage = uintptr_t{1} << 21;
    if (bytes < 2 * kHugePage)
        return; // a reminder file of the usual size: nothing to gain
    const auto begin = reinterpret_cast<uintptr_t>(buffer);
    const uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t last = (begin + bytes) & ~(kHugePage - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

} // namespace elnuv
