#pragma once

// A responder: an object on the responder chain, along which UIKit delivers actions named by
// selector ("copy:", "macCommandFind:") to the first responder that implements them, and asks for
// the menus to build. A responder implements an action by answering it from actionForSelector().
// Main-thread objects: each entry checks the thread (see platform/dispatch/MainThreadChecker.h).
// The chain links are weak where the real chain's are, so a responder that has gone simply ends
// the chain.

#include "platform/uikit/Runtime.h"

#include <functional>
#include <memory>
#include <string_view>

namespace platform::uikit {

class MenuBuilder;

/// The object that sent an action (a menu command, a control), or null for none.
using Sender = std::shared_ptr<const void>;
/// An action as a responder implements it. Called with the responder kept alive.
using Action = std::function<void(const Sender& sender)>;

class Responder : public Object {
public:
    virtual std::shared_ptr<Responder> nextResponder() const;

    /// The action this responder implements under `selector`, or an empty function when it
    /// implements none.
    virtual Action actionForSelector(std::string_view selector);

    /// Builds menus of the given system. A responder builds nothing unless it says otherwise.
    virtual void buildMenuWithBuilder(MenuBuilder& builder);

    /// This responder, or the first one after it on the chain, that implements `selector`.
    std::shared_ptr<Responder> targetForAction(std::string_view selector) const;
};

} // namespace platform::uikit
