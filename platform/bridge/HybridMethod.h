#pragma once

// Turns a member function of a native object into a method for its table: the JavaScript arguments
// are converted by position (a missing one reads as undefined, more than the method takes are
// refused) before the member function is reached, and its result is converted back (nothing
// becomes undefined). Refusals name the argument and the field; HybridObject adds the method.

#include "platform/bridge/HybridObject.h"
#include "platform/bridge/JsConverter.h"
#include "platform/host/Arguments.h"
#include "platform/host/JsError.h"

#include <array>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform::bridge {

/// `object` must own the table that the method goes into (the method holds it by address).
template <class Object, class Result, class... Arguments>
HybridObject::Method hybridMethod(Object& object, Result (Object::*member)(Arguments...),
                                  std::array<std::string_view, sizeof...(Arguments)> argumentNames) {
    return [&object, member, argumentNames](const std::vector<host::JsValue>& given) -> host::JsValue {
        constexpr std::size_t count = sizeof...(Arguments);
        if (given.size() > count) throw host::JsError(host::countRefusal(count, count, given.size()));
        auto converted = host::readArguments<std::decay_t<Arguments>...>(
            given, [&]<class T>(std::type_identity<T>, const host::JsValue& value, std::size_t index) {
                return fromJs<T>(value, std::string(argumentNames[index]));
            });
        auto call = [&](auto&... arguments) -> Result { return (object.*member)(arguments...); };
        if constexpr (std::is_void_v<Result>) {
            std::apply(call, converted);
            return host::JsValue::undefined();
        } else {
            return toJs<Result>(std::apply(call, converted));
        }
    };
}

} // namespace platform::bridge
