/*
 * Builds, reads, compares and prints Values. Booleans, numbers and texts sit in the variant
 * directly, while data, arrays and dictionaries sit behind shared pointers to const, so copying a
 * Value shares its container instead of copying it. Each accessor answers only for its own kind
 * and gives none or null otherwise. Equality and describe() both switch on kind() and recurse
 * through containers.
 */
#include "platform/foundation/Value.h"

#include <cstdio>

namespace platform::foundation {

// Order is ignored: with equal sizes, each entry of this one is looked up by key in other and its
// value compared, so {a = 1; b = 2} equals {b = 2; a = 1}.
bool Dictionary::operator==(const Dictionary& other) const {
    if (size() != other.size()) return false;
    for (const auto& [key, value] : entries()) {
        const Value* theirs = other.get(key);
        if (!theirs || !(*theirs == value)) return false;
    }
    return true;
}

Value Value::boolean(bool value) { return Value(Storage(std::in_place_type<bool>, value)); }
Value Value::integer(std::int64_t value) { return Value(Storage(std::in_place_type<std::int64_t>, value)); }
Value Value::real(double value) { return Value(Storage(std::in_place_type<double>, value)); }
Value Value::text(std::string value) { return Value(Storage(std::in_place_type<std::string>, std::move(value))); }
Value Value::data(Data bytes) { return Value(Storage(std::make_shared<const Data>(std::move(bytes)))); }
Value Value::array(Array values) { return Value(Storage(std::make_shared<const Array>(std::move(values)))); }
Value Value::dictionary(Dictionary values) {
    return Value(Storage(std::make_shared<const Dictionary>(std::move(values))));
}

std::optional<bool> Value::asBoolean() const {
    if (const bool* v = std::get_if<bool>(&storage_)) return *v;
    return std::nullopt;
}
std::optional<std::int64_t> Value::asInteger() const {
    if (const std::int64_t* v = std::get_if<std::int64_t>(&storage_)) return *v;
    return std::nullopt;
}
std::optional<double> Value::asReal() const {
    if (const double* v = std::get_if<double>(&storage_)) return *v;
    return std::nullopt;
}
std::optional<std::string> Value::asText() const {
    if (const std::string* v = std::get_if<std::string>(&storage_)) return *v;
    return std::nullopt;
}
const Data* Value::asData() const {
    if (const auto* v = std::get_if<std::shared_ptr<const Data>>(&storage_)) return v->get();
    return nullptr;
}
const Array* Value::asArray() const {
    if (const auto* v = std::get_if<std::shared_ptr<const Array>>(&storage_)) return v->get();
    return nullptr;
}
const Dictionary* Value::asDictionary() const {
    if (const auto* v = std::get_if<std::shared_ptr<const Dictionary>>(&storage_)) return v->get();
    return nullptr;
}

// Different kinds never match, so integer 1, real 1.0 and boolean true are all unequal. Containers
// compare their contents, since the variant's own == would compare the shared pointers. Other
// kinds use the variant's ==, so a real NaN is unequal to itself.
bool Value::operator==(const Value& other) const {
    if (kind() != other.kind()) return false;
    switch (kind()) {
    case Kind::Data: return *asData() == *other.asData();
    case Kind::Array: return *asArray() == *other.asArray();
    case Kind::Dictionary: return *asDictionary() == *other.asDictionary();
    default: return storage_ == other.storage_;
    }
}

std::string Value::describe() const {
    switch (kind()) {
    case Kind::Null: return "<null>";
    case Kind::Boolean: return *asBoolean() ? "1" : "0";
    case Kind::Integer: return std::to_string(*asInteger());
    case Kind::Real: {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", *asReal());
        return buffer;
    }
    case Kind::Text: return "\"" + *asText() + "\"";
    case Kind::Data: return "{length = " + std::to_string(asData()->size()) + "}";
    case Kind::Array: {
        std::string out = "(";
        // out.size() > 1 tells whether a member already follows "(", so separators go only between
        // members: an array of integer 1 and boolean true reads "(1, 1)".
        for (const Value& v : *asArray()) out += (out.size() > 1 ? ", " : "") + v.describe();
        return out + ")";
    }
    case Kind::Dictionary: {
        std::string out = "{";
        for (const auto& [key, v] : asDictionary()->entries())
            out += (out.size() > 1 ? "; " : "") + key + " = " + v.describe();
        return out + "}";
    }
    }
    // Reached only for a kind that none of the cases names.
    return "?";
}

} // namespace platform::foundation
