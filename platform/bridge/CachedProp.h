#pragma once

// One property of a native view as the bridge's generated props hold it: its native value, the
// JavaScript value it came from, and whether this update changes it. A property is changed
// ("dirty") when the update gives it and its JavaScript value is not strictly equal (===) to the
// one last taken; on the first mount every property that is given is. A property the update leaves
// out keeps its previous values and is not dirty. Function-valued properties come wrapped: an
// object whose field "f" holds the function.

#include "platform/bridge/JsConverter.h"
#include "platform/host/JsValue.h"

#include <string>
#include <string_view>

namespace platform::bridge {

enum class PropForm { Plain, WrappedFunction };

template <class T>
struct CachedProp {
    T value{};
    host::JsValue raw;
    bool given = false;
    bool isDirty = false;

    /// The property `name` of an update that gives `props`, after `previous` (null on the first
    /// mount). Throws host::JsError when the given value does not convert.
    static CachedProp fromProps(const host::JsObject& props, std::string_view name, const CachedProp* previous,
                                PropForm form) {
        const host::JsValue* raw = props.get(name);
        if (!raw || (previous && previous->given && previous->raw.strictlyEquals(*raw))) {
            CachedProp kept = previous ? *previous : CachedProp{};
            kept.isDirty = false;
            return kept;
        }
        return {.value = convert(*raw, std::string(name), form), .raw = *raw, .given = true, .isDirty = true};
    }

private:
    static T convert(const host::JsValue& raw, const std::string& name, PropForm form) {
        // An absent callback may come as undefined itself; any other value must be the wrapper.
        if (form == PropForm::Plain || raw.isUndefined()) return fromJs<T>(raw, name);
        const host::JsObject* wrapper = raw.asObject();
        const host::JsValue* function = wrapper ? wrapper->get("f") : nullptr;
        if (!function)
            throw host::JsError(name + " must be an object whose field \"f\" holds a function, got " +
                                host::JsValue::kindName(raw.kind()));
        return fromJs<T>(*function, name + ".f");
    }
};

} // namespace platform::bridge
