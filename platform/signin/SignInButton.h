#pragma once

// The sign-in SDK's sign-in button control, made with plain initialisation. It draws itself in a
// colour scheme and a style, numbered as the SDK numbers them; the rest is a UIKit control, so it
// belongs to the main thread. Tests read every setter call the control received, in order.

#include "platform/uikit/Control.h"

#include <string>
#include <vector>

namespace platform::signin {

enum class SignInButtonColorScheme : int { Dark = 0, Light = 1 };
enum class SignInButtonStyle : int { Standard = 0, Wide = 1, IconOnly = 2 };

class SignInButton : public uikit::Control {
public:
    SignInButton() = default;

    SignInButtonColorScheme colorScheme() const;
    void setColorScheme(SignInButtonColorScheme colorScheme);
    SignInButtonStyle style() const;
    void setStyle(SignInButtonStyle style);

    struct SetterCall {
        std::string setter; // "setColorScheme:" or "setStyle:"
        int value;
        bool operator==(const SetterCall&) const = default;
    };
    /// Every setter call so far, in order. For tests.
    std::vector<SetterCall> setterCallsForTesting() const;

private:
    SignInButtonColorScheme colorScheme_ = SignInButtonColorScheme::Light;
    SignInButtonStyle style_ = SignInButtonStyle::Standard;
    std::vector<SetterCall> setterCalls_;
};

} // namespace platform::signin
