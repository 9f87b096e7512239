/*
 * Checks the two text forms of GoogleSignInNativeError. description() and what() both give the
 * textual form: a case carrying text is written as its name followed by the text as an escaped,
 * quoted literal in parentheses, and a case without text is its bare name. localizedDescription()
 * gives the carried text unescaped, or a fixed sentence for notConfigured and noActivity. The
 * first test pins each case's forms, and the second pins the escaping rules through
 * oneTapStartFailed.
 */
#include "RururEvidurOvazoz/GoogleSignInNativeError.h"

#include <gtest/gtest.h>

#include <string>

using marbletoft::rurur_evidur_ovazoz::GoogleSignInNativeError;

namespace {

// One error value with the textual form and description text it must give; name labels the failing
// row.
struct FormCase {
    const char* name;
    GoogleSignInNativeError error;
    std::string textualForm;
    std::string localizedDescription;
};

// The empty-text row shows that the parentheses and quotes stay even when nothing is carried,
// giving signInRequired("").
TEST(GoogleSignInNativeError, EachCaseHasItsTextualFormAndDescriptionText) {
    const FormCase cases[] = {
        {"playServicesNotAvailable", GoogleSignInNativeError::playServicesNotAvailable("Missing."),
         "playServicesNotAvailable(\"Missing.\")", "Missing."},
        {"oneTapStartFailed", GoogleSignInNativeError::oneTapStartFailed("The operation couldn’t be completed."),
         "oneTapStartFailed(\"The operation couldn’t be completed.\")", "The operation couldn’t be completed."},
        {"signInRequired", GoogleSignInNativeError::signInRequired("No user is signed in."),
         "signInRequired(\"No user is signed in.\")", "No user is signed in."},
        {"signInRequired with empty text", GoogleSignInNativeError::signInRequired(""), "signInRequired(\"\")", ""},
        {"notConfigured", GoogleSignInNativeError::notConfigured(), "notConfigured",
         "Google Sign-In is not configured. Call configure() first."},
        {"noActivity", GoogleSignInNativeError::noActivity(), "noActivity",
         "No view controller available to present sign-in."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.error.description(), c.textualForm) << c.name;
        // what() returns a C string, so it is wrapped in std::string to compare contents rather
        // than pointers.
        EXPECT_EQ(std::string(c.error.what()), c.textualForm) << c.name;
        EXPECT_EQ(c.error.localizedDescription(), c.localizedDescription) << c.name;
    }
}

// One carried text and the quoted literal it must become inside the parentheses of the textual
// form.
struct EscapeCase {
    const char* name;
    std::string text;
    std::string literal; // between the parentheses
};

TEST(GoogleSignInNativeError, CarriedTextIsWrittenAsAnEscapedQuotedLiteral) {
    const EscapeCase cases[] = {
        {"plain", "abc", R"("abc")"},
        {"double quote", "say \"hi\"", R"("say \"hi\"")"},
        {"apostrophe", "The provided access token does not match the current user's access token.",
         R"("The provided access token does not match the current user\'s access token.")"},
        {"backslash", "a\\b", R"("a\\b")"},
        {"tab", "a\tb", R"("a\tb")"},
        {"line feed", "a\nb", R"("a\nb")"},
        {"carriage return", "a\rb", R"("a\rb")"},
        {"NUL", std::string("a\0b", 3), R"("a\0b")"},
        {"other control characters", "\x01\x1b\x1f", R"("\u{01}\u{1B}\u{1F}")"},
        {"code 127", "a\x7f", R"("a\u{7F}")"},
        {"space and tilde unchanged", " ~", R"(" ~")"},
        {"non-ASCII left as is", "caf\xc3\xa9 \xe2\x80\x99 \xf0\x9f\x94\x91",
         "\"caf\xc3\xa9 \xe2\x80\x99 \xf0\x9f\x94\x91\""},
        {"escapes side by side", "\\\"'\n", R"("\\\"\'\n")"},
    };
    // Each text is checked both ways: escaped in the textual form, and returned as is by the
    // description text.
    for (const auto& c : cases) {
        EXPECT_EQ(GoogleSignInNativeError::oneTapStartFailed(c.text).description(),
                  "oneTapStartFailed(" + c.literal + ")")
            << c.name;
        // The description text is the carried text itself, unescaped.
        EXPECT_EQ(GoogleSignInNativeError::oneTapStartFailed(c.text).localizedDescription(), c.text) << c.name;
    }
}

} // namespace
