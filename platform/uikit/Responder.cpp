#include "platform/uikit/Responder.h"

namespace platform::uikit {

Action Responder::actionForSelector(std::string_view) { return {}; }

void Responder::buildMenuWithBuilder(MenuBuilder&) {}

std::shared_ptr<Responder> Responder::targetForAction(std::string_view selector) const {
    for (std::shared_ptr<Responder> responder = sharedAs<Responder>(); responder;
         responder = responder->nextResponder())
        if (responder->actionForSelector(selector)) return responder;
    return nullptr;
}

} // namespace platform::uikit
