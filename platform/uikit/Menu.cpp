/*
 * Builds immutable menus from a description and answers their parts, checking the main thread on
 * each read. Title and image are handed to MenuElement together with the factory selector's name.
 * menuByReplacingChildren never edits a menu: it makes a new one from this menu's title, image,
 * identifier and options and the given children, leaving this one unchanged.
 */
#include "platform/uikit/Menu.h"

#include "platform/dispatch/MainThreadChecker.h"

namespace platform::uikit {

Menu::Menu(MenuDescription description)
    : MenuElement("+[UIMenu menuWithTitle:image:identifier:options:children:]", std::move(description.title),
                  std::move(description.image)),
      identifier_(std::move(description.identifier)), options_(description.options),
      children_(std::move(description.children)) {}

std::shared_ptr<const Menu> Menu::make(MenuDescription description) {
    return std::make_shared<const Menu>(std::move(description));
}

const std::optional<MenuIdentifier>& Menu::identifier() const {
    dispatch::requireMainThread("-[UIMenu identifier]");
    return identifier_;
}

MenuOptions Menu::options() const {
    dispatch::requireMainThread("-[UIMenu options]");
    return options_;
}

const MenuChildren& Menu::children() const {
    dispatch::requireMainThread("-[UIMenu children]");
    return children_;
}

std::shared_ptr<const Menu> Menu::menuByReplacingChildren(MenuChildren children) const {
    dispatch::requireMainThread("-[UIMenu menuByReplacingChildren:]");
    return make({.title = title(),
                 .image = image(),
                 .identifier = identifier_,
                 .options = options_,
                 .children = std::move(children)});
}

} // namespace platform::uikit
