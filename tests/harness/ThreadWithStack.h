#pragma once

// Runs one piece of work on a thread of its own whose stack has a chosen size, and waits for it:
// to show that a reader keeps within a small stack, or to give a deep parse a large one.
// std::thread cannot choose its stack size, so this goes to pthreads. An exception thrown by the
// work is thrown again on the calling thread; a stack overflow ends the process, as it would anywhere.

#include <pthread.h>

#include <cstddef>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace harness {

template <typename Work>
std::invoke_result_t<Work&> onThreadWithStack(std::size_t stackBytes, Work work) {
    using Result = std::invoke_result_t<Work&>;
    static_assert(!std::is_void_v<Result>, "the work answers a value");
    struct Job {
        Work& work;
        std::optional<Result> result;
        std::exception_ptr failure;
    } job{work, std::nullopt, nullptr};
    const auto run = [](void* argument) -> void* {
        Job& running = *static_cast<Job*>(argument);
        try {
            running.result.emplace(running.work());
        } catch (...) {
            running.failure = std::current_exception();
        }
        return nullptr;
    };

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    int status = pthread_attr_setstacksize(&attributes, stackBytes);
    pthread_t thread{};
    if (status == 0) status = pthread_create(&thread, &attributes, run, &job);
    pthread_attr_destroy(&attributes);
    if (status != 0) throw std::runtime_error("cannot start a thread with a stack of " + std::to_string(stackBytes));
    pthread_join(thread, nullptr);
    if (job.failure) std::rethrow_exception(job.failure);
    return std::move(*job.result);
}

} // namespace harness
