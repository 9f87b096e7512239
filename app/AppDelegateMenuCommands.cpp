// The Mac menu bar half of AppDelegate: the four chat commands added to the main menu, and their
// actions, each posting the menu-command notification with its command's name.

#include "app/AppDelegate.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/MenuSystem.h"

#include <array>
#include <string>

namespace marbletoft::app {

namespace {

using platform::uikit::KeyModifierFlags;
using platform::uikit::MenuIdentifier;
using platform::uikit::MenuOptions;

// Chooses the builder call: AtStartOfMenu puts the new menu first inside relativeTo, AfterMenu
// puts it right after relativeTo as a sibling.
enum class Insertion { AtStartOfMenu, AfterMenu };

/// One menu added to the main menu, holding one key command.
struct MenuAddition {
    // The three inline rows have empty titles; only Send gets a titled menu, "Message", with no
    // inline option.
    const char* menuTitle;
    MenuOptions menuOptions;
    const char* commandTitle;
    const char* input;
    const char* action;
    // The member that actionForSelector binds to this when a selector equals action, so both must
    // name the same command.
    void (AppDelegate::*method)(const platform::uikit::Sender&);
    Insertion insertion;
    // The existing menu that the insertion is relative to.
    const MenuIdentifier& relativeTo;
};

/// In the order they are inserted.
const std::array<MenuAddition, 4>& menuAdditions() {
    // Built once on first call; buildMenuWithBuilder and actionForSelector both walk it, so each
    // command's title, key, selector and method stay paired in one row.
    static const std::array<MenuAddition, 4> additions{{
        {"", MenuOptions::DisplayInline, "New Chat", "n", "macCommandNewChat:", &AppDelegate::macCommandNewChat,
         Insertion::AtStartOfMenu, MenuIdentifier::File},
        {"", MenuOptions::DisplayInline, "Find", "f", "macCommandFind:", &AppDelegate::macCommandFind,
         Insertion::AtStartOfMenu, MenuIdentifier::Edit},
        {"", MenuOptions::DisplayInline, "Settings\u2026", ",", "macCommandSettings:", &AppDelegate::macCommandSettings,
         Insertion::AfterMenu, MenuIdentifier::About},
        {"Message", MenuOptions::None, "Send", "\r", "macCommandSend:", &AppDelegate::macCommandSend,
         Insertion::AfterMenu, MenuIdentifier::Edit},
    }};
    return additions;
}

// Posted with no object and a userInfo of {"name": name}, so observers tell the four commands
// apart only by that text.
void postMacCommand(const std::string& name) {
    platform::foundation::NotificationCenter& center = platform::foundation::NotificationCenter::defaultCenter();
    platform::foundation::Dictionary userInfo{{"name", platform::foundation::Value::text(name)}};
    center.postNotificationName("MarbletoftMacCommand", nullptr, std::move(userInfo));
}

} // namespace

void AppDelegate::buildMenuWithBuilder(platform::uikit::MenuBuilder& builder) {
    AppDelegateBase::buildMenuWithBuilder(builder);
    // Only the main menu system gets the additions; other systems keep just what the base built.
    if (builder.system() != platform::uikit::MenuSystem::main()) return;

    // Removed before the loop, so the new Find command at the start of the Edit menu is the only
    // Find entry that remains.
    builder.removeMenuForIdentifier(MenuIdentifier::Find);
    for (const MenuAddition& addition : menuAdditions()) {
        // Every command uses the Command modifier: "n" becomes Command-N, "," Command-comma and
        // "\r" Command-Return for Send.
        auto command = std::make_shared<const platform::uikit::KeyCommand>(platform::uikit::KeyCommandDescription{
            .title = addition.commandTitle,
            .image = std::nullopt,
            .action = addition.action,
            .input = addition.input,
            .modifierFlags = KeyModifierFlags::Command,
            .propertyList = std::nullopt,
            .alternates = {},
            .discoverabilityTitle = std::nullopt,
            .attributes = platform::uikit::MenuElementAttributes::None,
            .state = platform::uikit::MenuElementState::Off,
        });
        auto menu = platform::uikit::Menu::make({
            .title = addition.menuTitle,
            .image = std::nullopt,
            .identifier = std::nullopt,
            .options = addition.menuOptions,
            .children = {std::move(command)},
        });
        // For example, Settings… lands right after the About menu, and New Chat becomes the first
        // child of File.
        switch (addition.insertion) {
        case Insertion::AtStartOfMenu:
            builder.insertChildMenuAtStartOfMenuForIdentifier(std::move(menu), addition.relativeTo);
            break;
        case Insertion::AfterMenu:
            builder.insertSiblingMenuAfterMenuForIdentifier(std::move(menu), addition.relativeTo);
            break;
        }
    }
}

// Compares the selector with each row's action text; a match returns a closure that calls that
// row's method on this, and any other selector goes to the base.
platform::uikit::Action AppDelegate::actionForSelector(std::string_view selector) {
    for (const MenuAddition& addition : menuAdditions()) {
        if (selector == addition.action)
            return [this, method = addition.method](const platform::uikit::Sender& sender) { (this->*method)(sender); };
    }
    return AppDelegateBase::actionForSelector(selector);
}

// Each action ignores its sender and posts one fixed name.
void AppDelegate::macCommandNewChat(const platform::uikit::Sender&) { postMacCommand("new-chat"); }

void AppDelegate::macCommandFind(const platform::uikit::Sender&) { postMacCommand("find"); }

void AppDelegate::macCommandSettings(const platform::uikit::Sender&) { postMacCommand("settings"); }

void AppDelegate::macCommandSend(const platform::uikit::Sender&) { postMacCommand("send"); }

} // namespace marbletoft::app
