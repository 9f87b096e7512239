#pragma once

// A JavaScript value as it crosses between the JavaScript side and native code: undefined, null,
// a boolean, a number, a text, an array, an object, a function or a native object. Undefined and
// null are kept apart; object keys keep their insertion order. Each kind has its own explicit
// factory and an accessor that answers std::optional (or a pointer, for the kinds that hold
// others), so nothing converts by surprise. Values are immutable once made and safe to share
// between threads; a function value is called on the JavaScript thread.

#include "platform/foundation/OrderedDictionary.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform::host {

class JsValue;

/// An object's properties in insertion order. Setting an existing key replaces its value in place.
class JsObject : public foundation::OrderedDictionary<JsValue> {
public:
    using OrderedDictionary::OrderedDictionary;
};

/// A JavaScript function as native code sees it: called with arguments, answering a value.
using JsFunction = std::function<JsValue(const std::vector<JsValue>& arguments)>;

/// A native object handed to the JavaScript side (the object bridge's objects derive from it).
class JsNativeObject {
public:
    virtual ~JsNativeObject() = default;
    /// The name under which the JavaScript side knows the object's interface.
    virtual std::string interfaceName() const = 0;
};

class JsValue {
public:
    enum class Kind { Undefined, Null, Boolean, Number, String, Array, Object, Function, NativeObject };
    using Array = std::vector<JsValue>;

    JsValue() = default; // undefined
    static JsValue undefined() { return JsValue(); }
    static JsValue null();
    static JsValue boolean(bool value);
    static JsValue number(double value);
    static JsValue string(std::string value);
    static JsValue array(Array values);
    static JsValue object(JsObject properties);
    static JsValue function(JsFunction function);
    static JsValue nativeObject(std::shared_ptr<JsNativeObject> object);

    Kind kind() const;
    bool isUndefined() const { return kind() == Kind::Undefined; }
    bool isNull() const { return kind() == Kind::Null; }
    /// Undefined or null.
    bool isNullish() const { return isUndefined() || isNull(); }

    std::optional<bool> asBoolean() const;
    std::optional<double> asNumber() const;
    std::optional<std::string> asString() const;
    const Array* asArray() const;
    const JsObject* asObject() const;
    const JsFunction* asFunction() const;
    std::shared_ptr<JsNativeObject> asNativeObject() const;

    /// Strict equality (===): primitives by value, arrays, objects and functions by identity.
    bool strictlyEquals(const JsValue& other) const;
    /// Structural equality: arrays and objects compared entry by entry, in order. For tests.
    bool deepEquals(const JsValue& other) const;
    /// A JSON-like text for messages: undefined shows as `undefined`, functions as `<function>`.
    std::string describe() const;

    static std::string kindName(Kind kind);

private:
    struct Null {};
    using Storage = std::variant<std::monostate, Null, bool, double, std::string, std::shared_ptr<const Array>,
                                 std::shared_ptr<const JsObject>, std::shared_ptr<const JsFunction>,
                                 std::shared_ptr<JsNativeObject>>;
    explicit JsValue(Storage storage) : storage_(std::move(storage)) {}
    Storage storage_;
};

} // namespace platform::host
