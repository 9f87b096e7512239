#pragma once

// Checks of what crosses the bridge, for the bridge's own tests and for a subsystem's generated
// interface alike: each field of a record against the shape it is declared with, native values
// against the JavaScript values they cross as, an enumeration's strings, and refusals.

#include "platform/bridge/JsConverter.h"
#include "platform/bridge/Nullable.h"
#include "platform/host/JsError.h"
#include "platform/host/JsValue.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace harness {

/// How a converted field reads: "absent", "null" or its value ("\"web\"", "[email,profile]", "true").
inline std::string fieldState(const std::string& value) { return "\"" + value + "\""; }
inline std::string fieldState(bool value) { return value ? "true" : "false"; }
inline std::string fieldState(const std::vector<std::string>& values) {
    std::string text = "[";
    for (const auto& value : values) text += (text.size() > 1 ? "," : "") + value;
    return text + "]";
}
template <class T>
std::string fieldState(const platform::bridge::Nullable<T>& field) {
    return field.isNull() ? "null" : fieldState(*field.value());
}
template <class T>
std::string fieldState(const std::optional<T>& field) {
    return field ? fieldState(*field) : "absent";
}

/// A JavaScript array of the texts.
inline platform::host::JsValue jsStrings(const std::vector<std::string>& values) {
    platform::host::JsValue::Array array;
    for (const auto& value : values) array.push_back(platform::host::JsValue::string(value));
    return platform::host::JsValue::array(std::move(array));
}

/// The message with which fromJs<T> refuses `value` as `argument`, or "(accepted)".
template <class T>
std::string refusalOf(const platform::host::JsValue& value, const std::string& argument) {
    try {
        platform::bridge::fromJs<T>(value, argument);
    } catch (const platform::host::JsError& error) {
        return error.message();
    }
    return "(accepted)";
}

/// A native value converted for JavaScript, and what it must be there.
struct Crossing {
    const char* name;
    platform::host::JsValue converted;
    platform::host::JsValue expected;
};

inline void expectCrossings(const std::vector<Crossing>& cases) {
    for (const Crossing& c : cases)
        EXPECT_TRUE(c.converted.deepEquals(c.expected))
            << c.name << "\n  got      " << c.converted.describe() << "\n  expected " << c.expected.describe();
}

/// Each enumerator crosses to JavaScript as its string, and the string back as the enumerator.
template <class Enumeration>
void expectEnumerationStrings(const std::vector<std::pair<Enumeration, const char*>>& strings) {
    for (const auto& [value, string] : strings) {
        EXPECT_TRUE(platform::bridge::toJs(value).strictlyEquals(platform::host::JsValue::string(string))) << string;
        EXPECT_EQ(platform::bridge::fromJs<Enumeration>(platform::host::JsValue::string(string), "value"), value)
            << string;
    }
}

/// One field of a record and the shape it is declared with.
template <class Record>
struct FieldShape {
    const char* field;
    std::function<std::string(const Record&)> read; // the field's state, as fieldState() gives it
    platform::host::JsValue value;
    std::string valueState;
    platform::host::JsValue otherKind;
    std::string expectedKinds; // as a refusal names them
    bool mayBeAbsent;
    bool mayBeNull;
};

/// Converts a `Record` given as the argument `argument`, from `required` (the properties that every
/// case but the one about that property gives) with each case's field set to its value, to a value
/// of another kind, to undefined and to null, and left out, and checks that each reads as the field's
/// shape allows: its state, or a refusal that names the field and what it takes.
template <class Record>
void expectFieldShapes(const std::string& argument, const platform::host::JsObject& required,
                       const std::vector<FieldShape<Record>>& cases) {
    using platform::host::JsValue;
    for (const FieldShape<Record>& c : cases) {
        const std::string field = c.field;
        const auto converted = [&](const std::optional<JsValue>& value) -> std::string {
            platform::host::JsObject properties;
            for (const auto& [name, given] : required.entries())
                if (name != field) properties.set(name, given);
            if (value) properties.set(field, *value);
            try {
                return c.read(platform::bridge::fromJs<Record>(JsValue::object(properties), argument));
            } catch (const platform::host::JsError& error) {
                return "refused: " + error.message();
            }
        };
        const std::string refusedAs = "refused: " + argument + "." + field + " must be " + c.expectedKinds + ", got ";

        EXPECT_EQ(converted(c.value), c.valueState) << field << " with a value";
        EXPECT_EQ(converted(c.otherKind), refusedAs + JsValue::kindName(c.otherKind.kind()))
            << field << " with another kind";
        EXPECT_EQ(converted(std::nullopt), c.mayBeAbsent ? "absent" : refusedAs + "undefined") << field << " missing";
        EXPECT_EQ(converted(JsValue::undefined()), c.mayBeAbsent ? "absent" : refusedAs + "undefined")
            << field << " undefined";
        EXPECT_EQ(converted(JsValue::null()), c.mayBeNull ? "null" : refusedAs + "null") << field << " null";
    }
}

} // namespace harness
