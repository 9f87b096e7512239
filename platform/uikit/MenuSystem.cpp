#include "platform/uikit/MenuSystem.h"

namespace platform::uikit {

std::shared_ptr<MenuSystem> MenuSystem::main() {
    static const auto system = std::make_shared<MenuSystem>();
    return system;
}

std::shared_ptr<MenuSystem> MenuSystem::context() {
    static const auto system = std::make_shared<MenuSystem>();
    return system;
}

} // namespace platform::uikit
