#pragma once

// Reading the JavaScript arguments of a native call, as the module framework and the object bridge
// both do it: by position, a missing argument reading as undefined, and converted left to right so
// that the first refused one is the one reported. Refusals share one wording and name the value's
// kind, never the value (it may be a token). Which of null and undefined stands for "none" is each
// framework's own rule, stated beside its conversions; the primitive kinds read alike in both.

#include "platform/host/JsValue.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform::host {

/// The argument at `index`, or undefined when fewer were given.
JsValue argumentAt(const std::vector<JsValue>& arguments, std::size_t index);

/// "a, b or c".
std::string alternatives(const std::vector<std::string>& choices);

/// "<where> must be <the expected kinds, as alternatives>, got <the given kind>".
std::string valueRefusal(std::string_view where, const std::vector<std::string>& expected, const JsValue& given);

/// "expected <minimum>[ to <maximum>] argument(s), got <given>".
std::string countRefusal(std::size_t minimum, std::size_t maximum, std::size_t given);

/// The arguments converted into the parameters' types, each by `read(std::type_identity<T>{},
/// argument, index)`, which throws to refuse it.
template <class... Parameters, class Read>
std::tuple<Parameters...> readArguments(const std::vector<JsValue>& arguments, const Read& read) {
    return [&]<std::size_t... Index>(std::index_sequence<Index...>) {
        // Braced initialisation converts left to right, so the first bad argument is the one named.
        return std::tuple<Parameters...>{
            read(std::type_identity<Parameters>{}, argumentAt(arguments, Index), Index)...};
    }
    (std::index_sequence_for<Parameters...>{});
}

/// A primitive kind: read() answers none for a value of any other kind, null and undefined included.
template <class T>
struct Primitive;

template <>
struct Primitive<bool> {
    static constexpr std::string_view expected = "a boolean";
    static std::optional<bool> read(const JsValue& value) { return value.asBoolean(); }
    static JsValue write(bool value) { return JsValue::boolean(value); }
};

template <>
struct Primitive<double> {
    static constexpr std::string_view expected = "a number";
    static std::optional<double> read(const JsValue& value) { return value.asNumber(); }
    static JsValue write(double value) { return JsValue::number(value); }
};

template <>
struct Primitive<std::string> {
    static constexpr std::string_view expected = "a string";
    static std::optional<std::string> read(const JsValue& value) { return value.asString(); }
    static JsValue write(std::string value) { return JsValue::string(std::move(value)); }
};

template <class T>
concept PrimitiveKind = requires {
    Primitive<T>::expected;
};

} // namespace platform::host
