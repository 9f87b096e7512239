#pragma once

// A control: a view that turns touches into actions. Targets register an action (a selector their
// actionForSelector() answers) for control events; the control holds its targets weakly, as UIKit
// does, and sends each registered action with itself as the sender. A disabled control takes no
// touches. Main-thread objects, like every view.

#include "platform/uikit/OptionSet.h"
#include "platform/uikit/View.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::uikit {

enum class ControlEvents : unsigned {
    TouchUpInside = 1u << 6,
};
template <>
struct IsOptionSet<ControlEvents> : std::true_type {};

class Control : public View {
public:
    using View::View;

    bool isEnabled() const;
    void setEnabled(bool enabled);

    void addTarget(const std::shared_ptr<Responder>& target, std::string action, ControlEvents events);
    /// The actions registered for `target` under any of `events`, in the order they were added.
    std::vector<std::string> actionsForTarget(const std::shared_ptr<Responder>& target, ControlEvents events) const;

    /// Sends the actions registered for any of `events` to their targets that still exist,
    /// whatever the control's state, as UIKit's sendActionsForControlEvents: does.
    void sendActionsForControlEvents(ControlEvents events);

    /// A tap on the control, as UIKit delivers one: touch-up-inside when the control is enabled and
    /// user interaction is on for it and every superview; otherwise nothing. Answers whether the
    /// control took it. For tests.
    bool tapForTesting();

private:
    struct Registration {
        std::weak_ptr<Responder> target;
        std::string action;
        ControlEvents events;
    };

    bool enabled_ = true;
    std::vector<Registration> registrations_;
};

} // namespace platform::uikit
