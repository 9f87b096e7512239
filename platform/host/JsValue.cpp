/*
 * Builds and reads JavaScript values held in one variant whose alternative index is the value's
 * Kind, so the two must list their alternatives in the same order. Arrays, objects and functions
 * sit behind shared pointers to const, so copies of a value share them. Strict equality compares
 * those pointers, while deepEquals() compares contents. describe() renders a value as JSON-like
 * text for messages, and kindName() names a kind for refusals.
 */
#include "platform/host/JsValue.h"

#include <cmath>
#include <cstdio>

namespace platform::host {

JsValue JsValue::null() { return JsValue(Storage(std::in_place_type<Null>)); }
JsValue JsValue::boolean(bool value) { return JsValue(Storage(std::in_place_type<bool>, value)); }
JsValue JsValue::number(double value) { return JsValue(Storage(std::in_place_type<double>, value)); }
JsValue JsValue::string(std::string value) {
    return JsValue(Storage(std::in_place_type<std::string>, std::move(value)));
}
JsValue JsValue::array(Array values) { return JsValue(Storage(std::make_shared<const Array>(std::move(values)))); }
JsValue JsValue::object(JsObject properties) {
    return JsValue(Storage(std::make_shared<const JsObject>(std::move(properties))));
}
JsValue JsValue::function(JsFunction function) {
    return JsValue(Storage(std::make_shared<const JsFunction>(std::move(function))));
}
JsValue JsValue::nativeObject(std::shared_ptr<JsNativeObject> object) {
    // A null object becomes JavaScript null, so every native-object value made here holds an
    // object, which describe() dereferences without a check.
    if (!object) return null();
    return JsValue(Storage(std::move(object)));
}

JsValue::Kind JsValue::kind() const { return static_cast<Kind>(storage_.index()); }

std::optional<bool> JsValue::asBoolean() const {
    if (const bool* value = std::get_if<bool>(&storage_)) return *value;
    return std::nullopt;
}
std::optional<double> JsValue::asNumber() const {
    if (const double* value = std::get_if<double>(&storage_)) return *value;
    return std::nullopt;
}
std::optional<std::string> JsValue::asString() const {
    // Answers a copy of the text. The container getters below answer a pointer into the shared
    // value instead, or null for any other kind.
    if (const std::string* value = std::get_if<std::string>(&storage_)) return *value;
    return std::nullopt;
}
const JsValue::Array* JsValue::asArray() const {
    if (const auto* value = std::get_if<std::shared_ptr<const Array>>(&storage_)) return value->get();
    return nullptr;
}
const JsObject* JsValue::asObject() const {
    if (const auto* value = std::get_if<std::shared_ptr<const JsObject>>(&storage_)) return value->get();
    return nullptr;
}
const JsFunction* JsValue::asFunction() const {
    if (const auto* value = std::get_if<std::shared_ptr<const JsFunction>>(&storage_)) return value->get();
    return nullptr;
}
std::shared_ptr<JsNativeObject> JsValue::asNativeObject() const {
    if (const auto* value = std::get_if<std::shared_ptr<JsNativeObject>>(&storage_)) return *value;
    return nullptr;
}

// Arrays, objects, functions and native objects are equal only when they share one storage: two
// arrays made apart with equal members are not equal.
bool JsValue::strictlyEquals(const JsValue& other) const {
    if (kind() != other.kind()) return false;
    switch (kind()) {
    case Kind::Undefined:
    case Kind::Null: return true;
    case Kind::Boolean: return *asBoolean() == *other.asBoolean();
    case Kind::Number: return *asNumber() == *other.asNumber(); // NaN !== NaN, as in JavaScript
    case Kind::String: return std::get<std::string>(storage_) == std::get<std::string>(other.storage_);
    case Kind::Array: return asArray() == other.asArray();
    case Kind::Object: return asObject() == other.asObject();
    case Kind::Function: return asFunction() == other.asFunction();
    case Kind::NativeObject: return asNativeObject() == other.asNativeObject();
    }
    return false;
}

// Recurses through arrays and objects member by member, in order; every other kind falls back to
// strictlyEquals(). Objects must hold the same keys in the same order, so {a:1,b:2} differs from
// {b:2,a:1}.
bool JsValue::deepEquals(const JsValue& other) const {
    if (kind() != other.kind()) return false;
    if (const Array* mine = asArray()) {
        // Equal kinds mean the other value is an array too, so this pointer is not null.
        const Array& theirs = *other.asArray();
        if (mine->size() != theirs.size()) return false;
        for (std::size_t i = 0; i < mine->size(); ++i)
            if (!(*mine)[i].deepEquals(theirs[i])) return false;
        return true;
    }
    if (const JsObject* mine = asObject()) {
        const JsObject& theirs = *other.asObject();
        if (mine->size() != theirs.size()) return false;
        for (std::size_t i = 0; i < mine->size(); ++i) {
            const auto& [key, value] = mine->entries()[i];
            const auto& [otherKey, otherValue] = theirs.entries()[i];
            if (key != otherKey || !value.deepEquals(otherValue)) return false;
        }
        return true;
    }
    return strictlyEquals(other);
}

namespace {
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out += buffer;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}
} // namespace

std::string JsValue::describe() const {
    switch (kind()) {
    case Kind::Undefined: return "undefined";
    case Kind::Null: return "null";
    case Kind::Boolean: return *asBoolean() ? "true" : "false";
    case Kind::Number: {
        const double value = *asNumber();
        // Whole numbers below 1e15 in size print without a decimal point, so 42.0 reads "42".
        // Others, infinities and NaN included, take %.17g, enough digits to give back the same
        // double: 0.1 prints as 0.10000000000000001.
        if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
            return std::to_string(static_cast<long long>(value));
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.17g", value);
        return buffer;
    }
    case Kind::String: return quoted(std::get<std::string>(storage_));
    case Kind::Array: {
        std::string out = "[";
        // The separator goes before every member but the first, since out holds only "[" until one
        // is added.
        for (const JsValue& value : *asArray()) out += (out.size() > 1 ? "," : "") + value.describe();
        return out + "]";
    }
    case Kind::Object: {
        std::string out = "{";
        for (const auto& [key, value] : asObject()->entries())
            out += (out.size() > 1 ? "," : "") + quoted(key) + ":" + value.describe();
        return out + "}";
    }
    case Kind::Function: return "<function>";
    case Kind::NativeObject: return "<" + asNativeObject()->interfaceName() + ">";
    }
    return "?";
}

// The words that follow "got" in a refusal, as in "x must be a string, got number".
std::string JsValue::kindName(Kind kind) {
    switch (kind) {
    case Kind::Undefined: return "undefined";
    case Kind::Null: return "null";
    case Kind::Boolean: return "boolean";
    case Kind::Number: return "number";
    case Kind::String: return "string";
    case Kind::Array: return "array";
    case Kind::Object: return "object";
    case Kind::Function: return "function";
    case Kind::NativeObject: return "native object";
    }
    return "?";
}

} // namespace platform::host
