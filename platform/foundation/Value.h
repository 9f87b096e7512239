#pragma once

// A Foundation object graph as the platform passes it around: notification user info, launch
// options, property lists, an error's user info. A value is NSNull, a boolean, an integer, a real
// number, a text, data bytes, an array or a dictionary with text keys. Kinds are kept apart (a
// boolean is not a number, an integer is not a real); dictionaries keep their insertion order.

#include "platform/foundation/OrderedDictionary.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform::foundation {

class Value;

/// A dictionary with text keys in insertion order. Two dictionaries are equal when they hold the
/// same keys with equal values, whatever their order.
class Dictionary : public OrderedDictionary<Value> {
public:
    using OrderedDictionary::OrderedDictionary;
    bool operator==(const Dictionary& other) const;
};

using Array = std::vector<Value>;
using Data = std::vector<std::uint8_t>;

class Value {
public:
    enum class Kind { Null, Boolean, Integer, Real, Text, Data, Array, Dictionary };

    Value() = default; // NSNull
    static Value null() { return Value(); }
    static Value boolean(bool value);
    static Value integer(std::int64_t value);
    static Value real(double value);
    static Value text(std::string value);
    static Value data(Data bytes);
    static Value array(Array values);
    static Value dictionary(Dictionary values);

    Kind kind() const { return static_cast<Kind>(storage_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    std::optional<bool> asBoolean() const;
    std::optional<std::int64_t> asInteger() const;
    std::optional<double> asReal() const;
    std::optional<std::string> asText() const;
    const Data* asData() const;
    const Array* asArray() const;
    const Dictionary* asDictionary() const;

    bool operator==(const Value& other) const;
    /// A readable form for messages and descriptions, e.g. {name = "find"; count = 3}.
    std::string describe() const;

private:
    struct Null {
        bool operator==(const Null&) const { return true; }
    };
    using Storage = std::variant<Null, bool, std::int64_t, double, std::string, std::shared_ptr<const Data>,
                                 std::shared_ptr<const Array>, std::shared_ptr<const Dictionary>>;
    explicit Value(Storage storage) : storage_(std::move(storage)) {}
    Storage storage_;
};

} // namespace platform::foundation
