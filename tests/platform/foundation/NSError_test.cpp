/*
 * Checks NSError's localizedDescription, description and what() for a domain, a code and ordered
 * user info. A text under NSLocalizedDescriptionKey becomes the localized description; anything
 * else falls back to a default text that names the domain and the code.
 */
#include "platform/foundation/NSError.h"

#include <gtest/gtest.h>

using platform::foundation::Dictionary;
using platform::foundation::NSError;
using platform::foundation::NSLocalizedDescriptionKey;
using platform::foundation::Value;

namespace {

// One error together with both texts expected from it.
struct ErrorCase {
    const char* name;
    NSError error;
    const char* localizedDescription;
    const char* description;
};

TEST(NSError, DescribesItselfInFoundationsForm) {
    // The description is Error Domain=<domain> Code=<code> "<localized>", followed by
    // UserInfo={key=value, ...} only when user info was given, with the entries in insertion
    // order. With the integer 3 under the key, the fallback text is used while UserInfo still
    // shows 3.
    const ErrorCase cases[] = {
        {"localized description given",
         NSError("com.google.GIDSignIn", -5,
                 {{NSLocalizedDescriptionKey, Value::text("The user canceled the sign-in flow.")}}),
         "The user canceled the sign-in flow.",
         "Error Domain=com.google.GIDSignIn Code=-5 \"The user canceled the sign-in flow.\" "
         "UserInfo={NSLocalizedDescription=The user canceled the sign-in flow.}"},
        {"no user info", NSError("org.example", 7), "The operation couldn\u2019t be completed. (org.example error 7.)",
         "Error Domain=org.example Code=7 \"The operation couldn\u2019t be completed. (org.example error 7.)\""},
        {"localized description not a text",
         NSError("org.example", 2, {{NSLocalizedDescriptionKey, Value::integer(3)}}),
         "The operation couldn\u2019t be completed. (org.example error 2.)",
         "Error Domain=org.example Code=2 \"The operation couldn\u2019t be completed. (org.example error 2.)\" "
         "UserInfo={NSLocalizedDescription=3}"},
        {"several entries in their order",
         NSError("d", 0,
                 {{"reason", Value::text("gone")},
                  {"retries", Value::integer(2)},
                  {NSLocalizedDescriptionKey, Value::text("Failed.")}}),
         "Failed.",
         "Error Domain=d Code=0 \"Failed.\" UserInfo={reason=gone, retries=2, NSLocalizedDescription=Failed.}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.error.localizedDescription(), c.localizedDescription) << c.name;
        EXPECT_EQ(c.error.description(), c.description) << c.name;
        // what() must give the same text as description().
        EXPECT_STREQ(c.error.what(), c.description) << c.name;
    }
}

} // namespace
