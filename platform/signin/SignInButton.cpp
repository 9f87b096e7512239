/*
 * Keeps the button's colour scheme and style behind main-thread checks; each setter stores its
 * value and also appends a record of the call, so tests can read back the exact sequence of setter
 * calls.
 */
#include "platform/signin/SignInButton.h"

#include "platform/dispatch/MainThreadChecker.h"

namespace platform::signin {

SignInButtonColorScheme SignInButton::colorScheme() const {
    dispatch::requireMainThread("-[SignInButton colorScheme]");
    return colorScheme_;
}

void SignInButton::setColorScheme(SignInButtonColorScheme colorScheme) {
    dispatch::requireMainThread("-[SignInButton setColorScheme:]");
    colorScheme_ = colorScheme;
    // The value is recorded as the enum's underlying int, so setColorScheme(Light) records
    // {"setColorScheme:", 1}; setting the value already held is still recorded.
    setterCalls_.push_back({"setColorScheme:", static_cast<int>(colorScheme)});
}

SignInButtonStyle SignInButton::style() const {
    dispatch::requireMainThread("-[SignInButton style]");
    return style_;
}

void SignInButton::setStyle(SignInButtonStyle style) {
    dispatch::requireMainThread("-[SignInButton setStyle:]");
    style_ = style;
    setterCalls_.push_back({"setStyle:", static_cast<int>(style)});
}

std::vector<SignInButton::SetterCall> SignInButton::setterCallsForTesting() const {
    dispatch::requireMainThread("-[SignInButton setterCallsForTesting]");
    // Returned by value, so later setter calls do not change a vector already handed out.
    return setterCalls_;
}

} // namespace platform::signin
