#pragma once

// GoogleSignInButtonContainer is the sign-in button's native view: it holds the sign-in SDK's
// button control as its only subview, keeps it centred vertically at 48 points high within its own
// bounds and placed horizontally by the one horizontal constraint that `contentAlignment` chooses,
// reports the intrinsic size of the control's style, and turns the control's touch-up-inside into a
// call of `onPress` while the control is enabled. Made only with initWithFrame: (or init); decoding
// one from an archive is a fatal error. Main-thread object, like every view.

#include "RururEvidurOvazoz/generated/GoogleSignInButtonEnumerations.h"
#include "platform/signin/SignInButton.h"
#include "platform/uikit/Coder.h"
#include "platform/uikit/View.h"

#include <functional>
#include <memory>

namespace marbletoft::rurur_evidur_ovazoz {

class GoogleSignInButtonContainer : public platform::uikit::View {
    struct PassKey {};

public:
    static std::shared_ptr<GoogleSignInButtonContainer> initWithFrame(platform::uikit::Rect frame);
    static std::shared_ptr<GoogleSignInButtonContainer> init() { return initWithFrame({}); }

    /// Only for initWithFrame:.
    GoogleSignInButtonContainer(PassKey, platform::uikit::Rect frame);
    /// Decoding from an archive, as a storyboard or nib would: not supported, a fatal error.
    explicit GoogleSignInButtonContainer(const platform::uikit::Coder& coder);

    const std::shared_ptr<platform::signin::SignInButton>& signInButton() const { return signInButton_; }

    const std::function<void()>& onPress() const { return onPress_; }
    void setOnPress(std::function<void()> onPress) { onPress_ = std::move(onPress); }

    /// The style the control was last given; it decides the intrinsic size.
    platform::signin::SignInButtonStyle buttonStyle() const { return buttonStyle_; }
    void setButtonStyle(platform::signin::SignInButtonStyle buttonStyle) { buttonStyle_ = buttonStyle; }

    generated::GoogleSignInButtonContentAlignment contentAlignment() const { return contentAlignment_; }
    void setContentAlignment(generated::GoogleSignInButtonContentAlignment alignment) { contentAlignment_ = alignment; }

    /// The one constraint that currently places the control horizontally, once there is one.
    const std::shared_ptr<platform::uikit::LayoutConstraint>& horizontalConstraint() const {
        return horizontalConstraint_;
    }

    /// 48 points high; 312 wide for the wide style, 48 for icon only, 230 for any other.
    platform::uikit::Size intrinsicContentSize() const override;

    /// The control's touch-up-inside action: calls `onPress` when the control is enabled.
    void handlePress();
    /// Replaces the horizontal constraint with one for `contentAlignment`.
    void updateHorizontalConstraint();

    platform::uikit::Action actionForSelector(std::string_view selector) override;

private:
    std::shared_ptr<platform::signin::SignInButton> signInButton_;
    std::function<void()> onPress_;
    platform::signin::SignInButtonStyle buttonStyle_;
    generated::GoogleSignInButtonContentAlignment contentAlignment_;
    std::shared_ptr<platform::uikit::LayoutConstraint> horizontalConstraint_;
};

} // namespace marbletoft::rurur_evidur_ovazoz
