#pragma once

// The native module "MacCommands": while the JavaScript side listens to its event "onCommand",
// each menu-command notification that names one of the four menu commands becomes one event
// {"name": <command>}. The framework calls the observing hooks one at a time, and only they touch
// the registration; the notification block runs on the main queue. Hooks and block hold the module
// weakly, so once it has gone they do nothing; its destruction removes a registration still in
// force, since the notification centre keeps one until it is removed.

#include "platform/foundation/NotificationCenter.h"
#include "platform/modules/Module.h"

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace marbletoft::mac_commands {

class MacCommandsModule : public platform::modules::Module {
public:
    explicit MacCommandsModule(std::weak_ptr<platform::modules::AppContext> appContext);
    ~MacCommandsModule() override;

    platform::modules::ModuleDefinition definition() override;

    /// The menu-command names that are relayed: built once, on first use, from any thread.
    static const std::set<std::string, std::less<>>& allowedCommands();

private:
    static void startObservingCommands(const std::weak_ptr<MacCommandsModule>& weakModule);
    static void stopObservingCommands(const std::weak_ptr<MacCommandsModule>& weakModule);
    static void handleCommandNotification(const platform::foundation::Notification& notification,
                                          std::weak_ptr<MacCommandsModule> weakModule);

    std::shared_ptr<platform::foundation::NotificationObserver> observer;
};

} // namespace marbletoft::mac_commands
