// The view controller over which the sign-in SDK presents its screens: the top of the presentation
// chain of the focused window in the foreground window scene, with fallbacks.

#include "RururEvidurOvazoz/HybridRururEvidurOvazoz.h"

#include "platform/uikit/Application.h"
#include "platform/uikit/Window.h"
#include "platform/uikit/WindowScene.h"

namespace marbletoft::rurur_evidur_ovazoz {
namespace {

using platform::uikit::Window;
using platform::uikit::WindowScene;
using Windows = std::vector<std::shared_ptr<Window>>;

// Returns the first key window in the list's order, or none when no window in it is key.
std::shared_ptr<Window> firstKeyWindow(const Windows& windows) {
    for (const auto& window : windows)
        if (window->isKeyWindow()) return window;
    return nullptr;
}

// Chooses the first foreground-active scene, else the first scene, then tries in turn that scene's
// key window, a key window among its windows, a key window of any scene, and finally the chosen
// scene's first window.
std::shared_ptr<Window> findWindow(const std::vector<std::shared_ptr<WindowScene>>& scenes) {
    if (scenes.empty()) return nullptr;
    std::shared_ptr<WindowScene> chosen = scenes.front();
    for (const auto& scene : scenes) {
        if (scene->activationState() == platform::uikit::SceneActivationState::ForegroundActive) {
            chosen = scene;
            // Stopping here keeps the first foreground-active scene, so a later active scene never
            // replaces it.
            break;
        }
    }
    if (auto window = chosen->keyWindow()) return window;
    const Windows chosenWindows = chosen->windows();
    if (auto window = firstKeyWindow(chosenWindows)) return window;
    Windows everyWindow;
    for (const auto& scene : scenes) {
        const Windows windows = scene->windows();
        everyWindow.insert(everyWindow.end(), windows.begin(), windows.end());
    }
    if (auto window = firstKeyWindow(everyWindow)) return window;
    // With no key window anywhere, the chosen scene's first window is used even though it is not
    // key.
    return chosenWindows.empty() ? nullptr : chosenWindows.front();
}

} // namespace

std::shared_ptr<platform::uikit::ViewController> HybridRururEvidurOvazoz::findPresentingViewController() {
    std::vector<std::shared_ptr<WindowScene>> windowScenes;
    // Scenes that are not window scenes are dropped before the search.
    for (const auto& scene : platform::uikit::Application::shared().connectedScenes())
        if (auto windowScene = std::dynamic_pointer_cast<WindowScene>(scene)) windowScenes.push_back(windowScene);

    const auto window = findWindow(windowScenes);
    if (!window) return nullptr;
    auto top = window->rootViewController();
    // Presentation alone is followed; container controllers are not looked into.
    while (top) {
        // If the root presents A and A presents B, top becomes A, then B; B presents nothing, so B
        // is returned.
        auto presented = top->presentedViewController();
        if (!presented) break;
        top = std::move(presented);
    }
    // This is none when the window has no root controller.
    return top;
}

} // namespace marbletoft::rurur_evidur_ovazoz
