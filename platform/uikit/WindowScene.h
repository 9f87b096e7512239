#pragma once

// A window scene: a scene that shows windows. On the Mac it has a title bar and size
// restrictions; each may be absent (a scene on another kind of device has neither), which tests
// choose when making one. It holds its windows; at most one window of the application is key.
// Main-thread objects: each entry checks the thread.

#include "platform/uikit/Scene.h"
#include "platform/uikit/SceneSizeRestrictions.h"
#include "platform/uikit/Titlebar.h"

#include <memory>
#include <vector>

namespace platform::uikit {

class Window;

enum class Presence { Present, Absent };

struct WindowSceneFeatures {
    Presence titlebar = Presence::Present;
    Presence sizeRestrictions = Presence::Present;
};

class WindowScene : public Scene {
public:
    WindowScene(std::shared_ptr<SceneSession> session, WindowSceneFeatures features);
    /// A Mac window scene (or one with the given features) with a session of the application role.
    static std::shared_ptr<WindowScene> make(WindowSceneFeatures features = {});

    /// Null when the scene has no title bar.
    std::shared_ptr<Titlebar> titlebar() const;
    /// Null when the scene has no size restrictions.
    std::shared_ptr<SceneSizeRestrictions> sizeRestrictions() const;

    std::vector<std::shared_ptr<Window>> windows() const;
    /// This scene's window that is the key window, or null.
    std::shared_ptr<Window> keyWindow() const;

private:
    friend class Window;
    void addWindow(std::shared_ptr<Window> window) { windows_.push_back(std::move(window)); }

    std::shared_ptr<Titlebar> titlebar_;
    std::shared_ptr<SceneSizeRestrictions> sizeRestrictions_;
    std::vector<std::shared_ptr<Window>> windows_;
};

} // namespace platform::uikit
