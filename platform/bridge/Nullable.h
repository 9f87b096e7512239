#pragma once

// A record field or result that JavaScript may give as null. Together with std::optional it keeps
// the three states of a JavaScript property apart: std::nullopt is absent (missing or undefined),
// Nullable(nullptr) is null, Nullable(value) is a value.

#include <cstddef>
#include <optional>
#include <utility>

namespace platform::bridge {

template <typename T>
class Nullable {
public:
    Nullable(std::nullptr_t) {}
    Nullable(T value) : value_(std::move(value)) {}

    bool isNull() const { return !value_.has_value(); }
    /// The value, or nullptr when null.
    const T* value() const { return value_ ? &*value_ : nullptr; }
    bool operator==(const Nullable& other) const = default;

private:
    std::optional<T> value_;
};

/// A nullable field that is always set: the value, or null when there is none.
template <typename T>
std::optional<Nullable<T>> orNull(std::optional<T> value) {
    if (value) return Nullable<T>(std::move(*value));
    return Nullable<T>(nullptr);
}

/// The value of an optional, nullable field, or nullptr when it is absent or null.
template <typename T>
const T* valueOf(const std::optional<Nullable<T>>& field) {
    return field ? field->value() : nullptr;
}

} // namespace platform::bridge
