/*
 * Native module handle for the JavaScript side: each call checks it runs on the JavaScript thread,
 * then locks the weak record and fails with JsError once the context is gone. callSync finds a
 * function by name, checks the argument count and turns native failures into JsError; listener
 * calls pass through to the module's events.
 */
#include "platform/modules/JsModule.h"

#include "platform/foundation/Error.h"
#include "platform/host/Arguments.h"
#include "platform/host/JavaScriptThread.h"
#include "platform/host/JsError.h"
#include "platform/modules/ModuleRecord.h"

#include <algorithm>
#include <exception>

namespace platform::modules {
JsModule::JsModule(std::string name, std::weak_ptr<const detail::ModuleRecord> record)
    : name_(std::move(name)), record_(std::move(record)) {}

std::shared_ptr<const detail::ModuleRecord> JsModule::lockRecord(std::string_view operation) const {
    // The thread check names the call, for example "Storage.get()", before the record is locked.
    host::JavaScriptThread::requireCurrent(name_ + "." + std::string(operation) + "()");
    return record_.lock();
}

host::JsValue JsModule::callSync(std::string_view functionName, std::vector<host::JsValue> arguments) const {
    const auto record = lockRecord(functionName);
    if (!record) throw host::JsError("native module '" + name_ + "' is no longer available");
    const auto function = std::find_if(record->functions.begin(), record->functions.end(),
                                       [&](const SyncFunction& candidate) { return candidate.name == functionName; });
    if (function == record->functions.end())
        throw host::JsError("native module '" + name_ + "' has no function '" + std::string(functionName) + "'");

    const std::string caller = name_ + "." + function->name;
    // Both bounds are inclusive: with minimum 1 and maximum 2, one or two arguments pass while
    // zero or three throw.
    if (arguments.size() < function->minimumArguments || arguments.size() > function->maximumArguments)
        throw host::JsError(
            caller + ": " +
            host::countRefusal(function->minimumArguments, function->maximumArguments, arguments.size()));
    try {
        return function->invoke(caller, arguments);
    } catch (const host::JsError&) {
        throw;
    } catch (const foundation::Error& error) {
        throw host::JsError(caller + ": " + error.description());
    } catch (const std::exception& error) {
        // Exceptions of other types propagate unchanged.
        throw host::JsError(caller + ": " + error.what());
    }
}

Subscription JsModule::addListener(std::string eventName,
                                   std::function<void(const host::JsValue& body)> listener) const {
    const auto record = lockRecord("addListener");
    if (!record) throw host::JsError("native module '" + name_ + "' is no longer available");
    return record->events->addListener(std::move(eventName), std::move(listener));
}

void JsModule::removeListener(Subscription& subscription) const {
    host::JavaScriptThread::requireCurrent(name_ + ".removeListener()");
    // Needs no record, so removing still works after the context is gone.
    subscription.remove();
}

void JsModule::removeAllListeners(std::string eventName) const {
    // With the context gone this does nothing rather than throw, unlike addListener.
    if (const auto record = lockRecord("removeAllListeners")) record->events->removeAllListeners(eventName);
}

} // namespace platform::modules
