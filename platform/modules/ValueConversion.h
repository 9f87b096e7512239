#pragma once

// How a synchronous function's typed arguments are read from JavaScript values and how its result
// becomes one. Arguments: std::string (a string), double (a number), bool (a boolean), JsValue
// (anything, as it is) and std::optional<T> (undefined or null for none, else a T). Results: the
// same kinds, with std::optional's none reaching JavaScript as null, and void as undefined. A type
// outside these does not compile.

#include "platform/host/Arguments.h"
#include "platform/host/JsValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform::modules::detail {

template <class T>
struct Conversion; // only the kinds below cross

/// Strings, numbers and booleans read as host::Primitive reads them.
template <host::PrimitiveKind T>
struct Conversion<T> : host::Primitive<T> {
    static constexpr bool optional = false;
};

template <>
struct Conversion<host::JsValue> {
    static constexpr bool optional = true; // undefined is a value like any other
    static constexpr std::string_view expected = "any value";
    static std::optional<host::JsValue> read(const host::JsValue& value) { return value; }
    static host::JsValue write(host::JsValue value) { return value; }
};

/// The framework's rule for none: undefined and null alike.
template <class T>
struct Conversion<std::optional<T>> {
    static constexpr bool optional = true;
    static constexpr std::string_view expected = Conversion<T>::expected;
    static std::optional<std::optional<T>> read(const host::JsValue& value) {
        if (value.isNullish()) return std::optional<T>();
        std::optional<T> inner = Conversion<T>::read(value);
        if (!inner) return std::nullopt;
        return inner;
    }
    static host::JsValue write(std::optional<T> value) {
        if (!value) return host::JsValue::null();
        return Conversion<T>::write(std::move(*value));
    }
};

} // namespace platform::modules::detail
