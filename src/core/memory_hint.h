#pragma once

#include <cstddef>
#include <memory>

namespace elnuv {

// Tells the system that a large buffer is about to be filled at once, where
// it can do that more cheaply (larger memory pages mean far fewer faults).
// Small buffers, and systems without such a hint, are left alone.
void adviseLargeBuffer(void* buffer, size_t bytes);

// An allocator that gives that hint for every large block it hands out.
template <typename T> struct AdvisedAllocator {
    using value_type = T;
    AdvisedAllocator() = default;
    template <typename U> AdvisedAllocator(const AdvisedAllocator<U>&) {}

    T* allocate(size_t count) {
        T* block = std::allocator<T>().allocate(count);
        adviseLargeBuffer(block, count * sizeof(T));
        return block;
    }
    void deallocate(T* block, size_t count) { std::allocator<T>().deallocate(block, count); }
    bool operator==(const AdvisedAllocator&) const = default;
};

} // namespace elnuv
