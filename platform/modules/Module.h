#pragma once

// The base of every native module. The application context makes the module, owns it, and asks it
// once for its definition; the module holds the context only weakly. sendEvent() may be called
// from any thread: it delivers the event to the JavaScript side's listeners of this module on the
// JavaScript thread, and does nothing once the application context has gone.

#include "platform/host/JsValue.h"
#include "platform/modules/ModuleDefinition.h"

#include <memory>
#include <string_view>
#include <type_traits>

namespace platform::modules {

class AppContext;

class Module : public std::enable_shared_from_this<Module> {
public:
    explicit Module(std::weak_ptr<AppContext> appContext);
    virtual ~Module() = default;
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    virtual ModuleDefinition definition() = 0;

protected:
    void sendEvent(std::string_view eventName, host::JsObject body);

    /// This module as its own class, held weakly: what hooks and callbacks capture. Empty before
    /// a shared pointer owns the module.
    template <class Self>
    std::weak_ptr<Self> weakSelf() {
        static_assert(std::is_base_of_v<Module, Self>);
        return std::static_pointer_cast<Self>(weak_from_this().lock());
    }

private:
    std::weak_ptr<AppContext> appContext_;
};

} // namespace platform::modules
