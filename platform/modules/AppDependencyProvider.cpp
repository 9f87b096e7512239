#include "platform/modules/AppDependencyProvider.h"

namespace platform::modules {

std::vector<std::string> AppDependencyProvider::componentNames() const { return {}; }

} // namespace platform::modules
