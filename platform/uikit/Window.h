#pragma once

// A window of a window scene. Made for its scene with makeForScene(), which adds it to the
// scene's windows; it knows the scene weakly. It shows its root view controller's view, holds the
// first responder (where actions start), and is hidden until made key and visible. One window of
// the application is the key window at a time. Main-thread objects: each entry checks the thread,
// as every view's does.

#include "platform/uikit/View.h"

#include <memory>

namespace platform::uikit {

class WindowScene;
class ViewController;

class Window : public View {
public:
    static std::shared_ptr<Window> makeForScene(const std::shared_ptr<WindowScene>& windowScene);

    std::shared_ptr<WindowScene> windowScene() const;

    bool isKeyWindow() const;
    /// Becomes the key window; the window that was key stops being it.
    void makeKeyWindow();
    void makeKeyAndVisible();
    bool isHidden() const;

    std::shared_ptr<ViewController> rootViewController() const;
    /// Shows the controller's view in place of the previous root controller's.
    void setRootViewController(std::shared_ptr<ViewController> controller);

    /// The responder where actions start in this window, or null for the window itself.
    std::shared_ptr<Responder> firstResponder() const;

    std::shared_ptr<Window> window() const override;
    /// The window scene.
    std::shared_ptr<Responder> nextResponder() const override;

private:
    friend class View;
    void setFirstResponder(const std::shared_ptr<Responder>& responder) { firstResponder_ = responder; }

    std::weak_ptr<WindowScene> windowScene_;
    std::shared_ptr<ViewController> rootViewController_;
    std::weak_ptr<Responder> firstResponder_;
    bool hidden_ = true;
};

} // namespace platform::uikit
