/*
 * Implements the application object and the default delegate answers. Scene connection, menu
 * building and action sending work on state held here: the connected-scene list, the weakly held
 * key window, and a responder chain that starts at the key window's first responder and ends at
 * the delegate through nextResponder. Every public Application method checks for the main thread
 * before touching that state.
 */
#include "platform/uikit/Application.h"

#include "platform/diagnostics/Report.h"
#include "platform/dispatch/MainThreadChecker.h"
#include "platform/foundation/Bundle.h"
#include "platform/uikit/MenuBuilder.h"
#include "platform/uikit/StandardMainMenu.h"
#include "platform/uikit/Window.h"

namespace platform::uikit {

// By default launching continues and no window is kept: setWindow drops what it is given, so
// window() stays null unless a subclass overrides both.
bool ApplicationDelegate::applicationDidFinishLaunchingWithOptions(Application&, const std::optional<LaunchOptions>&) {
    return true;
}

std::shared_ptr<Window> ApplicationDelegate::window() const { return nullptr; }

void ApplicationDelegate::setWindow(std::shared_ptr<Window>) {}

Application& Application::shared() {
    dispatch::requireMainThread("+[UIApplication sharedApplication]");
    // Never destroyed: the application lives until the process ends.
    static const auto* application = new std::shared_ptr<Application>(new Application);
    return **application;
}

std::shared_ptr<ApplicationDelegate> Application::delegate() const {
    dispatch::requireMainThread("-[UIApplication delegate]");
    return delegate_;
}

void Application::setDelegate(std::shared_ptr<ApplicationDelegate> delegate) {
    dispatch::requireMainThread("-[UIApplication setDelegate:]");
    delegate_ = std::move(delegate);
}

std::vector<std::shared_ptr<Scene>> Application::connectedScenes() const {
    dispatch::requireMainThread("-[UIApplication connectedScenes]");
    return connectedScenes_;
}

void Application::connectScene(const std::shared_ptr<Scene>& scene, const SceneConnectionOptions& options) {
    dispatch::requireMainThread("-[UIApplication connectScene:options:]");
    const std::shared_ptr<SceneSession> session = scene->session();
    // A delegate is made only when the scene has none and its session's configuration names a
    // class; a scene with no session or no class name connects without one.
    if (!scene->delegate() && session && session->configuration().delegateClassName) {
        const std::string& className = *session->configuration().delegateClassName;
        // A null answer from make and an object that is not a SceneDelegate both end in the fatal
        // error below.
        auto delegate = std::dynamic_pointer_cast<SceneDelegate>(ClassRegistry::make(className));
        if (!delegate)
            diagnostics::fatalError("the scene configuration names '" + className +
                                    "', which is no scene delegate class");
        scene->setDelegate(std::move(delegate));
    }
    // Order matters: the scene is listed as connected and inactive before its delegate is told,
    // and becomes active only after the delegate returns, so the delegate already finds it in
    // connectedScenes.
    connectedScenes_.push_back(scene);
    scene->setActivationState(SceneActivationState::ForegroundInactive);
    if (const std::shared_ptr<SceneDelegate> delegate = scene->delegate())
        delegate->sceneWillConnectToSession(scene, session, options);
    scene->setActivationState(SceneActivationState::ForegroundActive);
}

void Application::connectSceneForTesting(std::shared_ptr<Scene> scene) {
    dispatch::requireMainThread("-[UIApplication connectSceneForTesting:]");
    connectedScenes_.push_back(std::move(scene));
}

void Application::disconnectAllScenesForTesting() {
    dispatch::requireMainThread("-[UIApplication disconnectAllScenesForTesting]");
    // The key window is cleared too, so firstResponder falls back to the application itself.
    connectedScenes_.clear();
    keyWindow_.reset();
}

std::shared_ptr<Window> Application::keyWindow() const {
    dispatch::requireMainThread("-[UIApplication keyWindow]");
    return keyWindow_.lock();
}

void Application::buildMainMenu() {
    dispatch::requireMainThread("-[UIApplication buildMainMenu]");
    MenuBuilder builder(MenuSystem::main(), standardMainMenu(name()));
    // Every responder adds to the same builder, which starts from the standard menus, so a
    // responder later on the chain can change what earlier ones added.
    for (std::shared_ptr<Responder> responder = sharedAs<Responder>(); responder;
         responder = responder->nextResponder())
        responder->buildMenuWithBuilder(builder);
    mainMenu_ = builder.root();
}

std::shared_ptr<const Menu> Application::mainMenu() const {
    dispatch::requireMainThread("-[UIApplication mainMenu]");
    // Before the first build, each call makes a fresh standard menu from the current name.
    return mainMenu_ ? mainMenu_ : standardMainMenu(name());
}

bool Application::sendAction(std::string_view selector, const std::shared_ptr<Responder>& target,
                             const Sender& sender) {
    dispatch::requireMainThread("-[UIApplication sendAction:to:from:forEvent:]");
    // With a target, only that target is tried; the chain is not searched even when the target
    // lacks the action.
    const std::shared_ptr<Responder> receiver = target ? target : firstResponder()->targetForAction(selector);
    if (!receiver) return false;
    const Action action = receiver->actionForSelector(selector);
    if (!action) return false;
    action(sender);
    return true;
}

std::shared_ptr<Responder> Application::firstResponder() const {
    // With no key window the search starts at the application, and with a key window but no first
    // responder it starts at the window.
    if (const std::shared_ptr<Window> window = keyWindow()) {
        if (std::shared_ptr<Responder> first = window->firstResponder()) return first;
        return window;
    }
    return sharedAs<Responder>();
}

std::shared_ptr<Responder> Application::nextResponder() const {
    dispatch::requireMainThread("-[UIApplication nextResponder]");
    // A delegate that is not also a Responder ends the chain with null.
    return std::dynamic_pointer_cast<Responder>(delegate_);
}

std::string Application::name() const {
    dispatch::requireMainThread("-[UIApplication name]");
    const foundation::Bundle& bundle = foundation::Bundle::main();
    if (const auto value = bundle.objectForInfoDictionaryKey("CFBundleName")) {
        if (std::optional<std::string> text = value->asText()) return *text;
    }
    // When CFBundleName is missing or not text, the bundle directory's name without its extension
    // is used, so Demo.app gives Demo.
    return bundle.bundlePath().stem().string();
}

} // namespace platform::uikit
