#pragma once

// The one application object. It holds its delegate (made by application main), its connected
// scenes in the order they connected, the key window (weakly) and the main menu as last built.
// Actions without a target start at the key window's first responder and go up the chain:
// views, controllers, the window, its scene, the application, then its delegate when that is a
// responder. Every method belongs to the main thread and checks it.

#include "platform/uikit/ApplicationDelegate.h"
#include "platform/uikit/Menu.h"
#include "platform/uikit/Responder.h"
#include "platform/uikit/Scene.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::uikit {

class Window;

class Application : public Responder {
public:
    static Application& shared();

    std::shared_ptr<ApplicationDelegate> delegate() const;
    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate);

    std::vector<std::shared_ptr<Scene>> connectedScenes() const;

    /// Connects a scene as UIKit does: gives it a delegate made from its configuration's class
    /// name (unless it has one), adds it to the connected scenes, tells the delegate it will
    /// connect, and makes it active. A class name the runtime does not know is a fatal error, which
    /// stops before the scene is connected.
    void connectScene(const std::shared_ptr<Scene>& scene, const SceneConnectionOptions& options);
    /// Adds a scene to the connected scenes, and nothing else.
    void connectSceneForTesting(std::shared_ptr<Scene> scene);
    void disconnectAllScenesForTesting();

    std::shared_ptr<Window> keyWindow() const;

    /// Builds the main menu afresh: the standard menus, then buildMenuWithBuilder() on this
    /// application and each responder after it.
    void buildMainMenu();
    /// The main menu as last built; the standard one before any build.
    std::shared_ptr<const Menu> mainMenu() const;

    /// Sends the action to `target` when given (when it implements it), else to the first
    /// responder on the chain that implements it. Answers whether some responder took it.
    bool sendAction(std::string_view selector, const std::shared_ptr<Responder>& target, const Sender& sender);

    /// The application delegate, when it is a responder.
    std::shared_ptr<Responder> nextResponder() const override;

    /// The application's name, from its bundle.
    std::string name() const;

private:
    Application() = default;
    friend class Window;
    void setKeyWindow(const std::shared_ptr<Window>& window) { keyWindow_ = window; }
    /// Where an action without a target starts.
    std::shared_ptr<Responder> firstResponder() const;

    std::shared_ptr<ApplicationDelegate> delegate_;
    std::vector<std::shared_ptr<Scene>> connectedScenes_;
    std::weak_ptr<Window> keyWindow_;
    std::shared_ptr<const Menu> mainMenu_;
};

} // namespace platform::uikit
