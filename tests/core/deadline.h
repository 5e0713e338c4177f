#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>

// Runs `work` on a thread of its own and waits at most `limit` for it. A call
// that blocks (an open() of a FIFO nobody writes to, a read of a device that
// never ends) gives nullopt, and its thread is left behind so the test ends.
template <typename T>
std::optional<T> finishesWithin(std::chrono::milliseconds limit, std::function<T()> work) {
    auto promise = std::make_shared<std::promise<T>>();
    auto result = promise->get_future();
    std::thread([promise, work = std::move(work)] {
        try {
            promise->set_value(work());
        } catch (...) {
            promise->set_exception(std::current_exception());
        }
    }).detach();
    if (result.wait_for(limit) != std::future_status::ready)
        return std::nullopt;
    return result.get();
}
