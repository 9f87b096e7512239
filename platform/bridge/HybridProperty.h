#pragma once

// Turns a getter and a setter of a native object into a property for its table: a written
// JavaScript value is converted (refused with a message naming the property when it has the wrong
// shape) before the setter is reached, and the getter's value is converted back.

#include "platform/bridge/HybridObject.h"
#include "platform/bridge/JsConverter.h"

#include <string>
#include <type_traits>

namespace platform::bridge {

/// `object` must own the table that the property goes into (the property holds it by address).
template <class Object, class Value, class SetterArgument>
HybridObject::Property hybridProperty(Object& object, Value (Object::*getter)(), void (Object::*setter)(SetterArgument),
                                      std::string name) {
    static_assert(std::is_same_v<std::decay_t<SetterArgument>, Value>, "getter and setter take one type");
    return {
        .get = [&object, getter] { return toJs<Value>((object.*getter)()); },
        .set = [&object, setter, name](const host::JsValue& value) { (object.*setter)(fromJs<Value>(value, name)); },
    };
}

} // namespace platform::bridge
