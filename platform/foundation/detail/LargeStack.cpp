#include "platform/foundation/detail/LargeStack.h"

#include <pthread.h>

#include <condition_variable>
#include <exception>
#include <mutex>
#include <utility>

namespace platform::foundation::detail {
namespace {

/// The thread with the large stack, and the one piece of work handed to it at a time.
class LargeStackThread {
public:
    bool run(const std::function<void()>& work) {
        const std::lock_guard turn(turnMutex_);
        if (!started_ && !(started_ = start())) return false;
        std::unique_lock lock(mutex_);
        work_ = &work;
        workArrived_.notify_one();
        workDone_.wait(lock, [&] { return work_ == nullptr; });
        if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
        return true;
    }

private:
    bool start() {
        pthread_attr_t attributes;
        if (pthread_attr_init(&attributes) != 0) return false;
        int status = pthread_attr_setstacksize(&attributes, largeStackSize);
        if (status == 0) status = pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
        pthread_t thread{};
        if (status == 0) status = pthread_create(&thread, &attributes, &LargeStackThread::main, this);
        pthread_attr_destroy(&attributes);
        return status == 0;
    }

    static void* main(void* argument) {
        auto& self = *static_cast<LargeStackThread*>(argument);
        std::unique_lock lock(self.mutex_);
        for (;;) {
            self.workArrived_.wait(lock, [&] { return self.work_ != nullptr; });
            const std::function<void()>& work = *self.work_;
            lock.unlock();
            std::exception_ptr failure;
            try {
                work();
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            self.failure_ = failure;
            self.work_ = nullptr;
            self.workDone_.notify_one();
        }
    }

    std::mutex turnMutex_; // held by the caller whose work is in hand, from handing it over to its end
    bool started_ = false; // under turnMutex_
    std::mutex mutex_;
    std::condition_variable workArrived_;
    std::condition_variable workDone_;
    const std::function<void()>* work_ = nullptr; // under mutex_; null once the work has run
    std::exception_ptr failure_;                  // under mutex_
};

} // namespace

bool runOnLargeStack(const std::function<void()>& work) {
    // Never destroyed: its thread waits for work until the process exits.
    static LargeStackThread* const thread = new LargeStackThread;
    return thread->run(work);
}

} // namespace platform::foundation::detail
