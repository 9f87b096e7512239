/*
 * Starts a headless application. UIApplicationMain claims the calling thread as main.
 * launchApplication then makes and installs the delegate, runs its launch callback, builds the
 * main menu and connects the one window scene read from the main bundle's Info.plist, and the
 * scene is printed as one line. The main run loop runs until a background thread sees standard
 * input end and stops it; main then joins that thread and answers 0. Every failure to start goes
 * through diagnostics::fatalError() rather than a return value.
 */
#include "platform/uikit/ApplicationMain.h"

#include "platform/diagnostics/Report.h"
#include "platform/dispatch/MainRunLoop.h"
#include "platform/dispatch/MainThread.h"
#include "platform/foundation/Bundle.h"
#include "platform/uikit/Application.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <sstream>
#include <thread>

namespace platform::uikit {
namespace {

// None when `key` is absent; otherwise whatever asText() answers for the value, so a missing scene
// name falls back to an empty string further down.
std::optional<std::string> textEntry(const foundation::Dictionary& dictionary, std::string_view key) {
    const foundation::Value* value = dictionary.get(key);
    return value ? value->asText() : std::nullopt;
}

// Takes and answers a pointer so that lookups nest: a null dictionary, a missing key or a value
// that asDictionary() does not answer as a dictionary all yield null, and the next lookup passes
// that null on.
const foundation::Dictionary* dictionaryEntry(const foundation::Dictionary* dictionary, std::string_view key) {
    const foundation::Value* value = dictionary ? dictionary->get(key) : nullptr;
    return value ? value->asDictionary() : nullptr;
}

/// Reads standard input to its end, then stops the main run loop.
std::thread watchStandardInput() {
    return std::thread([] {
        char buffer[512];
        for (;;) {
            const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
            // Data read is thrown away and an interrupted read is retried; only end of input (a
            // count of 0) or another error ends the loop.
            if (count > 0 || (count < 0 && errno == EINTR)) continue;
            break;
        }
        // Runs on the watcher thread, not the main one; this is what ends the run loop that
        // UIApplicationMain is blocked in.
        dispatch::MainRunLoop::shared().stop();
    });
}

// Default stream formatting: 800.0 prints as "800", 0.5 as "0.5", and at most six significant
// digits, so 1234567.0 prints as "1.23457e+06".
std::string formatted(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace

std::optional<SceneConfiguration> windowSceneConfiguration(const foundation::Dictionary& infoDictionary) {
    // Walks UIApplicationSceneManifest, then UISceneConfigurations, then the window-application
    // role's entry; any missing or mistyped level leaves null here, and the function answers none.
    const auto* configurations =
        dictionaryEntry(dictionaryEntry(&infoDictionary, "UIApplicationSceneManifest"), "UISceneConfigurations");
    const foundation::Value* forRole = configurations ? configurations->get(windowApplicationSessionRole) : nullptr;
    const foundation::Array* list = forRole ? forRole->asArray() : nullptr;
    // Only the first configuration for the role is read; an empty list or a first entry that is no
    // dictionary gives none, even when later entries would do.
    if (!list || list->empty() || !list->front().asDictionary()) return std::nullopt;
    const foundation::Dictionary& first = *list->front().asDictionary();
    return SceneConfiguration{.name = textEntry(first, "UISceneConfigurationName").value_or(""),
                              .role = std::string(windowApplicationSessionRole),
                              .delegateClassName = textEntry(first, "UISceneDelegateClassName")};
}

std::shared_ptr<WindowScene> launchApplication(const std::optional<std::string>& delegateClassName) {
    Application& application = Application::shared();
    // With no class name the application keeps whatever delegate it already has, possibly none.
    if (delegateClassName) {
        auto delegate = std::dynamic_pointer_cast<ApplicationDelegate>(ClassRegistry::make(*delegateClassName));
        if (!delegate) diagnostics::fatalError("'" + *delegateClassName + "' is no application delegate class");
        application.setDelegate(std::move(delegate));
    }
    // The delegate is set before launch is reported to it, and the main menu is built only after
    // its launch code has run.
    if (const auto delegate = application.delegate())
        delegate->applicationDidFinishLaunchingWithOptions(application, std::nullopt);
    application.buildMainMenu();

    const std::optional<foundation::Dictionary> info = foundation::Bundle::main().infoDictionary();
    std::optional<SceneConfiguration> configuration = info ? windowSceneConfiguration(*info) : std::nullopt;
    // An absent Info.plist and one without a usable window scene end in the same fatal error.
    if (!configuration)
        diagnostics::fatalError("the application's Info.plist (in " + foundation::Bundle::main().bundlePath().string() +
                                ") describes no window scene");
    auto scene =
        std::make_shared<WindowScene>(std::make_shared<SceneSession>(std::move(*configuration)), WindowSceneFeatures{});
    application.connectScene(scene, {});
    return scene;
}

std::string describeWindowScene(const WindowScene& scene) {
    std::string line = "window:";
    if (const auto titlebar = scene.titlebar()) {
        // Example: a hidden title, no toolbar and no size restrictions build "window: title
        // hidden, no toolbar,", and the trailing comma is dropped below.
        line += titlebar->titleVisibility() == TitlebarTitleVisibility::Hidden ? " title hidden," : " title visible,";
        line += titlebar->toolbar() ? " toolbar," : " no toolbar,";
    }
    if (const auto restrictions = scene.sizeRestrictions()) {
        const Size minimum = restrictions->minimumSize();
        line += " minimum size " + formatted(minimum.width) + " x " + formatted(minimum.height);
    }
    if (line.ends_with(',')) line.pop_back();
    return line;
}

int UIApplicationMain(int, char*[], std::optional<std::string> principalClassName,
                      std::optional<std::string> delegateClassName) {
    // Must come first: every later UIKit call checks that it runs on the main thread.
    dispatch::adoptCurrentThreadAsMain();
    if (principalClassName)
        diagnostics::fatalError("only the default application class is available, not '" + *principalClassName + "'");
    const std::shared_ptr<WindowScene> scene = launchApplication(delegateClassName);
    // Flushed at once, because the run loop below blocks for as long as standard input stays open.
    std::printf("%s\n", describeWindowScene(*scene).c_str());
    std::fflush(stdout);

    std::thread watcher = watchStandardInput();
    dispatch::MainRunLoop::shared().run();
    // The watcher ends only at end of input, so this join waits for that even if the run loop
    // stopped for another reason.
    watcher.join();
    return 0;
}

} // namespace platform::uikit
