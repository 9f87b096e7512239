/*
 * Each function's local static is made once, on its first call, and every later call answers that
 * same object. This lets a builder's system be compared by identity; main and context are two
 * distinct objects.
 */
#include "platform/uikit/MenuSystem.h"

#include "platform/dispatch/MainThreadChecker.h"

namespace platform::uikit {

std::shared_ptr<MenuSystem> MenuSystem::main() {
    dispatch::requireMainThread("+[UIMenuSystem mainSystem]");
    static const auto system = std::make_shared<MenuSystem>();
    return system;
}

std::shared_ptr<MenuSystem> MenuSystem::context() {
    dispatch::requireMainThread("+[UIMenuSystem contextSystem]");
    static const auto system = std::make_shared<MenuSystem>();
    return system;
}

} // namespace platform::uikit
