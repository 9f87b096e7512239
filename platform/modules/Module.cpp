/*
 * Forwards a module's events through its weakly held application context, so a module never keeps
 * that context alive.
 */
#include "platform/modules/Module.h"

#include "platform/modules/AppContext.h"

namespace platform::modules {

Module::Module(std::weak_ptr<AppContext> appContext) : appContext_(std::move(appContext)) {}

void Module::sendEvent(std::string_view eventName, host::JsObject body) {
    const std::shared_ptr<AppContext> appContext = appContext_.lock();
    // Once the context has gone, the event is dropped without a report.
    if (!appContext) return;
    appContext->sendEvent(*this, eventName, std::move(body));
}

} // namespace platform::modules
