#pragma once

// The window scene's delegate, made by UIKit from the class name "SceneDelegate" in the
// application's scene configuration. When a scene connects, the framework's base first sets up
// the window and the JavaScript host; then a window scene gets its Mac shape: no title text, no
// toolbar, at least 800 x 600 points. Each of these is done where the scene has what it needs,
// independently of the other. Main thread.

#include "platform/modules/SceneDelegateBase.h"

namespace marbletoft::app {

class SceneDelegate : public platform::modules::SceneDelegateBase {
public:
    void sceneWillConnectToSession(const std::shared_ptr<platform::uikit::Scene>& scene,
                                   const std::shared_ptr<platform::uikit::SceneSession>& session,
                                   const platform::uikit::SceneConnectionOptions& options) override;
};

} // namespace marbletoft::app
