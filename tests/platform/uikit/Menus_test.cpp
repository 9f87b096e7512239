/*
 * Menu trees are immutable values here. A `MenuBuilder` edits them by identifier by producing a
 * new root, while sharing every subtree it did not touch. Free functions then look up commands by
 * exact key press or by a path of titles, and inline groups are walked through transparently. The
 * application asks its delegate to build the main menu once, and sends a chosen enabled command to
 * the responder that takes its action, with the command element as sender.
 */
#include "platform/uikit/MenuBuilder.h"
#include "platform/uikit/MenuInput.h"
#include "platform/uikit/StandardMainMenu.h"
#include "tests/platform/uikit/UIKitTesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace platform::uikit;

namespace {

// The defaults are the Command modifier and no attributes, so a plain `key(...)` is a Command
// shortcut that is enabled.
std::shared_ptr<const KeyCommand> key(std::string title, std::string action, std::string input,
                                      KeyModifierFlags flags = KeyModifierFlags::Command,
                                      MenuElementAttributes attributes = MenuElementAttributes::None) {
    return std::make_shared<const KeyCommand>(KeyCommandDescription{.title = std::move(title),
                                                                    .action = std::move(action),
                                                                    .input = std::move(input),
                                                                    .modifierFlags = flags,
                                                                    .attributes = attributes});
}

// A `nullopt` identifier gives a menu with no identifier, which the builder cannot find. The
// inserted `extra` and the delegate's Tools menu are made this way.
std::shared_ptr<const Menu> menu(std::string title, std::optional<std::string> identifier, MenuChildren children,
                                 MenuOptions options = MenuOptions::None) {
    std::optional<MenuIdentifier> id;
    if (identifier) id = MenuIdentifier(*identifier);
    return Menu::make(
        {.title = std::move(title), .identifier = id, .options = options, .children = std::move(children)});
}

/// A menu tree as text: titles, with submenus' children in brackets.
std::string render(const MenuElement& element) {
    // A command yields only its title. A menu always adds brackets, even when empty, so `C[]`
    // tells an empty menu from a command titled C. `sampleTree()` renders as
    // `root[A[a1,B[b1]],C[]]`.
    std::string out = element.title();
    if (const auto* asMenu = dynamic_cast<const Menu*>(&element)) {
        out += "[";
        for (std::size_t i = 0; i < asMenu->children().size(); ++i)
            out += (i ? "," : "") + render(*asMenu->children()[i]);
        out += "]";
    }
    return out;
}

/// root[A[a1,B[b1]],C[]]
std::shared_ptr<const Menu> sampleTree() {
    // Each menu's identifier is its title in lower case, so `MenuIdentifier("b")` names menu B.
    // The commands carry no identifier.
    return menu("root", "root",
                {menu("A", "a", {key("a1", "a1:", "1"), menu("B", "b", {key("b1", "b1:", "2")})}), menu("C", "c", {})});
}

} // namespace

TEST(MenuBuilder, ChangesMenusByIdentifierAndKeepsEverythingElse) {
    // `extra` has no identifier and no children, so wherever it lands it renders as `X[]`.
    const auto extra = menu("X", std::nullopt, {});
    const struct {
        const char* name;
        std::function<void(MenuBuilder&)> operation;
        std::string expected;
    } cases[] = {
        {"remove a nested menu", [](MenuBuilder& b) { b.removeMenuForIdentifier(MenuIdentifier("b")); },
         "root[A[a1],C[]]"},
        {"remove a top-level menu", [](MenuBuilder& b) { b.removeMenuForIdentifier(MenuIdentifier("a")); },
         "root[C[]]"},
        {"insert a child at the start",
         [&](MenuBuilder& b) { b.insertChildMenuAtStartOfMenuForIdentifier(extra, MenuIdentifier("b")); },
         "root[A[a1,B[X[],b1]],C[]]"},
        {"insert a child into an empty menu",
         [&](MenuBuilder& b) { b.insertChildMenuAtStartOfMenuForIdentifier(extra, MenuIdentifier("c")); },
         "root[A[a1,B[b1]],C[X[]]]"},
        {"insert a sibling after a nested menu",
         [&](MenuBuilder& b) { b.insertSiblingMenuAfterMenuForIdentifier(extra, MenuIdentifier("b")); },
         "root[A[a1,B[b1],X[]],C[]]"},
        {"insert a sibling after the last menu",
         [&](MenuBuilder& b) { b.insertSiblingMenuAfterMenuForIdentifier(extra, MenuIdentifier("c")); },
         "root[A[a1,B[b1]],C[],X[]]"},
        {"remove an unknown identifier", [](MenuBuilder& b) { b.removeMenuForIdentifier(MenuIdentifier("z")); },
         "root[A[a1,B[b1]],C[]]"},
        {"insert relative to an unknown identifier",
         [&](MenuBuilder& b) {
             // Both inserts name an unknown identifier. The expected text is the untouched tree:
             // no element is added anywhere, and nothing fails.
             b.insertChildMenuAtStartOfMenuForIdentifier(extra, MenuIdentifier("z"));
             b.insertSiblingMenuAfterMenuForIdentifier(extra, MenuIdentifier("z"));
         },
         "root[A[a1,B[b1]],C[]]"},
    };
    for (const auto& c : cases) {
        // A new tree is built per case, so edits from one case cannot carry into the next.
        const auto original = sampleTree();
        MenuBuilder builder(MenuSystem::main(), original);
        c.operation(builder);
        EXPECT_EQ(render(*builder.root()), c.expected) << c.name;
        // The original still renders unchanged after the edit. This proves the builder built new
        // menus instead of altering the ones it was given.
        EXPECT_EQ(render(*original), "root[A[a1,B[b1]],C[]]") << c.name << ": menus are immutable";
    }
}

TEST(MenuBuilder, KeepsTheMenusItDidNotChangeAsTheyWere) {
    const auto original = sampleTree();
    MenuBuilder builder(MenuSystem::main(), original);
    builder.removeMenuForIdentifier(MenuIdentifier("b"));
    // Removing B rebuilds A, but C at index 1 keeps its identity: untouched subtrees are shared,
    // not copied.
    EXPECT_EQ(builder.root()->children()[1], original->children()[1]) << "C is the same object";
    EXPECT_EQ(builder.menuForIdentifier(MenuIdentifier("c")), original->children()[1]);
    EXPECT_FALSE(builder.menuForIdentifier(MenuIdentifier("b")));

    // The context system works the same as the main one. When no identifier matches, the builder
    // hands back the very root it was given.
    MenuBuilder untouched(MenuSystem::context(), original);
    untouched.removeMenuForIdentifier(MenuIdentifier("unknown"));
    EXPECT_EQ(untouched.root(), original);
}

// Menu systems compare by pointer. `main()` returns the same object on each call, and a freshly
// made system equals neither shared one.
TEST(MenuSystem, IsToldApartByIdentity) {
    EXPECT_EQ(MenuSystem::main(), MenuSystem::main());
    EXPECT_NE(MenuSystem::main(), MenuSystem::context());
    EXPECT_NE(std::make_shared<MenuSystem>(), MenuSystem::main());
}

TEST(StandardMainMenu, HasTheMacsMenusUnderTheirStandardIdentifiers) {
    // The name passed in becomes the title of the first top-level menu and part of its About
    // item's title, as the last check shows.
    const auto root = standardMainMenu("Marbletoft");
    std::vector<std::string> titles;
    for (const auto& child : root->children()) titles.push_back(child->title());
    EXPECT_EQ(titles, (std::vector<std::string>{"Marbletoft", "File", "Edit", "Format", "View", "Window", "Help"}));

    const MenuBuilder builder(MenuSystem::main(), root);
    // Each standard identifier must be found somewhere in the tree, not only among the top-level
    // menus; Find, for instance, sits inside Edit.
    for (const MenuIdentifier& identifier : {MenuIdentifier::Root,
                                             MenuIdentifier::Application,
                                             MenuIdentifier::About,
                                             MenuIdentifier::Services,
                                             MenuIdentifier::Hide,
                                             MenuIdentifier::Quit,
                                             MenuIdentifier::File,
                                             MenuIdentifier::Close,
                                             MenuIdentifier::Edit,
                                             MenuIdentifier::UndoRedo,
                                             MenuIdentifier::StandardEdit,
                                             MenuIdentifier::Find,
                                             MenuIdentifier::Format,
                                             MenuIdentifier::Font,
                                             MenuIdentifier::View,
                                             MenuIdentifier::Fullscreen,
                                             MenuIdentifier::Window,
                                             MenuIdentifier::MinimizeAndZoom,
                                             MenuIdentifier::BringAllToFront,
                                             MenuIdentifier::Help})
        EXPECT_TRUE(builder.menuForIdentifier(identifier)) << identifier.value();

    const auto find = builder.menuForIdentifier(MenuIdentifier::Find);
    EXPECT_EQ(menuElementAtPath(*root, {"Edit", "Find"}), find) << "a submenu of Edit";
    // Command-f finds the item whose title is "Find…", ending in an ellipsis character rather than
    // three dots.
    EXPECT_EQ(keyCommandForPress(*root, {"f", KeyModifierFlags::Command})->title(), "Find…");
    EXPECT_EQ(menuElementAtPath(*root, {"Marbletoft", "About Marbletoft"})->title(), "About Marbletoft");
}

// The modifiers must match exactly: Control-Command-z finds nothing, although the undo shortcut's
// Command is part of it. Items inside inline groups are reached as if they were the menu's own
// children.
TEST(MenuInput, MatchesKeysExactlyAndPathsThroughInlineGroups) {
    const auto root = standardMainMenu("App");
    const struct {
        const char* name;
        KeyPress press;
        std::optional<std::string> expectedAction;
    } keys[] = {
        {"command z", {"z", KeyModifierFlags::Command}, "undo:"},
        {"shift command z", {"z", KeyModifierFlags::Shift | KeyModifierFlags::Command}, "redo:"},
        {"z alone", {"z", KeyModifierFlags::None}, std::nullopt},
        {"control command z", {"z", KeyModifierFlags::Control | KeyModifierFlags::Command}, std::nullopt},
        {"unknown key", {"§", KeyModifierFlags::Command}, std::nullopt},
    };
    for (const auto& c : keys) {
        const auto command = keyCommandForPress(*root, c.press);
        // A found command maps to its action and a miss maps to `nullopt`, so a miss and a match
        // are compared in one expression.
        EXPECT_EQ(command ? std::optional(command->action()) : std::nullopt, c.expectedAction) << c.name;
    }

    const struct {
        const char* name;
        std::vector<std::string> path;
        std::optional<std::string> expectedTitle;
    } paths[] = {
        {"an item of an inline group", {"Edit", "Copy"}, "Copy"},
        {"a submenu's item", {"Edit", "Find", "Find Next"}, "Find Next"},
        {"a top-level menu", {"Window"}, "Window"},
        {"an inline group's own title is not on the path", {"Edit", "", "Copy"}, std::nullopt},
        {"an unknown title", {"Edit", "Paste Special"}, std::nullopt},
        {"past a command", {"Edit", "Copy", "More"}, std::nullopt},
        {"empty path", {}, std::nullopt},
    };
    for (const auto& c : paths) {
        const auto element = menuElementAtPath(*root, c.path);
        EXPECT_EQ(element ? std::optional(element->title()) : std::nullopt, c.expectedTitle) << c.name;
    }
}

namespace {

/// An application delegate that adds a menu with an enabled and a disabled command, and takes
/// their actions.
class MenuBuildingDelegate : public uikit_test::RecordingResponder<>, public ApplicationDelegate {
public:
    // The delegate takes both actions, so the disabled command fails only because it is disabled,
    // not because nobody takes `disabled:`.
    MenuBuildingDelegate() : RecordingResponder({"enabled:", "disabled:"}) {}

    void buildMenuWithBuilder(MenuBuilder& builder) override {
        // Recording the system on each build lets the test check that the build ran once, and only
        // for the main menu.
        builtFor.push_back(builder.system());
        // Tools goes in as a top-level sibling right after Edit. Its shortcuts use Control, so
        // they cannot collide with the standard Command shortcuts.
        builder.insertSiblingMenuAfterMenuForIdentifier(
            menu("Tools", std::nullopt,
                 {key("Enabled", "enabled:", "e", KeyModifierFlags::Control),
                  key("Disabled", "disabled:", "d", KeyModifierFlags::Control, MenuElementAttributes::Disabled)}),
            MenuIdentifier::Edit);
    }
    std::vector<std::shared_ptr<MenuSystem>> builtFor;
};

} // namespace

class MainMenuInput : public uikit_test::ApplicationResetFixture {
protected:
    // The delegate must be set before `buildMainMenu()`, or the build would not consult it and
    // Tools would be missing.
    MainMenuInput() {
        application().setDelegate(delegate);
        application().buildMainMenu();
    }
    std::shared_ptr<MenuBuildingDelegate> delegate = std::make_shared<MenuBuildingDelegate>();
};

TEST_F(MainMenuInput, TheApplicationAsksItsDelegateToBuildTheMainMenu) {
    EXPECT_EQ(delegate->builtFor, std::vector{MenuSystem::main()});
    EXPECT_TRUE(menuElementAtPath(*application().mainMenu(), {"Tools", "Enabled"}));
}

TEST_F(MainMenuInput, SendsTheChosenCommandWithItselfAsSenderUnlessItIsDisabled) {
    // `pressKey` and `chooseMenuItem` report whether a command was sent. The key press and the
    // menu choice each send `enabled:` once.
    EXPECT_TRUE(pressKey({"e", KeyModifierFlags::Control}));
    EXPECT_TRUE(chooseMenuItem({"Tools", "Enabled"}));
    EXPECT_FALSE(pressKey({"d", KeyModifierFlags::Control}));
    EXPECT_FALSE(chooseMenuItem({"Tools", "Disabled"}));
    EXPECT_FALSE(chooseMenuItem({"Tools"})) << "a menu is no command";
    // `copy:` is in the standard Edit menu, but no responder here takes it, so the press reports
    // false.
    EXPECT_FALSE(pressKey({"c", KeyModifierFlags::Command})) << "nobody takes copy:";

    // Exactly two receipts, both from the enabled command. The disabled attempts and the press of
    // Command-c added none.
    ASSERT_EQ(delegate->received.size(), 2u);
    const auto command = menuElementAtPath(*application().mainMenu(), {"Tools", "Enabled"});
    for (const auto& received : delegate->received) {
        EXPECT_EQ(received.selector, "enabled:");
        // The sender is the command element itself, the same pointer the path lookup returns from
        // the main menu.
        EXPECT_EQ(received.sender, command);
    }
}
