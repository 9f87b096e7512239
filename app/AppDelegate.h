#pragma once

// The application delegate. At launch it makes the JavaScript host's factory with its delegate
// and keeps both for the life of the process; it makes no window and starts nothing. It answers
// the framework's scene set-up with the window, the factory and the root module "main". It also
// builds the Mac menu bar commands and posts each chosen command as a menu-command notification
// (AppDelegateMenuCommands.cpp). UIKit calls it on the main thread.

#include "platform/host/HostFactory.h"
#include "platform/modules/AppDelegateBase.h"
#include "platform/modules/HostFactoryDelegate.h"
#include "platform/modules/HostFactoryProvider.h"
#include "platform/uikit/MenuBuilder.h"
#include "platform/uikit/Window.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace marbletoft::app {

class AppDelegate : public platform::modules::AppDelegateBase, public platform::modules::HostFactoryProvider {
public:
    bool applicationDidFinishLaunchingWithOptions(
        platform::uikit::Application& application,
        const std::optional<platform::uikit::LaunchOptions>& launchOptions) override;

    std::shared_ptr<platform::uikit::Window> window() const override { return window_; }
    void setWindow(std::shared_ptr<platform::uikit::Window> window) override { window_ = std::move(window); }
    std::shared_ptr<platform::host::HostFactory> factory() const override { return reactNativeFactory_; }
    std::string rootModuleName() const override { return "main"; }

    std::shared_ptr<platform::modules::HostFactoryDelegate> reactNativeDelegate() const { return reactNativeDelegate_; }
    std::shared_ptr<platform::host::HostFactory> reactNativeFactory() const { return reactNativeFactory_; }

    void buildMenuWithBuilder(platform::uikit::MenuBuilder& builder) override;
    platform::uikit::Action actionForSelector(std::string_view selector) override;

    /// The menu commands' actions. Each ignores its sender and posts its command.
    void macCommandNewChat(const platform::uikit::Sender& sender);
    void macCommandFind(const platform::uikit::Sender& sender);
    void macCommandSettings(const platform::uikit::Sender& sender);
    void macCommandSend(const platform::uikit::Sender& sender);

private:
    std::shared_ptr<platform::uikit::Window> window_;
    std::shared_ptr<platform::modules::HostFactoryDelegate> reactNativeDelegate_;
    std::shared_ptr<platform::host::HostFactory> reactNativeFactory_;
};

} // namespace marbletoft::app
