#include "platform/uikit/Control.h"

#include "platform/uikit/MainThreadChecker.h"

namespace platform::uikit {
namespace {

bool overlaps(ControlEvents set, ControlEvents events) { return (rawValue(set) & rawValue(events)) != 0; }

} // namespace

bool Control::isEnabled() const {
    requireMainThread("-[UIControl isEnabled]");
    return enabled_;
}

void Control::setEnabled(bool enabled) {
    requireMainThread("-[UIControl setEnabled:]");
    enabled_ = enabled;
}

void Control::addTarget(const std::shared_ptr<Responder>& target, std::string action, ControlEvents events) {
    requireMainThread("-[UIControl addTarget:action:forControlEvents:]");
    registrations_.push_back({target, std::move(action), events});
}

std::vector<std::string> Control::actionsForTarget(const std::shared_ptr<Responder>& target,
                                                   ControlEvents events) const {
    requireMainThread("-[UIControl actionsForTarget:forControlEvent:]");
    std::vector<std::string> actions;
    for (const Registration& registration : registrations_)
        if (registration.target.lock() == target && overlaps(registration.events, events))
            actions.push_back(registration.action);
    return actions;
}

void Control::sendActionsForControlEvents(ControlEvents events) {
    requireMainThread("-[UIControl sendActionsForControlEvents:]");
    const Sender sender = sharedAs<Control>();
    // A copy: an action may add targets while the actions are sent.
    const std::vector<Registration> registrations = registrations_;
    for (const Registration& registration : registrations) {
        if (!overlaps(registration.events, events)) continue;
        const std::shared_ptr<Responder> target = registration.target.lock();
        if (!target) continue;
        if (Action action = target->actionForSelector(registration.action)) action(sender);
    }
}

bool Control::tapForTesting() {
    requireMainThread("-[UIControl touchesEnded:withEvent:]");
    if (!isEnabled() || !receivesTouches()) return false;
    sendActionsForControlEvents(ControlEvents::TouchUpInside);
    return true;
}

} // namespace platform::uikit
