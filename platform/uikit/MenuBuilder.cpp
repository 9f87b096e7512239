/*
 * Edits a menu tree that is never changed in place. Each edit walks from root_ depth first, and a
 * small function decides at each menu whether that menu's children change. Only the menus on the
 * path from the root to the changed one are rebuilt; every other subtree is shared, and root_ is
 * then replaced. Menus read earlier through root() or menuForIdentifier() keep showing the old
 * tree. An edit that matches nothing leaves root_ as it was.
 */
#include "platform/uikit/MenuBuilder.h"

#include "platform/dispatch/MainThreadChecker.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace platform::uikit {
namespace {

// Only menus carry identifiers; a plain element never matches, and neither does a menu without
// one.
bool carries(const MenuElement& element, const MenuIdentifier& identifier) {
    const auto* menu = dynamic_cast<const Menu*>(&element);
    return menu && menu->identifier() == identifier;
}

/// New children for the menu, when this is the menu the edit concerns.
using ChildrenEdit = std::function<std::optional<MenuChildren>(const Menu& menu)>;

/// The first menu, depth first, that `edit` changes, with the menus above it made anew; every
/// other menu is kept as it was. Null when no menu changes.
std::shared_ptr<const Menu> rewrite(const Menu& menu, const ChildrenEdit& edit) {
    // The edit is tried on this menu before its children, so a match here wins over any deeper
    // one. Example: root [A, B [C]] removing C: root's children hold no C, A changes nothing, B's
    // children do, so B becomes B [] and root becomes root [A, B []].
    if (std::optional<MenuChildren> children = edit(menu)) return menu.menuByReplacingChildren(std::move(*children));
    for (std::size_t i = 0; i < menu.children().size(); ++i) {
        const auto* child = dynamic_cast<const Menu*>(menu.children()[i].get());
        if (!child) continue;
        // Stops at the first child subtree that changed; later siblings are not searched.
        if (std::shared_ptr<const Menu> changed = rewrite(*child, edit)) {
            MenuChildren children = menu.children();
            children[i] = std::move(changed);
            return menu.menuByReplacingChildren(std::move(children));
        }
    }
    return nullptr;
}

/// Where among `children` the menu carrying `identifier` is.
MenuChildren::const_iterator find(const MenuChildren& children, const MenuIdentifier& identifier) {
    // Answers the first match only; duplicates after it are not seen.
    return std::find_if(children.begin(), children.end(),
                        [&](const auto& child) { return carries(*child, identifier); });
}

} // namespace

MenuBuilder::MenuBuilder(std::shared_ptr<MenuSystem> system, std::shared_ptr<const Menu> root)
    : system_(std::move(system)), root_(std::move(root)) {}

std::shared_ptr<MenuSystem> MenuBuilder::system() const {
    dispatch::requireMainThread("-[UIMenuBuilder system]");
    return system_;
}

std::shared_ptr<const Menu> MenuBuilder::root() const {
    dispatch::requireMainThread("-[UIMenuBuilder root]");
    return root_;
}

std::shared_ptr<const Menu> MenuBuilder::menuForIdentifier(const MenuIdentifier& identifier) const {
    dispatch::requireMainThread("-[UIMenuBuilder menuForIdentifier:]");
    std::function<std::shared_ptr<const Menu>(const std::shared_ptr<const Menu>&)> search =
        [&](const std::shared_ptr<const Menu>& menu) -> std::shared_ptr<const Menu> {
        // The root itself can be answered, and a menu without an identifier never equals one.
        if (menu->identifier() == identifier) return menu;
        for (const auto& child : menu->children()) {
            if (auto childMenu = std::dynamic_pointer_cast<const Menu>(child)) {
                if (auto found = search(childMenu)) return found;
            }
        }
        return nullptr;
    };
    return search(root_);
}

void MenuBuilder::removeMenuForIdentifier(const MenuIdentifier& identifier) {
    dispatch::requireMainThread("-[UIMenuBuilder removeMenuForIdentifier:]");
    // Removes only the first menu with `identifier` under the first parent, depth first, that has
    // one.
    auto changed = rewrite(*root_, [&](const Menu& menu) -> std::optional<MenuChildren> {
        MenuChildren children = menu.children();
        const auto found = find(children, identifier);
        if (found == children.end()) return std::nullopt;
        children.erase(found);
        return children;
    });
    if (changed) root_ = std::move(changed);
}

void MenuBuilder::insertChildMenuAtStartOfMenuForIdentifier(std::shared_ptr<const Menu> child,
                                                            const MenuIdentifier& parent) {
    dispatch::requireMainThread("-[UIMenuBuilder insertChildMenu:atStartOfMenuForIdentifier:]");
    auto changed = rewrite(*root_, [&](const Menu& menu) -> std::optional<MenuChildren> {
        // The parent is matched on the menu itself, root included; `child` goes in front of that
        // menu's existing children.
        if (menu.identifier() != parent) return std::nullopt;
        MenuChildren children = menu.children();
        children.insert(children.begin(), child);
        return children;
    });
    if (changed) root_ = std::move(changed);
}

void MenuBuilder::insertSiblingMenuAfterMenuForIdentifier(std::shared_ptr<const Menu> sibling,
                                                          const MenuIdentifier& before) {
    dispatch::requireMainThread("-[UIMenuBuilder insertSiblingMenu:afterMenuForIdentifier:]");
    auto changed = rewrite(*root_, [&](const Menu& menu) -> std::optional<MenuChildren> {
        MenuChildren children = menu.children();
        const auto found = find(children, before);
        if (found == children.end()) return std::nullopt;
        // Inserted right after the first sibling carrying `before`; when that sibling is last,
        // `sibling` becomes the new last child.
        children.insert(std::next(found), sibling);
        return children;
    });
    if (changed) root_ = std::move(changed);
}

} // namespace platform::uikit
