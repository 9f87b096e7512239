#pragma once

// What the JavaScript side calls to reach native objects (and what tests call in its place). Both
// run on the JavaScript thread only; a call from any other thread is a fatal error.

#include "platform/host/JsValue.h"

#include <string_view>
#include <vector>

namespace platform::bridge {

/// A new native object from the constructor registered as `name`. Throws host::JsError
/// "no native object registered as '<name>'" when there is none.
host::JsValue createHybridObject(std::string_view name);

/// Calls `method` of the native object that `object` holds. Answers the method's result (a JsPromise
/// value for a promise method); throws host::JsError when the object is not a native object made by
/// the bridge, or as HybridObject::callHybridMethod() does.
host::JsValue callMethod(const host::JsValue& object, std::string_view method, std::vector<host::JsValue> arguments);

/// Reads or writes `property` of the native object that `object` holds; throws host::JsError when
/// the object is not a native object made by the bridge, or as HybridObject's accessors do.
host::JsValue getProperty(const host::JsValue& object, std::string_view property);
void setProperty(const host::JsValue& object, std::string_view property, const host::JsValue& value);

} // namespace platform::bridge
