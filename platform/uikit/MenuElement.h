#pragma once

// The items of menus: commands and key commands, with every attribute UIKit gives them. Menu
// elements are immutable once made and shared between menus; a command names its action by
// selector, which UIKit sends down the responder chain when the command is chosen or its key
// pressed. Main-thread objects, as on the platform, though immutable: making one and reading it
// check the thread; letting one go does not, since that touches nothing else.

#include "platform/foundation/Value.h"
#include "platform/uikit/OptionSet.h"
#include "platform/uikit/Runtime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::uikit {

/// An image known by name.
struct Image {
    std::string name;
    bool operator==(const Image& other) const = default;
};

enum class MenuElementAttributes : unsigned { None = 0, Disabled = 1, Destructive = 2, Hidden = 4 };
template <>
struct IsOptionSet<MenuElementAttributes> : std::true_type {};

enum class MenuElementState : int { Off = 0, On = 1, Mixed = 2 };

enum class KeyModifierFlags : std::uint32_t {
    None = 0,
    AlphaShift = 1u << 16,
    Shift = 1u << 17,
    Control = 1u << 18,
    Alternate = 1u << 19,
    Command = 1u << 20,
    NumericPad = 1u << 21,
};
template <>
struct IsOptionSet<KeyModifierFlags> : std::true_type {};

/// The command a command turns into while the given modifier keys are held.
struct CommandAlternate {
    std::string title{};
    std::string action{};
    KeyModifierFlags modifierFlags = KeyModifierFlags::None;
    bool operator==(const CommandAlternate& other) const = default;
};

class MenuElement : public Object {
public:
    const std::string& title() const;
    const std::optional<Image>& image() const;

protected:
    /// Checks the thread, naming the platform's `initialiser` for the element being made.
    MenuElement(std::string_view initialiser, std::string title, std::optional<Image> image);

private:
    std::string title_;
    std::optional<Image> image_;
};

struct CommandDescription {
    std::string title{};
    std::optional<Image> image{};
    std::string action{};
    std::optional<foundation::Value> propertyList{};
    std::vector<CommandAlternate> alternates{};
    std::optional<std::string> discoverabilityTitle{};
    MenuElementAttributes attributes = MenuElementAttributes::None;
    MenuElementState state = MenuElementState::Off;
};

/// Every attribute of a key command, in the order UIKit takes them.
struct KeyCommandDescription {
    std::string title{};
    std::optional<Image> image{};
    std::string action{};
    std::string input{};
    KeyModifierFlags modifierFlags = KeyModifierFlags::None;
    std::optional<foundation::Value> propertyList{};
    std::vector<CommandAlternate> alternates{};
    std::optional<std::string> discoverabilityTitle{};
    MenuElementAttributes attributes = MenuElementAttributes::None;
    MenuElementState state = MenuElementState::Off;
};

class Command : public MenuElement {
public:
    explicit Command(CommandDescription description);

    /// The selector of the action, e.g. "copy:".
    const std::string& action() const;
    const std::optional<foundation::Value>& propertyList() const;
    const std::vector<CommandAlternate>& alternates() const;
    const std::optional<std::string>& discoverabilityTitle() const;
    MenuElementAttributes attributes() const;
    MenuElementState state() const;

protected:
    Command(std::string_view initialiser, CommandDescription description);

private:
    std::string action_;
    std::optional<foundation::Value> propertyList_;
    std::vector<CommandAlternate> alternates_;
    std::optional<std::string> discoverabilityTitle_;
    MenuElementAttributes attributes_;
    MenuElementState state_;
};

class KeyCommand : public Command {
public:
    explicit KeyCommand(KeyCommandDescription description);

    /// The key: a character, or a control character such as "\r" for Return.
    const std::string& input() const;
    KeyModifierFlags modifierFlags() const;

private:
    std::string input_;
    KeyModifierFlags modifierFlags_;
};

} // namespace platform::uikit
