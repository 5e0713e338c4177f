#pragma once

#include <utility>

namespace elnuv {

// Owns one of the system's handles (a file descriptor, a Windows HANDLE, a
// GDI object) and closes it when it goes. `Traits` tells what an empty one
// holds and how one is closed:
//     struct Traits {
//         using Type = int;
//         static int empty() { return -1; }
//         static void close(int fd) { ::close(fd); }
//     };
template <class Traits> class UniqueHandle {
public:
    using Type = typename Traits::Type;

    UniqueHandle() = default;
    explicit UniqueHandle(Type handle) : handle_(handle) {}
    ~UniqueHandle() { reset(); }
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    Type get() const { return handle_; }
    explicit operator bool() const { return handle_ != Traits::empty(); }
    Type release() { return std::exchange(handle_, Traits::empty()); }
    // Closes the handle held, if any, and holds `handle` instead.
    void reset(Type handle = Traits::empty()) {
        if (*this)
            Traits::close(handle_);
        handle_ = handle;
    }

private:
    Type handle_ = Traits::empty();
};

} // namespace elnuv
