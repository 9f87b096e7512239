/*
 * Keeps a control's enabled flag and its list of target–action registrations, and every entry
 * first checks the main thread. Targets are held weakly, so a registration outlives its target:
 * sending then skips it, and a query with a live target never matches it. tapForTesting gates on
 * the enabled flag and on touch reception, then goes through sendActionsForControlEvents.
 */
#include "platform/uikit/Control.h"

#include "platform/dispatch/MainThreadChecker.h"

namespace platform::uikit {
namespace {

// True when the two masks share a bit; e.g. a registration for TouchUpInside asked about
// TouchUpInside gives 64 & 64, which is nonzero.
bool overlaps(ControlEvents set, ControlEvents events) { return (rawValue(set) & rawValue(events)) != 0; }

} // namespace

bool Control::isEnabled() const {
    dispatch::requireMainThread("-[UIControl isEnabled]");
    return enabled_;
}

void Control::setEnabled(bool enabled) {
    dispatch::requireMainThread("-[UIControl setEnabled:]");
    enabled_ = enabled;
}

void Control::addTarget(const std::shared_ptr<Responder>& target, std::string action, ControlEvents events) {
    dispatch::requireMainThread("-[UIControl addTarget:action:forControlEvents:]");
    // Duplicates are kept: adding the same target and action twice sends that action twice.
    registrations_.push_back({target, std::move(action), events});
}

std::vector<std::string> Control::actionsForTarget(const std::shared_ptr<Responder>& target,
                                                   ControlEvents events) const {
    dispatch::requireMainThread("-[UIControl actionsForTarget:forControlEvent:]");
    std::vector<std::string> actions;
    for (const Registration& registration : registrations_)
        if (registration.target.lock() == target && overlaps(registration.events, events))
            actions.push_back(registration.action);
    return actions;
}

void Control::sendActionsForControlEvents(ControlEvents events) {
    dispatch::requireMainThread("-[UIControl sendActionsForControlEvents:]");
    const Sender sender = sharedAs<Control>();
    // A copy: an action may add targets while the actions are sent.
    const std::vector<Registration> registrations = registrations_;
    for (const Registration& registration : registrations) {
        if (!overlaps(registration.events, events)) continue;
        const std::shared_ptr<Responder> target = registration.target.lock();
        if (!target) continue;
        // A registered action for which the target answers no callable action is skipped without
        // notice.
        if (Action action = target->actionForSelector(registration.action)) action(sender);
    }
}

bool Control::tapForTesting() {
    dispatch::requireMainThread("-[UIControl touchesEnded:withEvent:]");
    if (!isEnabled() || !receivesTouches()) return false;
    sendActionsForControlEvents(ControlEvents::TouchUpInside);
    return true;
}

} // namespace platform::uikit
