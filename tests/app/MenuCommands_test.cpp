/*
 * Tests the app's own menu commands: where they sit in the main menu, the exact attributes of each
 * key command, that a context menu passes through the builder unchanged, and that every command
 * posts one notification. The fixture builds the main menu after the base fixture installs a fresh
 * AppDelegate. It records each "MarbletoftMacCommand" notification into `posted` through an
 * observer registered as a member initializer. Checks call expectOnePost, which clears `posted`
 * after each look, so a case sees only its own post.
 */
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/MenuBuilder.h"
#include "platform/uikit/MenuInput.h"
#include "platform/uikit/ViewController.h"
#include "platform/uikit/Window.h"
#include "tests/app/AppTesting.h"
#include "tests/harness/ApplicationKit.h"

#include <gtest/gtest.h>

#include <functional>

using app_test::connectWindowScene;
using marbletoft::app::AppDelegate;
using platform::foundation::Dictionary;
using platform::foundation::Notification;
using platform::foundation::NotificationCenter;
using platform::foundation::Value;
using platform::uikit::KeyCommand;
using platform::uikit::KeyModifierFlags;
using platform::uikit::KeyPress;
using platform::uikit::Menu;
using platform::uikit::MenuIdentifier;
using platform::uikit::MenuOptions;

namespace {

// Eight ASCII letters plus the three UTF-8 bytes make 11 bytes, which
// CarryExactlyTheDescribedAttributes checks so an edited literal is caught.
const std::string settingsTitle = "Settings\xE2\x80\xA6"; // ends in U+2026, one character

// Answers null when the element is not a Menu, such as a KeyCommand, so callers can test the
// result or skip non-menus.
std::shared_ptr<const Menu> asMenu(const std::shared_ptr<const platform::uikit::MenuElement>& element) {
    return std::dynamic_pointer_cast<const Menu>(element);
}

// Only direct children are listed; a nested inline menu shows as one entry with its own, often
// empty, title.
std::vector<std::string> titlesOf(const Menu& menu) {
    std::vector<std::string> titles;
    for (const auto& child : menu.children()) titles.push_back(child->title());
    return titles;
}

} // namespace

class MenuCommands : public harness::AppDelegateFixture {
protected:
    MenuCommands() { application().buildMainMenu(); }
    // Unregistering keeps the observer's lambda from pushing into a `posted` vector after this
    // fixture is destroyed.
    ~MenuCommands() override { NotificationCenter::defaultCenter().removeObserver(observer); }

    std::shared_ptr<const Menu> mainMenu() const { return application().mainMenu(); }
    std::shared_ptr<const Menu> topLevel(const std::string& title) const {
        // A one-step path, so only a top-level entry is found; null if that entry is missing or is
        // not a menu.
        return asMenu(platform::uikit::menuElementAtPath(*mainMenu(), {title}));
    }

    /// Exactly one menu-command notification was posted since the last look, carrying `name`.
    void expectOnePost(const std::string& name, const std::string& how) {
        // A failing ASSERT returns from this helper only, leaving `posted` uncleared for the
        // caller's next check.
        ASSERT_EQ(posted.size(), 1u) << how;
        EXPECT_EQ(posted[0].name, "MarbletoftMacCommand") << how;
        EXPECT_EQ(posted[0].object, nullptr) << how;
        // The user info must hold exactly one entry, "name", so an extra key also fails.
        EXPECT_EQ(posted[0].userInfo, (Dictionary{{"name", Value::text(name)}})) << how;
        posted.clear();
    }

    /// Each command, from its key and from its menu, posts once with its name.
    void expectEachCommandToPostOnce(const std::string& setting) {
        // The settings path starts at the application's name, because the application menu is
        // titled with it.
        const struct {
            const char* name;
            KeyPress key;
            std::vector<std::string> path;
        } cases[] = {
            {"new-chat", {"n", KeyModifierFlags::Command}, {"File", "New Chat"}},
            {"find", {"f", KeyModifierFlags::Command}, {"Edit", "Find"}},
            {"settings", {",", KeyModifierFlags::Command}, {application().name(), settingsTitle}},
            {"send", {"\r", KeyModifierFlags::Command}, {"Message", "Send"}},
        };
        for (const auto& c : cases) {
            // Drops anything posted before this case, such as during launch, so only the key press
            // is counted.
            posted.clear();
            EXPECT_TRUE(platform::uikit::pressKey(c.key)) << setting << ", key for " << c.name;
            expectOnePost(c.name, setting + ", key for " + c.name);
            EXPECT_TRUE(platform::uikit::chooseMenuItem(c.path)) << setting << ", menu for " << c.name;
            expectOnePost(c.name, setting + ", menu for " + c.name);
        }
    }

    // Declared before `observer`, so the vector exists before the observer that fills it is
    // registered.
    std::vector<Notification> posted;
    std::shared_ptr<platform::foundation::NotificationObserver> observer =
        NotificationCenter::defaultCenter().addObserverForName(
            "MarbletoftMacCommand", nullptr, nullptr,
            [this](const Notification& notification) { posted.push_back(notification); });
};

// The application menu comes first, and the remaining top-level menus follow in a fixed order.
TEST_F(MenuCommands, StandWhereTheyBelongInTheMainMenu) {
    const auto root = mainMenu();
    EXPECT_EQ(titlesOf(*root), (std::vector<std::string>{application().name(), "File", "Edit", "Message", "Format",
                                                         "View", "Window", "Help"}));

    // New Chat sits inside the first child of File, an inline submenu, not directly in File.
    EXPECT_EQ(titlesOf(*asMenu(topLevel("File")->children().front())), std::vector<std::string>{"New Chat"});
    const auto edit = topLevel("Edit");
    EXPECT_EQ(titlesOf(*asMenu(edit->children().front())), std::vector<std::string>{"Find"});
    // Lookup by identifier through a builder, and the scan below, both show that no menu carries
    // the Find identifier.
    EXPECT_FALSE(
        platform::uikit::MenuBuilder(platform::uikit::MenuSystem::main(), root).menuForIdentifier(MenuIdentifier::Find))
        << "the standard Find submenu is gone";
    for (const auto& child : edit->children()) {
        if (const auto menu = asMenu(child)) {
            EXPECT_NE(menu->identifier(), MenuIdentifier::Find);
        }
    }

    // The application menu must hold About at index 0 and the Settings submenu at index 1, so it
    // needs at least two children.
    const auto applicationMenu = asMenu(root->children().front());
    ASSERT_GE(applicationMenu->children().size(), 2u);
    EXPECT_EQ(asMenu(applicationMenu->children()[0])->identifier(), MenuIdentifier::About);
    EXPECT_EQ(titlesOf(*asMenu(applicationMenu->children()[1])), std::vector<std::string>{settingsTitle});
    EXPECT_EQ(titlesOf(*topLevel("Message")), std::vector<std::string>{"Send"});
}

// Each command is wrapped in a menu with no identifier and no image that holds that command alone.
// Three wrappers are untitled inline menus; Send's wrapper is the top-level "Message" menu at root
// index 3, after the application menu, File and Edit.
TEST_F(MenuCommands, CarryExactlyTheDescribedAttributes) {
    const auto root = mainMenu();
    const struct {
        const char* name;
        std::shared_ptr<const Menu> parent;
        std::size_t position;
        const char* menuTitle;
        MenuOptions options;
        std::string title;
        const char* input;
        const char* action;
    } cases[] = {
        {"New Chat", topLevel("File"), 0, "", MenuOptions::DisplayInline, "New Chat", "n", "macCommandNewChat:"},
        {"Find", topLevel("Edit"), 0, "", MenuOptions::DisplayInline, "Find", "f", "macCommandFind:"},
        {"Settings", asMenu(root->children().front()), 1, "", MenuOptions::DisplayInline, settingsTitle, ",",
         "macCommandSettings:"},
        {"Send", root, 3, "Message", MenuOptions::None, "Send", "\r", "macCommandSend:"},
    };
    for (const auto& c : cases) {
        // An ASSERT here ends the whole test, not just this case, so the index below is always in
        // range.
        ASSERT_GT(c.parent->children().size(), c.position) << c.name;
        const auto menu = asMenu(c.parent->children()[c.position]);
        ASSERT_TRUE(menu) << c.name;
        EXPECT_EQ(menu->title(), c.menuTitle) << c.name;
        EXPECT_EQ(menu->options(), c.options) << c.name;
        EXPECT_FALSE(menu->image()) << c.name;
        EXPECT_FALSE(menu->identifier()) << c.name;
        ASSERT_EQ(menu->children().size(), 1u) << c.name;

        const auto command = std::dynamic_pointer_cast<const KeyCommand>(menu->children().front());
        ASSERT_TRUE(command) << c.name;
        EXPECT_EQ(command->title(), c.title) << c.name;
        EXPECT_EQ(command->input(), c.input) << c.name;
        // Compared as a raw value, so any modifier bit beyond the expected one fails the case.
        EXPECT_EQ(platform::uikit::rawValue(command->modifierFlags()), 0x100000u) << c.name;
        EXPECT_EQ(command->action(), c.action) << c.name;
        EXPECT_FALSE(command->image()) << c.name;
        EXPECT_FALSE(command->propertyList()) << c.name;
        EXPECT_TRUE(command->alternates().empty()) << c.name;
        EXPECT_FALSE(command->discoverabilityTitle()) << c.name;
        EXPECT_EQ(command->attributes(), platform::uikit::MenuElementAttributes::None) << c.name;
        EXPECT_EQ(command->state(), platform::uikit::MenuElementState::Off) << c.name;
    }
    EXPECT_EQ(settingsTitle.size(), 11u);
}

// The context menu holds menus under the identifiers the main-menu additions look for, so any edit
// the builder made would show.
TEST_F(MenuCommands, LeaveAContextMenuAsUIKitBuiltIt) {
    // A context menu with menus under the very identifiers the main menu's additions look for.
    auto command = std::make_shared<const KeyCommand>(platform::uikit::KeyCommandDescription{
        .title = "Copy", .action = "copy:", .input = "c", .modifierFlags = KeyModifierFlags::Command});
    const auto contextMenu = Menu::make(
        {.children = {
             Menu::make({.title = "Edit",
                         .identifier = MenuIdentifier::Edit,
                         .children = {command, Menu::make({.title = "Find", .identifier = MenuIdentifier::Find})}}),
             Menu::make({.identifier = MenuIdentifier::About, .options = MenuOptions::DisplayInline}),
             Menu::make({.title = "File", .identifier = MenuIdentifier::File}),
         }});
    platform::uikit::MenuBuilder builder(platform::uikit::MenuSystem::context(), contextMenu);
    appDelegate->buildMenuWithBuilder(builder);
    // Comparing shared pointers checks that the builder still holds the very menu it was given.
    EXPECT_EQ(builder.root(), contextMenu);
}

// Without launch no window or first responder exists, so both keys and menus must reach the
// commands without a responder chain.
TEST_F(MenuCommands, PostOnceEachFromTheirKeysAndTheirMenusWithNoWindow) { expectEachCommandToPostOnce("no window"); }

// After launch a plain View in the key window's root view becomes first responder, so each command
// travels the responder chain from that view.
TEST_F(MenuCommands, PostOnceEachFromTheirKeysAndTheirMenusThroughTheKeyWindowsResponderChain) {
    launch();
    connectWindowScene();
    const auto window = application().keyWindow();
    ASSERT_TRUE(window);
    auto field = std::make_shared<platform::uikit::View>();
    window->rootViewController()->view()->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    expectEachCommandToPostOnce("a text field in the key window first");
}

// The actions are called directly, through member pointers, with a null sender and with a sender
// of an unrelated type. Each must post the same single notification as choosing its menu item.
TEST_F(MenuCommands, ActionsCalledWithoutASenderPostWhatTheirMenuChoicePosts) {
    const struct {
        const char* name;
        void (AppDelegate::*action)(const platform::uikit::Sender&);
    } cases[] = {
        {"new-chat", &AppDelegate::macCommandNewChat},
        {"find", &AppDelegate::macCommandFind},
        {"settings", &AppDelegate::macCommandSettings},
        {"send", &AppDelegate::macCommandSend},
    };
    for (const auto& c : cases) {
        ((*appDelegate).*c.action)(nullptr);
        expectOnePost(c.name, std::string("no sender for ") + c.name);
        ((*appDelegate).*c.action)(std::make_shared<int>(7));
        expectOnePost(c.name, std::string("some other sender for ") + c.name);
    }
}
