#pragma once

// How a piece of asynchronous work ended: still empty, a value (nothing, for void), or an
// exception. Tasks, checked continuations and promises all hold their result as one. An Outcome is
// a plain value: whoever hands it between threads provides the ordering (a queue, a mutex).

#include <exception>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

namespace platform::concurrency {

template <class T>
class Outcome {
    struct Nothing {};
    using Stored = std::conditional_t<std::is_void_v<T>, Nothing, T>;

public:
    Outcome() = default; // empty

    template <class U = T>
        requires(!std::is_void_v<U>)
    static Outcome success(std::type_identity_t<U> value) {
        Outcome outcome;
        outcome.storage_.template emplace<Stored>(std::move(value));
        return outcome;
    }
    static Outcome success() requires std::is_void_v<T> {
        Outcome outcome;
        outcome.storage_.template emplace<Stored>();
        return outcome;
    }
    static Outcome failure(std::exception_ptr error) {
        Outcome outcome;
        outcome.storage_.template emplace<std::exception_ptr>(std::move(error));
        return outcome;
    }

    bool isEmpty() const { return std::holds_alternative<std::monostate>(storage_); }
    bool hasValue() const { return std::holds_alternative<Stored>(storage_); }
    bool hasError() const { return std::holds_alternative<std::exception_ptr>(storage_); }

    /// The value; only when hasValue().
    template <class U = T>
        requires(!std::is_void_v<U>)
    const U& value() const { return std::get<Stored>(storage_); }
    /// The exception, or null when there is none.
    std::exception_ptr error() const {
        const auto* error = std::get_if<std::exception_ptr>(&storage_);
        return error ? *error : nullptr;
    }

    /// Hands out the value or rethrows the exception, leaving the outcome empty: the taker becomes
    /// the last owner, so the exception is freed on the taker's thread, not wherever the outcome's
    /// holder happens to go. Taking an empty outcome is a programming error and throws
    /// std::logic_error rather than reading nothing.
    T take() && {
        Storage taken = std::exchange(storage_, Storage());
        if (auto* error = std::get_if<std::exception_ptr>(&taken)) std::rethrow_exception(std::move(*error));
        if (std::holds_alternative<std::monostate>(taken))
            throw std::logic_error("the result of asynchronous work was read before the work ended");
        if constexpr (!std::is_void_v<T>) return std::move(std::get<Stored>(taken));
    }

private:
    using Storage = std::variant<std::monostate, Stored, std::exception_ptr>;
    Storage storage_;
};

} // namespace platform::concurrency
