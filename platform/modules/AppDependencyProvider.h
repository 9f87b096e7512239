#pragma once

// The dependency provider the build generates for the application: the native view components
// it links for the host, which registered themselves by name when the executable loaded.

#include "platform/host/DependencyProvider.h"

namespace platform::modules {

class AppDependencyProvider : public host::DependencyProvider {
public:
    std::vector<std::string> componentNames() const override;
};

} // namespace platform::modules
