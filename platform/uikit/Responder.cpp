/*
 * The base responder ends the chain, implements no action and builds no menus. targetForAction
 * walks the chain, starting from this object.
 */
#include "platform/uikit/Responder.h"

#include "platform/dispatch/MainThreadChecker.h"

namespace platform::uikit {

std::shared_ptr<Responder> Responder::nextResponder() const {
    dispatch::requireMainThread("-[UIResponder nextResponder]");
    return nullptr;
}

Action Responder::actionForSelector(std::string_view) {
    dispatch::requireMainThread("-[UIResponder canPerformAction:withSender:]");
    return {};
}

void Responder::buildMenuWithBuilder(MenuBuilder&) {
    dispatch::requireMainThread("-[UIResponder buildMenuWithBuilder:]");
}

// Starts from this object through sharedAs, so the responder must be owned by a shared_ptr. It
// stops at the first non-empty action: if a scene has nothing for "copy:" and the application has,
// the application is answered.
std::shared_ptr<Responder> Responder::targetForAction(std::string_view selector) const {
    dispatch::requireMainThread("-[UIResponder targetForAction:withSender:]");
    for (std::shared_ptr<Responder> responder = sharedAs<Responder>(); responder;
         responder = responder->nextResponder())
        if (responder->actionForSelector(selector)) return responder;
    return nullptr;
}

} // namespace platform::uikit
