/*
 * Builds the module registry once and serves lookups: make creates each module, reads its
 * definition into a record, and the context keeps the records in list order. jsModule hands out
 * handles that hold only weak references to a record, and sendEvent routes a module's events
 * through its own record.
 */
#include "platform/modules/AppContext.h"

#include "platform/host/JsError.h"
#include "platform/modules/ModuleRecord.h"

#include <algorithm>

namespace platform::modules {

AppContext::AppContext() = default;
AppContext::~AppContext() = default;

std::shared_ptr<AppContext> AppContext::make(const ModuleList& moduleClasses) {
    // The constructor is private, so std::make_shared cannot reach it.
    std::shared_ptr<AppContext> context(new AppContext);
    for (const ModuleClass& moduleClass : moduleClasses) {
        auto record = std::make_shared<detail::ModuleRecord>();
        record->className = moduleClass.className;
        // Each module gets the context while it is still being filled; modules later in the list
        // are not yet in records_.
        record->module = moduleClass.make(context);
        ModuleDefinition definition = record->module->definition();
        record->name = std::move(definition.name);
        record->functions = std::move(definition.functions);
        record->events = std::make_shared<ModuleEvents>(record->name, std::move(definition.events),
                                                        std::move(definition.onStartObserving),
                                                        std::move(definition.onStopObserving));
        context->records_.push_back(std::move(record));
    }
    return context;
}

std::shared_ptr<const detail::ModuleRecord> AppContext::find(std::string_view name) const {
    const auto found =
        std::find_if(records_.begin(), records_.end(), [&](const auto& record) { return record->name == name; });
    // Names are matched in list order, so when two modules declare the same name the earlier one
    // wins.
    if (found == records_.end()) return nullptr;
    return *found;
}

JsModule AppContext::jsModule(std::string_view name) const {
    const auto record = find(name);
    if (!record) throw host::JsError("no native module named '" + std::string(name) + "'");
    // The record converts to a weak reference, so the handle does not keep it alive once the
    // context goes.
    return JsModule(record->name, record);
}

std::shared_ptr<Module> AppContext::module(std::string_view name) const {
    const auto record = find(name);
    return record ? record->module : nullptr;
}

void AppContext::sendEvent(const Module& sender, std::string_view eventName, host::JsObject body) const {
    for (const auto& record : records_) {
        // The sender is found by identity, not by name; a module this context does not own sends
        // nothing.
        if (record->module.get() == &sender) {
            record->events->send(eventName, std::move(body));
            return;
        }
    }
}

} // namespace platform::modules
