#include "platform/uikit/Window.h"

#include "platform/uikit/Application.h"
#include "platform/uikit/ViewController.h"
#include "platform/uikit/WindowScene.h"

namespace platform::uikit {

std::shared_ptr<Window> Window::makeForScene(const std::shared_ptr<WindowScene>& windowScene) {
    auto window = std::make_shared<Window>();
    window->windowScene_ = windowScene;
    if (windowScene) windowScene->addWindow(window);
    return window;
}

bool Window::isKeyWindow() const { return Application::shared().keyWindow().get() == this; }

void Window::makeKeyWindow() { Application::shared().setKeyWindow(sharedAs<Window>()); }

void Window::makeKeyAndVisible() {
    hidden_ = false;
    makeKeyWindow();
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
    if (rootViewController_ && rootViewController_->isViewLoaded()) rootViewController_->view()->removeFromSuperview();
    rootViewController_ = std::move(controller);
    if (rootViewController_) addSubview(rootViewController_->view());
}

std::shared_ptr<Window> Window::window() const { return sharedAs<Window>(); }

std::shared_ptr<Responder> Window::nextResponder() const { return windowScene_.lock(); }

} // namespace platform::uikit
