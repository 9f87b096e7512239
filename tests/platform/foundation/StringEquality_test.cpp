/*
 * Checks stringsEqual against a table of pairs: canonically equivalent texts must compare equal,
 * while letter case, spacing, compatibility-only equivalence, differing ill-formed bytes and
 * embedded NULs must each make two strings differ. Every pair is checked in both argument orders,
 * so the answer must not depend on which string comes first.
 */
#include "platform/foundation/StringEquality.h"

#include <gtest/gtest.h>

#include <string>

using platform::foundation::stringsEqual;

namespace {

// One row of the table: a label printed when the check fails, the two byte strings to compare, and
// the expected answer.
struct EqualityCase {
    const char* name;
    std::string first;
    std::string second;
    bool equal;
};

TEST(StringEquality, CanonicallyEquivalentTextsMatchAndEveryOtherDifferenceCounts) {
    // The embedded-NUL rows build their string with an explicit length of 3, because a plain
    // literal would stop at the NUL and leave only "a".
    const EqualityCase cases[] = {
        {"identical", "ada@example.com", "ada@example.com", true},
        {"both empty", "", "", true},
        {"precomposed and decomposed e acute", "caf\xC3\xA9", "cafe\xCC\x81", true},
        {"combining marks in either canonical order", "a\xCC\xA3\xCC\x87", "a\xCC\x87\xCC\xA3", true},
        {"angstrom sign and A with ring above", "\xE2\x84\xAB", "\xC3\x85", true},
        {"letter case", "Ada@example.com", "ada@example.com", false},
        {"trailing space", "ada@example.com ", "ada@example.com", false},
        {"leading space", " ada", "ada", false},
        {"empty and a space", "", " ", false},
        {"compatibility equivalent only (ligature fi)", "\xEF\xAC\x81", "fi", false},
        {"e acute and plain e", "caf\xC3\xA9", "cafe", false},
        {"different ill-formed bytes", "a\xFF", "a\xFE", false},
        {"ill-formed byte and the replacement character", "a\xFF", "a\xEF\xBF\xBD", false},
        {"same ill-formed bytes", "a\xFF", "a\xFF", true},
        {"equivalent text before an ill-formed byte", "\xC3\xA9\xFF", "e\xCC\x81\xFF", true},
        {"an embedded NUL counts", std::string("a\0b", 3), "a", false},
        {"the same embedded NUL", std::string("a\0b", 3), std::string("a\0b", 3), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stringsEqual(c.first, c.second), c.equal) << c.name;
        EXPECT_EQ(stringsEqual(c.second, c.first), c.equal) << c.name << " (swapped)";
    }
}

} // namespace
