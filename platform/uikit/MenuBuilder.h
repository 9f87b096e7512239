#pragma once

// A menu builder: what UIKit hands to buildMenuWithBuilder(). It starts from the menus the system
// has so far (for the main menu bar, the Mac's standard menus) and changes them by identifier.
// An operation on an identifier that no menu carries changes nothing. Used on the main thread,
// for the length of one build; each entry checks the thread. The platform makes builders itself,
// so making one is not checked.

#include "platform/uikit/Menu.h"
#include "platform/uikit/MenuSystem.h"

#include <memory>

namespace platform::uikit {

class MenuBuilder {
public:
    MenuBuilder(std::shared_ptr<MenuSystem> system, std::shared_ptr<const Menu> root);

    std::shared_ptr<MenuSystem> system() const;
    /// The menus as built so far.
    std::shared_ptr<const Menu> root() const;

    /// The menu carrying `identifier`, or null.
    std::shared_ptr<const Menu> menuForIdentifier(const MenuIdentifier& identifier) const;

    void removeMenuForIdentifier(const MenuIdentifier& identifier);
    void insertChildMenuAtStartOfMenuForIdentifier(std::shared_ptr<const Menu> child, const MenuIdentifier& parent);
    void insertSiblingMenuAfterMenuForIdentifier(std::shared_ptr<const Menu> sibling, const MenuIdentifier& before);

private:
    std::shared_ptr<MenuSystem> system_;
    std::shared_ptr<const Menu> root_;
};

} // namespace platform::uikit
