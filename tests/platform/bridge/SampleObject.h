#pragma once

// The bridge tests' native object behind the "Sample" interface, small enough to show what the
// bridge does: "configure" stores its settings (or throws what the test asks), the guarded promise
// methods throw "notConfigured" before any configure, and each of their tasks holds the object and
// waits, on the main actor, for the test to release its outcome. Registered as "TestSample", a
// name other than its interface's, so that a message naming the wrong one shows.

#include "platform/concurrency/CheckedContinuation.h"
#include "platform/foundation/Error.h"
#include "tests/harness/Harness.h"
#include "tests/platform/bridge/SampleInterface.h"

#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <vector>

namespace bridge_test {

inline constexpr const char* kSampleObjectName = "TestSample";

/// An error with a description that differs from its localized description.
class SampleError : public platform::foundation::Error {
public:
    explicit SampleError(std::string text) : text_(std::move(text)) {}
    std::string description() const override { return text_; }
    std::string localizedDescription() const override { return "Localized: " + text_; }

private:
    std::string text_;
};

/// Continuations that the object's tasks wait on until the test releases them.
template <class T>
class Held {
public:
    void hold(platform::concurrency::CheckedContinuation<T> continuation) {
        std::lock_guard lock(mutex_);
        waiting_.push_back(std::move(continuation));
    }
    /// Pumps the main run loop until a task waits, then hands out its continuation.
    platform::concurrency::CheckedContinuation<T> next() {
        harness::pumpUntil([&] { return count() > 0; }, "a task to wait");
        std::lock_guard lock(mutex_);
        auto continuation = std::move(waiting_.front());
        waiting_.pop_front();
        return continuation;
    }
    std::size_t count() const {
        std::lock_guard lock(mutex_);
        return waiting_.size();
    }

private:
    mutable std::mutex mutex_;
    std::deque<platform::concurrency::CheckedContinuation<T>> waiting_;
};

class SampleObject : public HybridSampleSpec {
public:
    template <class T>
    using PromisePtr = std::shared_ptr<platform::bridge::Promise<T>>;

    // Set by the test before the call that uses them; read on the JavaScript thread.
    std::exception_ptr configureFailure;
    platform::bridge::Nullable<Item> currentItem = nullptr;

    Held<Result> results;
    Held<Item> items;

    /// The methods that were reached, with their arguments, in order. Written on the JavaScript
    /// thread; read by the test after its call has returned.
    std::vector<std::string> reached;
    std::optional<Settings> configured;

    void configure(const Settings& settings) override;
    PromisePtr<void> ping(std::optional<bool> loud) override;
    PromisePtr<Result> fetch() override;
    PromisePtr<Item> lookUp(const std::vector<std::string>& ids) override;
    PromisePtr<void> drop(const std::string& id) override;
    platform::bridge::Nullable<Item> current() override;

private:
    void guard() const;
    std::shared_ptr<SampleObject> self();
};

} // namespace bridge_test
