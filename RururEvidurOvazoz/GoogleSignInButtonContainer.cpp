// The sign-in button's native view: creation, the horizontal constraint, the intrinsic size and
// the press.

#include "RururEvidurOvazoz/GoogleSignInButtonContainer.h"

#include "platform/diagnostics/Report.h"

namespace marbletoft::rurur_evidur_ovazoz {

using generated::GoogleSignInButtonContentAlignment;
using platform::signin::SignInButtonStyle;
using platform::uikit::LayoutConstraint;

// onPress_ starts as a no-op so handlePress can always call it; horizontalConstraint_ starts empty
// until initWithFrame sets it.
GoogleSignInButtonContainer::GoogleSignInButtonContainer(PassKey, platform::uikit::Rect frame)
    : View(frame), signInButton_(std::make_shared<platform::signin::SignInButton>()), onPress_([] {}),
      buttonStyle_(SignInButtonStyle::Standard), contentAlignment_(GoogleSignInButtonContentAlignment::center) {}

// This path leaves signInButton_ and onPress_ default-constructed and then stops at the fatal
// error.
GoogleSignInButtonContainer::GoogleSignInButtonContainer(const platform::uikit::Coder& coder)
    : View(coder), buttonStyle_(SignInButtonStyle::Standard),
      contentAlignment_(GoogleSignInButtonContentAlignment::center) {
    platform::diagnostics::fatalError("init(coder:) has not been implemented");
}

std::shared_ptr<GoogleSignInButtonContainer> GoogleSignInButtonContainer::initWithFrame(platform::uikit::Rect frame) {
    auto container = std::make_shared<GoogleSignInButtonContainer>(PassKey{}, frame);
    // Target and subview are set up after construction, because addTarget needs the shared
    // container; the control's autoresizing mask is turned off so only these constraints place it.
    const auto& control = container->signInButton_;
    control->setTranslatesAutoresizingMaskIntoConstraints(false);
    control->addTarget(container, "handlePress", platform::uikit::ControlEvents::TouchUpInside);
    container->addSubview(control);
    // The height is fixed at 48 and both width and height are kept within the container;
    // horizontal placement is left to updateHorizontalConstraint so that it can be swapped later.
    LayoutConstraint::activateConstraints({
        control->centerYAnchor().constraintEqualToAnchor(container->centerYAnchor()),
        control->widthAnchor().constraintLessThanOrEqualToAnchor(container->widthAnchor()),
        control->heightAnchor().constraintLessThanOrEqualToAnchor(container->heightAnchor()),
        control->heightAnchor().constraintEqualToConstant(48),
    });
    container->updateHorizontalConstraint();
    return container;
}

void GoogleSignInButtonContainer::updateHorizontalConstraint() {
    // The old constraint is deactivated first, so the control never has two competing horizontal
    // constraints; on the first call there is none.
    if (horizontalConstraint_) horizontalConstraint_->setActive(false);
    switch (contentAlignment_) {
    case GoogleSignInButtonContentAlignment::leading:
        horizontalConstraint_ = signInButton_->leadingAnchor().constraintEqualToAnchor(leadingAnchor());
        break;
    case GoogleSignInButtonContentAlignment::trailing:
        horizontalConstraint_ = signInButton_->trailingAnchor().constraintEqualToAnchor(trailingAnchor());
        break;
    case GoogleSignInButtonContentAlignment::center:
        horizontalConstraint_ = signInButton_->centerXAnchor().constraintEqualToAnchor(centerXAnchor());
        break;
    }
    horizontalConstraint_->setActive(true);
}

platform::uikit::Size GoogleSignInButtonContainer::intrinsicContentSize() const {
    switch (buttonStyle_) {
    case SignInButtonStyle::Wide: return {312, 48};
    case SignInButtonStyle::IconOnly: return {48, 48};
    // Standard, and any other style, gives 230 by 48.
    default: return {230, 48};
    }
}

void GoogleSignInButtonContainer::handlePress() {
    // A disabled control ignores presses even when the event arrives.
    if (signInButton_->isEnabled()) onPress_();
}

platform::uikit::Action GoogleSignInButtonContainer::actionForSelector(std::string_view selector) {
    // "handlePress" must match the selector registered in initWithFrame; any other selector goes
    // to View.
    if (selector == "handlePress") return [this](const platform::uikit::Sender&) { handlePress(); };
    return View::actionForSelector(selector);
}

} // namespace marbletoft::rurur_evidur_ovazoz
