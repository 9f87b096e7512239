#pragma once

// The dependency provider the build generates for the application: the native view components
// it links for the host. None are registered by name yet.

#include "platform/host/DependencyProvider.h"

namespace platform::modules {

class AppDependencyProvider : public host::DependencyProvider {
public:
    std::vector<std::string> componentNames() const override;
};

} // namespace platform::modules
