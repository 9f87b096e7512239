// The whole path of a menu command: the user presses a key or chooses a menu item, UIKit sends the
// action down the responder chain to the application delegate, which posts the menu-command
// notification; the relay module turns it into an "onCommand" event for the JavaScript listener.

#include "platform/modules/AppContext.h"
#include "platform/uikit/MenuInput.h"
#include "tests/harness/ApplicationKit.h"
#include "tests/harness/ModuleTesting.h"

#include <string>
#include <vector>

using harness::settleModuleQueue;
using platform::modules::AppContext;
using platform::modules::JsModule;
using platform::modules::Subscription;
using platform::uikit::KeyModifierFlags;
using platform::uikit::KeyPress;

namespace {

using Strings = std::vector<std::string>;

// One command of the menu bar, reachable both by its key equivalent and by its menu path; name is
// the value the listener's event must carry.
struct Command {
    const char* name;
    KeyPress key;
    std::vector<std::string> menuPath;
};

// Each test gets a launched application with its main menu built, plus its own module context made
// from the generated module list.
class MenuToJavaScript : public harness::AppDelegateFixture {
protected:
    MenuToJavaScript() {
        launch();
        application().buildMainMenu();
    }
    // Listeners are removed on the JavaScript thread, where they were added, and the module queue
    // is settled before the context is reset; the last settle lets work left on the JavaScript
    // thread finish within this test.
    ~MenuToJavaScript() override {
        harness::onJavaScriptThread([&] { commands.removeAllListeners("onCommand"); });
        settleModuleQueue();
        context.reset();
        harness::settleJavaScriptThread();
    }

    // Each entry pairs a key with the menu path of the same command; the settings item sits under
    // the menu titled with the application's name.
    std::vector<Command> commandsOfTheMenuBar() const {
        return {
            {"new-chat", {"n", KeyModifierFlags::Command}, {"File", "New Chat"}},
            {"find", {"f", KeyModifierFlags::Command}, {"Edit", "Find"}},
            {"settings", {",", KeyModifierFlags::Command}, {application().name(), "Settings\xE2\x80\xA6"}},
            {"send", {"\r", KeyModifierFlags::Command}, {"Message", "Send"}},
        };
    }

    // The listener logs every onCommand event into events under the tag "listener", which is why
    // expected entries start with that word.
    Subscription listen() {
        auto subscription = harness::onJavaScriptThread(
            [&] { return commands.addListener("onCommand", harness::logTo(events, "listener")); });
        settleModuleQueue(); // the start hook has registered the relay
        return subscription;
    }

    /// What the JavaScript side received from one user action.
    template <class Action>
    Strings eventsFrom(Action action) {
        // Clearing first keeps events of earlier actions out of this comparison.
        events.clear();
        // The action answers whether a responder handled it; false means the key or menu path
        // reached nobody, and the event check that follows would then mean little.
        EXPECT_TRUE(action()) << "a responder took the action";
        // Events are delivered on the JavaScript thread, so it is settled before the log is read.
        harness::settleJavaScriptThread();
        EXPECT_EQ(events.misplaced(), 0) << "events reach listeners on the JavaScript thread";
        return events.entries();
    }

    // Members are initialized before the constructor body runs, so the context and the MacCommands
    // module exist before launch().
    std::shared_ptr<AppContext> context = AppContext::make(platform::modules::generatedModuleList());
    JsModule commands = context->jsModule("MacCommands");
    harness::Log events;
};

} // namespace

// For each of the four commands both routes must give exactly one event: Command-n and File > New
// Chat each give listener {"name":"new-chat"}.
TEST_F(MenuToJavaScript, EveryKeyAndMenuChoiceReachesTheListenerAsExactlyOneEvent) {
    Subscription listener = listen();
    for (const Command& command : commandsOfTheMenuBar()) {
        const Strings expected{"listener {\"name\":\"" + std::string(command.name) + "\"}"};
        EXPECT_EQ(eventsFrom([&] { return platform::uikit::pressKey(command.key); }), expected)
            << command.name << " key";
        EXPECT_EQ(eventsFrom([&] { return platform::uikit::chooseMenuItem(command.menuPath); }), expected)
            << command.name << " menu";
    }
}

// The key press must still be taken by a responder in each phase; only the delivery to JavaScript
// changes.
TEST_F(MenuToJavaScript, CommandsReachNobodyWhileNobodyListensAndFlowAgainOnceSomebodyDoes) {
    EXPECT_EQ(eventsFrom([] {
                  return platform::uikit::pressKey({"n", KeyModifierFlags::Command});
              }),
              Strings{})
        << "before any listener";

    Subscription listener = listen();
    // The Subscription is still held here, so this shows that removing the listeners alone stops
    // delivery.
    harness::onJavaScriptThread([&] { commands.removeAllListeners("onCommand"); });
    settleModuleQueue();
    EXPECT_EQ(eventsFrom([] {
                  return platform::uikit::pressKey({"f", KeyModifierFlags::Command});
              }),
              Strings{})
        << "after every listener was removed";

    // A new listener receives only the event of this press, none left over from the two earlier
    // ones.
    Subscription again = listen();
    EXPECT_EQ(eventsFrom([] {
                  return platform::uikit::pressKey({"\r", KeyModifierFlags::Command});
              }),
              Strings{"listener {\"name\":\"send\"}"});
}
