/*
 * Answers the host's component names straight from the component registry on each call.
 */
#include "platform/modules/AppDependencyProvider.h"

#include "platform/host/ComponentRegistry.h"

namespace platform::modules {

std::vector<std::string> AppDependencyProvider::componentNames() const { return host::ComponentRegistry::names(); }

} // namespace platform::modules
