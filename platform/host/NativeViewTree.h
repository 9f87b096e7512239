#pragma once

// The native views that the JavaScript side has mounted, by tag. The JavaScript side mounts,
// updates and unmounts them on the JavaScript thread: each call parses the props there (a refused
// value throws JsError and changes nothing) and hands the change to the main thread, where the
// views live, without waiting for it. Changes reach the main thread in the order the JavaScript
// side made them. A component that allows recycling is kept when unmounted and serves the next
// mount of the same component; one that does not is dropped.

#include "platform/host/ComponentRegistry.h"
#include "platform/host/ComponentView.h"
#include "platform/host/JsValue.h"

#include <map>
#include <memory>
#include <string_view>

namespace platform::host {

class NativeViewTree {
public:
    using Tag = int;

    NativeViewTree();
    NativeViewTree(const NativeViewTree&) = delete;
    NativeViewTree& operator=(const NativeViewTree&) = delete;

    /// JavaScript thread. Mounts a view of the component registered as `component` with the
    /// properties `given`; throws JsError "no native view component registered as '<name>'" when
    /// there is none.
    Tag mount(std::string_view component, const JsObject& given);
    /// JavaScript thread. Hands over the properties `given`; the ones it leaves out keep their values.
    void update(Tag tag, const JsObject& given);
    /// JavaScript thread.
    void unmount(Tag tag);

    /// Main thread. The view mounted under `tag`, or null while it is not (yet) mounted.
    std::shared_ptr<ComponentView> viewWithTag(Tag tag) const;

private:
    struct Mounted {
        ComponentDescriptor descriptor;
        std::shared_ptr<const Props> props;
    };
    struct MainThreadViews;

    // JavaScript thread.
    std::map<Tag, Mounted> mounted_;
    Tag nextTag_ = 1;
    // Main thread; shared with the blocks on their way there.
    std::shared_ptr<MainThreadViews> views_;
};

} // namespace platform::host
