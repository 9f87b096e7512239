#pragma once

// The host-factory provider interface: what the application delegate answers so that the
// framework's scene set-up can reach the window, the host factory and the root module's name.
// Main thread.

#include "platform/host/HostFactory.h"
#include "platform/uikit/Window.h"

#include <memory>
#include <string>

namespace platform::modules {

class HostFactoryProvider {
public:
    virtual ~HostFactoryProvider() = default;

    virtual std::shared_ptr<uikit::Window> window() const = 0;
    virtual void setWindow(std::shared_ptr<uikit::Window> window) = 0;
    virtual std::shared_ptr<host::HostFactory> factory() const = 0;
    virtual std::string rootModuleName() const = 0;
};

} // namespace platform::modules
