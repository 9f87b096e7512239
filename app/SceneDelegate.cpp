/*
 * Registers the class under the name the scene configuration uses; on connect, the base sets up
 * first, then a window scene loses its title text and toolbar and gets a minimum size.
 */
#include "app/SceneDelegate.h"

#include "platform/uikit/Runtime.h"
#include "platform/uikit/WindowScene.h"

namespace marbletoft::app {

namespace {
// The scene configuration names the class by exactly this text.
const platform::uikit::RegisteredClass sceneDelegateClass =
    platform::uikit::ClassRegistry::registerClass<SceneDelegate>("SceneDelegate");

// The smallest window, in points: 800 wide, 600 high.
constexpr platform::uikit::Size minimumWindowSize{.width = 800.0, .height = 600.0};
} // namespace

void SceneDelegate::sceneWillConnectToSession(const std::shared_ptr<platform::uikit::Scene>& scene,
                                              const std::shared_ptr<platform::uikit::SceneSession>& session,
                                              const platform::uikit::SceneConnectionOptions& options) {
    SceneDelegateBase::sceneWillConnectToSession(scene, session, options);

    const auto windowScene = std::dynamic_pointer_cast<platform::uikit::WindowScene>(scene);
    // A scene that is not a window scene keeps only what the base did.
    if (!windowScene) return;
    if (const auto titlebar = windowScene->titlebar()) {
        titlebar->setTitleVisibility(platform::uikit::TitlebarTitleVisibility::Hidden);
        // Setting a null toolbar leaves the titlebar with none.
        titlebar->setToolbar(nullptr);
    }
    // Skipped when the scene offers no size restrictions; the titlebar changes still stand.
    if (const auto sizeRestrictions = windowScene->sizeRestrictions())
        sizeRestrictions->setMinimumSize(minimumWindowSize);
}

} // namespace marbletoft::app
