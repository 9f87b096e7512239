#pragma once

// The user at the main menu: a key press matched against the menu's key commands, or a menu item
// chosen by its path of titles ({"File", "New Chat"}). Inline groups show their items in place,
// so their own titles are not part of a path. The command found sends its action, with itself
// as sender, to the first responder on the chain that implements it. A disabled command does
// nothing. Main thread.

#include "platform/uikit/Menu.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::uikit {

struct KeyPress {
    std::string input;
    KeyModifierFlags modifierFlags = KeyModifierFlags::None;
};

/// The first key command in menu order that the press matches (same input and modifier flags).
std::shared_ptr<const KeyCommand> keyCommandForPress(const Menu& root, const KeyPress& press);

/// The element at the end of `titles`, each title naming an element of the menu before it.
std::shared_ptr<const MenuElement> menuElementAtPath(const Menu& root, const std::vector<std::string>& titles);

/// The elements a menu shows at its own level: its children, with inline groups opened in place.
std::vector<std::shared_ptr<const MenuElement>> shownElements(const Menu& menu);

/// Presses a key at the application's main menu. Answers whether a responder took the action.
bool pressKey(const KeyPress& press);

/// Chooses a command of the application's main menu. Answers whether a responder took the action.
bool chooseMenuItem(const std::vector<std::string>& titles);

} // namespace platform::uikit
