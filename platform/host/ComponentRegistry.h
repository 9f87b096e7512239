#pragma once

// The native view components the host can mount, by component name. Components register when the
// executable loads, from static initialisers; the host looks them up when the JavaScript side
// mounts one. Any thread. A name registered twice is a fatal error, and the first
// registration stays.

#include "platform/host/ComponentView.h"
#include "platform/host/JsValue.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::host {

struct ComponentDescriptor {
    std::string name;
    /// On the JavaScript thread: the props of an update from the values it gives (a property it
    /// leaves out keeps its previous value) and the previous props, none on the first mount.
    /// Throws JsError to refuse the update as a whole.
    std::function<std::shared_ptr<const Props>(const JsObject& given, const std::shared_ptr<const Props>& previous)>
        parseProps;
    /// On the main thread: a new view of the component.
    std::function<std::shared_ptr<ComponentView>()> makeView;
};

class ComponentRegistry {
public:
    /// Answers true once the component is registered, so that a static initialiser can be written as
    /// `static const bool registered = registerComponent(...);`.
    static bool registerComponent(ComponentDescriptor descriptor);
    static std::optional<ComponentDescriptor> find(std::string_view name);
    /// Every registered name, in byte order.
    static std::vector<std::string> names();
};

} // namespace platform::host
