#pragma once

// A promise that a native method hands to the JavaScript side. It is Pending until it settles,
// then Resolved with a value or Rejected with an exception, exactly once: a second settlement is
// reported (platform/diagnostics/Report.h) and ignored. Any thread may settle it or read it. The
// bridge delivers the outcome to JavaScript on the JavaScript thread; a promise outlives the
// object that made it for as long as its task or the JavaScript side holds it.

#include "platform/bridge/PromiseState.h"
#include "platform/concurrency/Outcome.h"
#include "platform/concurrency/Spawn.h"
#include "platform/concurrency/Task.h"
#include "platform/diagnostics/Report.h"

#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform::bridge {

template <class T>
class Promise {
    struct Private {};

public:
    using Outcome = concurrency::Outcome<T>;
    using SettledCallback = std::function<void(const Outcome&)>;

    explicit Promise(Private) {}

    /// A pending promise that its maker settles with resolve() or reject().
    static std::shared_ptr<Promise> create() { return std::make_shared<Promise>(Private{}); }

    /// A pending promise, settled by the outcome of body(): its Task runs as a new task on the
    /// worker pool (never in the caller), and `body` with its captures lives until that task ends.
    template <class Body>
        requires std::same_as<std::invoke_result_t<Body&>, concurrency::Task<T>>
    static std::shared_ptr<Promise> async(Body body) {
        std::shared_ptr<Promise> promise = create();
        concurrency::spawn(std::move(body), [promise](Outcome outcome) { promise->settle(std::move(outcome)); });
        return promise;
    }

    /// A promise of nothing that is resolved from the start.
    static std::shared_ptr<Promise> resolved() requires std::is_void_v<T> {
        std::shared_ptr<Promise> promise = create();
        promise->resolve();
        return promise;
    }

    template <class U = T>
        requires(!std::is_void_v<U>)
    void resolve(std::type_identity_t<U> value) { settle(Outcome::success(std::move(value))); }
    void resolve() requires std::is_void_v<T> { settle(Outcome::success()); }
    void reject(std::exception_ptr error) {
        if (!error) error = std::make_exception_ptr(std::logic_error("a promise was rejected with no error"));
        settle(Outcome::failure(std::move(error)));
    }
    template <class Error>
        requires std::derived_from<std::decay_t<Error>, std::exception>
    void reject(Error&& error) { reject(std::make_exception_ptr(std::forward<Error>(error))); }

    PromiseState state() const {
        std::lock_guard lock(mutex_);
        return stateLocked();
    }

    /// Calls `callback` once with the outcome: on the settling thread when the promise settles, or
    /// at once, on this thread, when it has settled already.
    void whenSettled(SettledCallback callback) {
        {
            std::lock_guard lock(mutex_);
            if (outcome_.isEmpty()) {
                callbacks_.push_back(std::move(callback));
                return;
            }
        }
        callback(outcome_); // settled: outcome_ no longer changes
    }

private:
    PromiseState stateLocked() const {
        if (outcome_.isEmpty()) return PromiseState::Pending;
        return outcome_.hasValue() ? PromiseState::Resolved : PromiseState::Rejected;
    }

    void settle(Outcome outcome) {
        std::vector<SettledCallback> callbacks;
        {
            std::lock_guard lock(mutex_);
            if (!outcome_.isEmpty()) {
                const char* first = stateLocked() == PromiseState::Resolved ? "resolved" : "rejected";
                const char* second = outcome.hasValue() ? "resolve" : "reject";
                diagnostics::warn(std::string("a promise that was already ") + first + " got a second settlement (" +
                                  second + "); it is ignored");
                return;
            }
            outcome_ = std::move(outcome);
            callbacks.swap(callbacks_);
        }
        for (SettledCallback& callback : callbacks) callback(outcome_);
    }

    mutable std::mutex mutex_;
    Outcome outcome_;
    std::vector<SettledCallback> callbacks_;
};

} // namespace platform::bridge
