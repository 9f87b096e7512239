/*
 * Ties a window to its scene and to the application-wide key window. makeForScene() is the way in:
 * the scene holds the window strongly, and the window holds the scene weakly. The key window is
 * kept in Application, so isKeyWindow() and makeKeyWindow() ask it rather than keep a flag here.
 */
#include "platform/uikit/Window.h"

#include "platform/dispatch/MainThreadChecker.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/ViewController.h"
#include "platform/uikit/WindowScene.h"

namespace platform::uikit {

std::shared_ptr<Window> Window::makeForScene(const std::shared_ptr<WindowScene>& windowScene) {
    dispatch::requireMainThread("-[UIWindow initWithWindowScene:]");
    auto window = std::make_shared<Window>();
    window->windowScene_ = windowScene;
    // A null scene leaves the window in no scene, and then nextResponder() answers null.
    if (windowScene) windowScene->addWindow(window);
    return window;
}

std::shared_ptr<WindowScene> Window::windowScene() const {
    dispatch::requireMainThread("-[UIWindow windowScene]");
    return windowScene_.lock();
}

bool Window::isKeyWindow() const {
    dispatch::requireMainThread("-[UIWindow isKeyWindow]");
    return Application::shared().keyWindow().get() == this;
}

void Window::makeKeyWindow() {
    dispatch::requireMainThread("-[UIWindow makeKeyWindow]");
    Application::shared().setKeyWindow(sharedAs<Window>());
}

void Window::makeKeyAndVisible() {
    dispatch::requireMainThread("-[UIWindow makeKeyAndVisible]");
    hidden_ = false;
    makeKeyWindow();
}

bool Window::isHidden() const {
    dispatch::requireMainThread("-[UIWindow isHidden]");
    return hidden_;
}

std::shared_ptr<ViewController> Window::rootViewController() const {
    dispatch::requireMainThread("-[UIWindow rootViewController]");
    return rootViewController_;
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
    dispatch::requireMainThread("-[UIWindow setRootViewController:]");
    // The old view is removed only if it was loaded, so a controller whose view was never made
    // does not build one just to lose it. The new controller's view() loads its view if needed and
    // appends it to this window's subviews.
    if (rootViewController_ && rootViewController_->isViewLoaded()) rootViewController_->view()->removeFromSuperview();
    rootViewController_ = std::move(controller);
    if (rootViewController_) addSubview(rootViewController_->view());
}

std::shared_ptr<Responder> Window::firstResponder() const {
    dispatch::requireMainThread("-[UIWindow firstResponder]");
    return firstResponder_.lock();
}

std::shared_ptr<Window> Window::window() const {
    dispatch::requireMainThread("-[UIView window]");
    // This ends View::window()'s walk up the tree: a window is its own window.
    return sharedAs<Window>();
}

std::shared_ptr<Responder> Window::nextResponder() const {
    dispatch::requireMainThread("-[UIWindow nextResponder]");
    return windowScene_.lock();
}

} // namespace platform::uikit
