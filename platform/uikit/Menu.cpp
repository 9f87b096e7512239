#include "platform/uikit/Menu.h"

namespace platform::uikit {

Menu::Menu(MenuDescription description)
    : MenuElement(std::move(description.title), std::move(description.image)),
      identifier_(std::move(description.identifier)), options_(description.options),
      children_(std::move(description.children)) {}

std::shared_ptr<const Menu> Menu::make(MenuDescription description) {
    return std::make_shared<const Menu>(std::move(description));
}

std::shared_ptr<const Menu> Menu::menuByReplacingChildren(MenuChildren children) const {
    return make({.title = title(),
                 .image = image(),
                 .identifier = identifier_,
                 .options = options_,
                 .children = std::move(children)});
}

} // namespace platform::uikit
