#pragma once

// Application main. It adopts the calling thread as the main thread, makes the application
// delegate from its class name, runs launch, builds the main menu, connects the window scene
// that the main bundle's Info.plist describes (its delegate made from the class name given
// there), and runs the main run loop. There is no display: the application runs headless until
// its standard input closes, then answers 0. What cannot start (an unknown delegate class, a
// missing scene configuration) is a fatal error.

#include "platform/foundation/Value.h"
#include "platform/uikit/SceneSession.h"
#include "platform/uikit/WindowScene.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::uikit {

int UIApplicationMain(int argc, char* argv[], std::optional<std::string> principalClassName,
                      std::optional<std::string> delegateClassName);

/// Everything application main does before its run loop, on the calling (main) thread. Answers
/// the connected window scene; what keeps it from connecting one is a fatal error.
std::shared_ptr<WindowScene> launchApplication(const std::optional<std::string>& delegateClassName);

/// The window scene configuration of the application role in an Info.plist.
std::optional<SceneConfiguration> windowSceneConfiguration(const foundation::Dictionary& infoDictionary);

/// One line describing a window scene's shape, e.g. "window: title hidden, no toolbar, minimum
/// size 800 x 600".
std::string describeWindowScene(const WindowScene& scene);

} // namespace platform::uikit
