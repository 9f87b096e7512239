#pragma once

// The one error type of the sign-in object. Five cases: three carry a text, two carry nothing.
// description() is the textual form that reaches JavaScript as the message: the case name alone,
// or the case name with its text as a quoted literal in parentheses, e.g.
// oneTapStartFailed("The provided access token does not match the current user\'s access token.").
// localizedDescription() is the text meant for a person. An immutable value.

#include "platform/foundation/Error.h"

#include <optional>
#include <string>

namespace marbletoft::rurur_evidur_ovazoz {

class GoogleSignInNativeError : public platform::foundation::Error {
public:
    enum class Case { playServicesNotAvailable, oneTapStartFailed, signInRequired, notConfigured, noActivity };

    static GoogleSignInNativeError playServicesNotAvailable(std::string text);
    static GoogleSignInNativeError oneTapStartFailed(std::string text);
    static GoogleSignInNativeError signInRequired(std::string text);
    static GoogleSignInNativeError notConfigured();
    static GoogleSignInNativeError noActivity();

    Case errorCase() const { return case_; }
    /// The carried text; none for notConfigured and noActivity.
    const std::optional<std::string>& text() const { return text_; }

    /// The carried text, or the case's fixed sentence.
    std::string localizedDescription() const override;
    std::string description() const override;

private:
    GoogleSignInNativeError(Case errorCase, std::optional<std::string> text)
        : case_(errorCase), text_(std::move(text)) {}

    Case case_;
    std::optional<std::string> text_;
};

} // namespace marbletoft::rurur_evidur_ovazoz
