/*
 * Finds what the user meant at the main menu and hands it, or null, to perform(). pressKey()
 * matches key commands by input and flags, and chooseMenuItem() walks titles through
 * shownElements().
 */
#include "platform/uikit/MenuInput.h"

#include "platform/uikit/Application.h"

namespace platform::uikit {
namespace {

bool isDisabled(const Command& command) { return contains(command.attributes(), MenuElementAttributes::Disabled); }

// Answers false for null, which covers no match and a path that ends at a submenu, and for a
// disabled command. Otherwise it answers what sendAction answers, with the command as sender.
bool perform(const std::shared_ptr<const Command>& command) {
    if (!command || isDisabled(*command)) return false;
    return Application::shared().sendAction(command->action(), nullptr, command);
}

} // namespace

// Opens inline groups recursively, so an inline group inside an inline group opens too, while
// other submenus stay as one element. Example: [New, inline{Open, Close}, Quit] gives [New, Open,
// Close, Quit].
std::vector<std::shared_ptr<const MenuElement>> shownElements(const Menu& menu) {
    std::vector<std::shared_ptr<const MenuElement>> shown;
    for (const auto& child : menu.children()) {
        const auto* group = dynamic_cast<const Menu*>(child.get());
        if (group && contains(group->options(), MenuOptions::DisplayInline)) {
            for (auto& element : shownElements(*group)) shown.push_back(std::move(element));
        } else {
            shown.push_back(child);
        }
    }
    return shown;
}

// Searches depth-first, in child order, through every submenu, inline or not. The flags must be
// equal, so Shift-Command does not match a Command-only key. A disabled command still matches here
// and perform() then refuses it.
std::shared_ptr<const KeyCommand> keyCommandForPress(const Menu& root, const KeyPress& press) {
    for (const auto& child : root.children()) {
        if (const auto* menu = dynamic_cast<const Menu*>(child.get())) {
            if (auto found = keyCommandForPress(*menu, press)) return found;
        } else if (auto command = std::dynamic_pointer_cast<const KeyCommand>(child)) {
            if (command->input() == press.input && command->modifierFlags() == press.modifierFlags) return command;
        }
    }
    return nullptr;
}

// An empty path answers null. Where titles repeat, the first shown element wins. Once an element
// that is not a Menu is reached, menu becomes null and any further title fails.
std::shared_ptr<const MenuElement> menuElementAtPath(const Menu& root, const std::vector<std::string>& titles) {
    std::shared_ptr<const MenuElement> current;
    const Menu* menu = &root;
    for (const std::string& title : titles) {
        if (!menu) return nullptr;
        current = nullptr;
        for (const auto& element : shownElements(*menu)) {
            if (element->title() == title) {
                current = element;
                break;
            }
        }
        if (!current) return nullptr;
        menu = dynamic_cast<const Menu*>(current.get());
    }
    return current;
}

// The main menu is dereferenced, so the application must have one.
bool pressKey(const KeyPress& press) { return perform(keyCommandForPress(*Application::shared().mainMenu(), press)); }

bool chooseMenuItem(const std::vector<std::string>& titles) {
    return perform(
        std::dynamic_pointer_cast<const Command>(menuElementAtPath(*Application::shared().mainMenu(), titles)));
}

} // namespace platform::uikit
