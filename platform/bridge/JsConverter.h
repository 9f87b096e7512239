#pragma once

// Conversion of native values to and from their JavaScript form, as the bridge's generated bindings
// use it. fromJs<T>(value, path) refuses a value of the wrong shape with a host::JsError that names
// `path` (the argument and the field, as in "params.scopes[1]") and what was expected. The three
// states of a property stay apart: std::optional takes undefined (a missing property reads as
// undefined), Nullable takes null, and nothing else takes either. toJs(value) sets every field of a
// record, an absent one as undefined. Records and enumerations join in by specialising RecordFields
// and EnumStrings, as an interface's generated conversions do. Functions and native objects convert
// too.

#include "platform/bridge/HybridObject.h"
#include "platform/bridge/JavaScriptErrorMessage.h"
#include "platform/bridge/JsPromise.h"
#include "platform/bridge/Nullable.h"
#include "platform/bridge/Promise.h"
#include "platform/host/Arguments.h"
#include "platform/host/JsError.h"
#include "platform/host/JsValue.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform::bridge {

/// Specialised per convertible type with:
///   static std::vector<std::string> expected();       // "a string", "null", ... for refusals
///   static bool accepts(const host::JsValue&);         // the value's kind fits
///   static T convert(const host::JsValue&, const std::string& path);  // only after accepts()
///   static host::JsValue toJs(const T&);
template <class T>
struct JsConverter;

namespace detail {
/// Posts the call of `function` with `arguments` to the JavaScript thread; an error it throws is
/// the JavaScript thread's to report.
void scheduleJavaScriptCall(host::JsValue function, std::vector<host::JsValue> arguments);
} // namespace detail

/// Refuses as in "params.webClientId must be a string, null or undefined, got number".
template <class T>
T fromJs(const host::JsValue& value, const std::string& path) {
    if (!JsConverter<T>::accepts(value))
        throw host::JsError(host::valueRefusal(path, JsConverter<T>::expected(), value));
    return JsConverter<T>::convert(value, path);
}

template <class T>
host::JsValue toJs(const T& value) {
    return JsConverter<T>::toJs(value);
}

/// Booleans, numbers and strings read as host::Primitive reads them.
template <host::PrimitiveKind T>
struct JsConverter<T> {
    static std::vector<std::string> expected() { return {std::string(host::Primitive<T>::expected)}; }
    static bool accepts(const host::JsValue& value) { return host::Primitive<T>::read(value).has_value(); }
    static T convert(const host::JsValue& value, const std::string&) { return *host::Primitive<T>::read(value); }
    static host::JsValue toJs(const T& value) { return host::Primitive<T>::write(value); }
};

template <class T>
struct JsConverter<std::vector<T>> {
    static std::vector<std::string> expected() { return {"an array"}; }
    static bool accepts(const host::JsValue& value) { return value.asArray() != nullptr; }
    static std::vector<T> convert(const host::JsValue& value, const std::string& path) {
        const host::JsValue::Array& elements = *value.asArray();
        std::vector<T> converted;
        converted.reserve(elements.size());
        for (std::size_t i = 0; i < elements.size(); ++i)
            converted.push_back(fromJs<T>(elements[i], path + "[" + std::to_string(i) + "]"));
        return converted;
    }
    static host::JsValue toJs(const std::vector<T>& values) {
        host::JsValue::Array elements;
        elements.reserve(values.size());
        for (const T& value : values) elements.push_back(JsConverter<T>::toJs(value));
        return host::JsValue::array(std::move(elements));
    }
};

/// The bridge's rule for none: std::optional takes undefined (absent: a missing property or
/// undefined), Nullable takes null, and nothing else takes either.
template <class T>
struct JsConverter<std::optional<T>> {
    static std::vector<std::string> expected() {
        std::vector<std::string> kinds = JsConverter<T>::expected();
        kinds.push_back("undefined");
        return kinds;
    }
    static bool accepts(const host::JsValue& value) { return value.isUndefined() || JsConverter<T>::accepts(value); }
    static std::optional<T> convert(const host::JsValue& value, const std::string& path) {
        if (value.isUndefined()) return std::nullopt;
        return JsConverter<T>::convert(value, path);
    }
    static host::JsValue toJs(const std::optional<T>& value) {
        return value ? JsConverter<T>::toJs(*value) : host::JsValue::undefined();
    }
};

template <class T>
struct JsConverter<Nullable<T>> {
    static std::vector<std::string> expected() {
        std::vector<std::string> kinds = JsConverter<T>::expected();
        kinds.push_back("null");
        return kinds;
    }
    static bool accepts(const host::JsValue& value) { return value.isNull() || JsConverter<T>::accepts(value); }
    static Nullable<T> convert(const host::JsValue& value, const std::string& path) {
        if (value.isNull()) return nullptr;
        return Nullable<T>(JsConverter<T>::convert(value, path));
    }
    static host::JsValue toJs(const Nullable<T>& value) {
        return value.isNull() ? host::JsValue::null() : JsConverter<T>::toJs(*value.value());
    }
};

// Records ------------------------------------------------------------------------------------------

template <class Record, class Member>
struct RecordField {
    std::string_view name;
    Member Record::*member;
};
// Spelt out because clang 14 deduces no aggregate's template arguments by itself.
template <class Record, class Member>
RecordField(std::string_view, Member Record::*) -> RecordField<Record, Member>;

/// Specialised per record with `static constexpr auto fields = std::make_tuple(RecordField{...}, ...);`
/// listing every field in its declared order.
template <class Record>
struct RecordFields;

template <class T>
concept ConvertibleRecord = requires {
    RecordFields<T>::fields;
};

template <ConvertibleRecord Record>
struct JsConverter<Record> {
    static std::vector<std::string> expected() { return {"an object"}; }
    static bool accepts(const host::JsValue& value) { return value.asObject() != nullptr; }
    static Record convert(const host::JsValue& value, const std::string& path) {
        const host::JsObject& object = *value.asObject();
        Record record{};
        std::apply([&](const auto&... field) { ((record.*field.member = readField(object, field, path)), ...); },
                   RecordFields<Record>::fields);
        return record;
    }
    static host::JsValue toJs(const Record& record) {
        host::JsObject object;
        std::apply(
            [&](const auto&... field) {
                (object.set(std::string(field.name), bridge::toJs(record.*field.member)), ...);
            },
            RecordFields<Record>::fields);
        return host::JsValue::object(std::move(object));
    }

private:
    template <class Member>
    static Member readField(const host::JsObject& object, const RecordField<Record, Member>& field,
                            const std::string& path) {
        const host::JsValue* property = object.get(field.name);
        return fromJs<Member>(property ? *property : host::JsValue::undefined(), path + "." + std::string(field.name));
    }
};

// Enumerations -------------------------------------------------------------------------------------

/// Specialised per enumeration with `static constexpr std::string_view name` (the enumeration's name
/// in the generated interface) and `static constexpr std::array<std::pair<E, std::string_view>, N> strings`.
template <class Enumeration>
struct EnumStrings;

template <class T>
concept StringEnumeration = std::is_enum_v<T> && requires {
    EnumStrings<T>::name;
    EnumStrings<T>::strings;
};

/// Texts are compared byte for byte; any other text is refused with
/// `Cannot convert "<text>" to enum <name> - invalid value!`.
template <StringEnumeration Enumeration>
struct JsConverter<Enumeration> {
    static std::vector<std::string> expected() { return {"a string"}; }
    static bool accepts(const host::JsValue& value) { return value.asString().has_value(); }
    static Enumeration convert(const host::JsValue& value, const std::string&) {
        const std::string text = *value.asString();
        for (const auto& [enumerator, string] : EnumStrings<Enumeration>::strings)
            if (string == text) return enumerator;
        throw host::JsError("Cannot convert \"" + text + "\" to enum " + std::string(EnumStrings<Enumeration>::name) +
                            " - invalid value!");
    }
    static host::JsValue toJs(Enumeration value) {
        for (const auto& [enumerator, string] : EnumStrings<Enumeration>::strings)
            if (enumerator == value) return host::JsValue::string(std::string(string));
        throw std::logic_error("enumeration value " + std::to_string(static_cast<long long>(value)) +
                               " has no JavaScript string");
    }
};

// Functions ----------------------------------------------------------------------------------------

/// A JavaScript function becomes a native function that may be called from any thread: it converts
/// its arguments, schedules the JavaScript function's call on the JavaScript thread and returns at
/// once, without waiting for the JavaScript side. An error the JavaScript function throws there is
/// reported as a warning. A native function crosses to JavaScript as a function that converts its
/// arguments and calls it on the JavaScript thread.
template <class... Arguments>
struct JsConverter<std::function<void(Arguments...)>> {
    using Function = std::function<void(Arguments...)>;

    static std::vector<std::string> expected() { return {"a function"}; }
    static bool accepts(const host::JsValue& value) { return value.asFunction() != nullptr; }
    static Function convert(const host::JsValue& value, const std::string&) {
        return [function = value](Arguments... arguments) {
            detail::scheduleJavaScriptCall(function, {JsConverter<std::decay_t<Arguments>>::toJs(arguments)...});
        };
    }
    static host::JsValue toJs(const Function& function) {
        return host::JsValue::function([function](const std::vector<host::JsValue>& given) {
            callWith(function, given, std::index_sequence_for<Arguments...>{});
            return host::JsValue::undefined();
        });
    }

private:
    template <std::size_t... Index>
    static void callWith(const Function& function, const std::vector<host::JsValue>& given,
                         std::index_sequence<Index...>) {
        function(fromJs<std::decay_t<Arguments>>(Index < given.size() ? given[Index] : host::JsValue::undefined(),
                                                 "argument " + std::to_string(Index))...);
    }
};

// Native objects -----------------------------------------------------------------------------------

template <class T>
    requires std::derived_from<T, HybridObject>
struct JsConverter<std::shared_ptr<T>> {
    static std::vector<std::string> expected() { return {"a native object"}; }
    static bool accepts(const host::JsValue& value) {
        return std::dynamic_pointer_cast<T>(value.asNativeObject()) != nullptr;
    }
    static std::shared_ptr<T> convert(const host::JsValue& value, const std::string&) {
        return std::dynamic_pointer_cast<T>(value.asNativeObject());
    }
    static host::JsValue toJs(const std::shared_ptr<T>& object) { return host::JsValue::nativeObject(object); }
};

// Promises -----------------------------------------------------------------------------------------

/// A promise crosses to JavaScript only: as a JsPromise that settles, on the JavaScript thread, when
/// the native promise does. A value that cannot be converted rejects it instead.
template <class T>
struct JsConverter<std::shared_ptr<Promise<T>>> {
    static host::JsValue toJs(const std::shared_ptr<Promise<T>>& promise) {
        if (!promise) throw std::logic_error("the method returned no promise");
        auto delivered = std::make_shared<JsPromise>();
        promise->whenSettled([delivered](const concurrency::Outcome<T>& outcome) {
            if (outcome.hasError()) return delivered->deliverRejection(javaScriptErrorMessage(outcome.error()));
            try {
                if constexpr (std::is_void_v<T>)
                    delivered->deliverResolution(host::JsValue::undefined());
                else
                    delivered->deliverResolution(JsConverter<T>::toJs(outcome.value()));
            } catch (...) {
                delivered->deliverRejection(javaScriptErrorMessage(std::current_exception()));
            }
        });
        return host::JsValue::nativeObject(delivered);
    }
};

} // namespace platform::bridge
