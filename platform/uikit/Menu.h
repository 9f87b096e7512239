/*
 * Declares immutable menus. MenuIdentifier names a menu by a string and compares by that string,
 * with fixed identifiers for the standard menus. MenuOptions is a bit set, MenuDescription gathers
 * everything a menu is made from, and Menu keeps it after construction. Children are shared
 * pointers to const elements, so one element can sit in several menus and a changed copy of a menu
 * can reuse its unchanged children. The builder finds menus by identifier and changes them through
 * menuByReplacingChildren.
 */
#pragma once

// A menu: a titled group of menu elements, shown as a submenu or, with the display-inline option,
// in place among its siblings. The system's standard menus carry standard identifiers, by which a
// menu builder finds them. Immutable once made; a builder makes new menus where it changes
// something. Main-thread objects, checked as every menu element is.

#include "platform/uikit/MenuElement.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::uikit {

class MenuIdentifier {
public:
    // Two identifiers are equal only when their strings match exactly; nothing checks that a
    // string is one of the standard ones.
    explicit MenuIdentifier(std::string value) : value_(std::move(value)) {}
    const std::string& value() const { return value_; }
    bool operator==(const MenuIdentifier& other) const = default;

    static const MenuIdentifier Root;
    static const MenuIdentifier Application;
    static const MenuIdentifier About;
    static const MenuIdentifier Services;
    static const MenuIdentifier Hide;
    static const MenuIdentifier Quit;
    static const MenuIdentifier File;
    static const MenuIdentifier Close;
    static const MenuIdentifier Edit;
    static const MenuIdentifier UndoRedo;
    static const MenuIdentifier StandardEdit;
    static const MenuIdentifier Find;
    static const MenuIdentifier Format;
    static const MenuIdentifier Font;
    static const MenuIdentifier View;
    static const MenuIdentifier Fullscreen;
    static const MenuIdentifier Window;
    static const MenuIdentifier MinimizeAndZoom;
    static const MenuIdentifier BringAllToFront;
    static const MenuIdentifier Help;

private:
    std::string value_;
};

// Inline definitions, so every translation unit shares one object for each standard identifier.
inline const MenuIdentifier MenuIdentifier::Root{"com.apple.menu.root"};
inline const MenuIdentifier MenuIdentifier::Application{"com.apple.menu.application"};
inline const MenuIdentifier MenuIdentifier::About{"com.apple.menu.about"};
inline const MenuIdentifier MenuIdentifier::Services{"com.apple.menu.services"};
inline const MenuIdentifier MenuIdentifier::Hide{"com.apple.menu.hide"};
inline const MenuIdentifier MenuIdentifier::Quit{"com.apple.menu.quit"};
inline const MenuIdentifier MenuIdentifier::File{"com.apple.menu.file"};
inline const MenuIdentifier MenuIdentifier::Close{"com.apple.menu.close"};
inline const MenuIdentifier MenuIdentifier::Edit{"com.apple.menu.edit"};
inline const MenuIdentifier MenuIdentifier::UndoRedo{"com.apple.menu.undo-redo"};
inline const MenuIdentifier MenuIdentifier::StandardEdit{"com.apple.menu.standard-edit"};
inline const MenuIdentifier MenuIdentifier::Find{"com.apple.menu.find"};
inline const MenuIdentifier MenuIdentifier::Format{"com.apple.menu.format"};
inline const MenuIdentifier MenuIdentifier::Font{"com.apple.menu.font"};
inline const MenuIdentifier MenuIdentifier::View{"com.apple.menu.view"};
inline const MenuIdentifier MenuIdentifier::Fullscreen{"com.apple.menu.fullscreen"};
inline const MenuIdentifier MenuIdentifier::Window{"com.apple.menu.window"};
inline const MenuIdentifier MenuIdentifier::MinimizeAndZoom{"com.apple.menu.minimize-and-zoom"};
inline const MenuIdentifier MenuIdentifier::BringAllToFront{"com.apple.menu.bring-all-to-front"};
inline const MenuIdentifier MenuIdentifier::Help{"com.apple.menu.help"};

// Each option is a separate bit and the type is marked as an option set below, so options combine
// bitwise; None is the empty set.
enum class MenuOptions : unsigned {
    None = 0,
    DisplayInline = 1,
    Destructive = 2,
    SingleSelection = 32,
    DisplayAsPalette = 128
};
template <>
struct IsOptionSet<MenuOptions> : std::true_type {};

using MenuChildren = std::vector<std::shared_ptr<const MenuElement>>;

// Input for Menu::make. Every field has a default, so a description naming only a title makes a
// menu with no image, no identifier, no options and no children.
struct MenuDescription {
    std::string title{};
    std::optional<Image> image{};
    /// None for a menu without an identifier of its own.
    std::optional<MenuIdentifier> identifier{};
    MenuOptions options = MenuOptions::None;
    MenuChildren children{};
};

// A menu element that also has children; Menu::make answers it as a shared const object, which is
// how builders and children lists hold it.
class Menu : public MenuElement {
public:
    explicit Menu(MenuDescription description);
    static std::shared_ptr<const Menu> make(MenuDescription description);

    const std::optional<MenuIdentifier>& identifier() const;
    MenuOptions options() const;
    const MenuChildren& children() const;

    /// The same menu with other children.
    std::shared_ptr<const Menu> menuByReplacingChildren(MenuChildren children) const;

private:
    std::optional<MenuIdentifier> identifier_;
    MenuOptions options_;
    MenuChildren children_;
};

} // namespace platform::uikit
