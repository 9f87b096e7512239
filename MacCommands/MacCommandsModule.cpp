/*
 * Relays menu-command notifications to JavaScript as "onCommand" events, but only while JavaScript
 * observes. definition() gives the framework two hooks: start adds one registration with the
 * default notification centre and keeps its handle in `observer`, and stop removes it and clears
 * the handle. The registration's block runs on the main queue and passes each notification to
 * handleCommandNotification. That function drops anything that is not an allowed text "name", and
 * sends the rest through the module if the module still exists. `observer` is the only state the
 * hooks, the block and the destructor share.
 */
#include "MacCommands/MacCommandsModule.h"

#include "platform/foundation/OperationQueue.h"

namespace marbletoft::mac_commands {

namespace {

using platform::foundation::NotificationCenter;

constexpr const char* menuCommandNotification = "MarbletoftMacCommand";
constexpr const char* commandEvent = "onCommand";

} // namespace

MacCommandsModule::MacCommandsModule(std::weak_ptr<platform::modules::AppContext> appContext)
    : Module(std::move(appContext)) {}

MacCommandsModule::~MacCommandsModule() {
    // Only a registration left in force, started without a matching stop, still needs removing
    // here.
    if (observer) NotificationCenter::defaultCenter().removeObserver(observer);
}

const std::set<std::string, std::less<>>& MacCommandsModule::allowedCommands() {
    // A function-local static is initialised exactly once, even when threads first call together.
    static const std::set<std::string, std::less<>> commands{"new-chat", "find", "settings", "send"};
    return commands;
}

platform::modules::ModuleDefinition MacCommandsModule::definition() {
    return {
        .name = "MacCommands",
        .events = {commandEvent},
        .onStartObserving = [weakModule = weakSelf<MacCommandsModule>()] { startObservingCommands(weakModule); },
        .onStopObserving = [weakModule = weakSelf<MacCommandsModule>()] { stopObservingCommands(weakModule); },
    };
}

void MacCommandsModule::startObservingCommands(const std::weak_ptr<MacCommandsModule>& weakModule) {
    const std::shared_ptr<MacCommandsModule> module = weakModule.lock();
    // A second start while registered returns early, so the first handle is not overwritten and
    // lost beyond removal.
    if (!module || module->observer) return;
    module->observer = NotificationCenter::defaultCenter().addObserverForName(
        menuCommandNotification, nullptr, platform::foundation::OperationQueue::mainQueue(),
        [weakModule =
             std::weak_ptr<MacCommandsModule>(module)](const platform::foundation::Notification& notification) {
            handleCommandNotification(notification, weakModule);
        });
}

void MacCommandsModule::stopObservingCommands(const std::weak_ptr<MacCommandsModule>& weakModule) {
    const std::shared_ptr<MacCommandsModule> module = weakModule.lock();
    if (!module || !module->observer) return;
    NotificationCenter::defaultCenter().removeObserver(module->observer);
    // Clearing the handle lets the guard in startObservingCommands register again on the next
    // start.
    module->observer.reset();
}

// Takes its own copy of the weak reference: the module may go, and the block with it, while this runs.
void MacCommandsModule::handleCommandNotification(const platform::foundation::Notification& notification,
                                                  std::weak_ptr<MacCommandsModule> weakModule) {
    // Each early return drops the notification silently: no userInfo, no "name", a name that is
    // not text, or a name outside the set, such as "quit".
    if (!notification.userInfo) return;
    const platform::foundation::Value* name = notification.userInfo->get("name");
    if (!name) return;
    const std::optional<std::string> command = name->asText();
    if (!command) return;
    if (!allowedCommands().contains(*command)) return;
    // The module is locked only after filtering; if it has gone, nothing is sent.
    const std::shared_ptr<MacCommandsModule> module = weakModule.lock();
    if (!module) return;
    module->sendEvent(commandEvent, {{"name", platform::host::JsValue::string(*command)}});
}

} // namespace marbletoft::mac_commands
