#pragma once

// What a module declares to the JavaScript side: its name, its synchronous functions, its events
// and the hooks that run when the JavaScript side starts and stops observing those events (hooks
// registered for no particular event). The framework asks each module for its definition once,
// when it makes the module; the hooks then run one at a time on the framework's serial queue.

#include "platform/host/Arguments.h"
#include "platform/host/JsError.h"
#include "platform/host/JsValue.h"
#include "platform/modules/ValueConversion.h"

#include <cstddef>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform::modules {

/// A function that the JavaScript side calls and waits for. It runs on the calling thread (the
/// JavaScript thread). `invoke` gets arguments whose count lies within the declared range and
/// converts them, refusing one of a wrong kind with a JsError before the callable is reached.
struct SyncFunction {
    std::string name;
    std::size_t minimumArguments = 0;
    std::size_t maximumArguments = 0;
    /// `caller` names the module and function ("Module.function") in errors.
    std::function<host::JsValue(std::string_view caller, const std::vector<host::JsValue>& arguments)> invoke;
};

struct ModuleDefinition {
    std::string name;
    std::vector<SyncFunction> functions;
    std::vector<std::string> events;
    std::function<void()> onStartObserving;
    std::function<void()> onStopObserving;
};

namespace detail {

template <class T>
T readArgument(std::string_view caller, const host::JsValue& given, std::size_t index) {
    std::optional<T> value = Conversion<T>::read(given);
    if (!value) {
        const std::string where = std::string(caller) + ": argument " + std::to_string(index + 1);
        throw host::JsError(host::valueRefusal(where, {std::string(Conversion<T>::expected)}, given));
    }
    return std::move(*value);
}

/// Trailing optional parameters may be left out; a required one fixes how many must be given.
template <class... Parameters>
constexpr std::size_t minimumArgumentCount() {
    constexpr bool optional[] = {Conversion<Parameters>::optional..., true};
    std::size_t minimum = 0;
    for (std::size_t i = 0; i < sizeof...(Parameters); ++i)
        if (!optional[i]) minimum = i + 1;
    return minimum;
}

template <class Result, class... Parameters>
SyncFunction makeSyncFunction(std::string name, std::function<Result(Parameters...)> callable) {
    SyncFunction function;
    function.name = std::move(name);
    function.minimumArguments = minimumArgumentCount<std::decay_t<Parameters>...>();
    function.maximumArguments = sizeof...(Parameters);
    function.invoke = [callable = std::move(callable)](std::string_view caller,
                                                       const std::vector<host::JsValue>& arguments) {
        auto converted = host::readArguments<std::decay_t<Parameters>...>(
            arguments, [caller]<class T>(std::type_identity<T>, const host::JsValue& given, std::size_t index) {
                return readArgument<T>(caller, given, index);
            });
        if constexpr (std::is_void_v<Result>) {
            std::apply(callable, std::move(converted));
            return host::JsValue::undefined();
        } else {
            return Conversion<std::decay_t<Result>>::write(std::apply(callable, std::move(converted)));
        }
    };
    return function;
}

} // namespace detail

/// Declares a synchronous function from a callable with typed parameters and a typed result, e.g.
/// `Function("onDeviceLanguage", [](const std::string& language) -> std::optional<std::string> {...})`.
template <class Callable>
SyncFunction Function(std::string name, Callable callable) {
    return detail::makeSyncFunction(std::move(name), std::function{std::move(callable)});
}

} // namespace platform::modules
