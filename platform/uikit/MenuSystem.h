#pragma once

// The menu systems a builder can build for: the main menu bar and context menus. A builder's
// system is told apart by object identity, comparing it with main() or context(). Main thread, and
// checked.

#include "platform/uikit/Runtime.h"

#include <memory>

namespace platform::uikit {

class MenuSystem : public Object {
public:
    static std::shared_ptr<MenuSystem> main();
    static std::shared_ptr<MenuSystem> context();
};

} // namespace platform::uikit
