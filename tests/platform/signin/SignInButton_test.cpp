// The sign-in SDK's button control: its scheme and style in the SDK's numbering, every setter call
// visible to tests, and a UIKit control underneath.

#include "platform/signin/SignInButton.h"

#include <gtest/gtest.h>

using platform::signin::SignInButton;
using platform::signin::SignInButtonColorScheme;
using platform::signin::SignInButtonStyle;
using SetterCall = SignInButton::SetterCall;

TEST(SignInButton, RecordsEverySetterCallInOrderWithTheSdkNumbers) {
    const auto button = std::make_shared<SignInButton>();
    EXPECT_EQ(button->colorScheme(), SignInButtonColorScheme::Light);
    EXPECT_EQ(button->style(), SignInButtonStyle::Standard);
    EXPECT_TRUE(button->setterCallsForTesting().empty());

    button->setColorScheme(SignInButtonColorScheme::Dark);
    button->setStyle(SignInButtonStyle::IconOnly);
    button->setColorScheme(SignInButtonColorScheme::Dark); // the same value again is a call of its own
    button->setStyle(SignInButtonStyle::Wide);

    EXPECT_EQ(button->colorScheme(), SignInButtonColorScheme::Dark);
    EXPECT_EQ(button->style(), SignInButtonStyle::Wide);
    EXPECT_EQ(
        button->setterCallsForTesting(),
        (std::vector<SetterCall>{{"setColorScheme:", 0}, {"setStyle:", 2}, {"setColorScheme:", 0}, {"setStyle:", 1}}));
    EXPECT_TRUE(button->isEnabled());
}
