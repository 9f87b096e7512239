/*
 * Checks that a new UUID renders as 36 upper-case hex digits with dashes and marks version four.
 * It also checks the variant digit, and that separate instances differ while one instance keeps
 * its text.
 */
#include "platform/foundation/UUID.h"

#include <gtest/gtest.h>

#include <set>

using platform::foundation::UUID;

TEST(UUID, TextIsTheStandardUpperCaseFormOfARandomVersionFourIdentifier) {
    const std::string text = UUID().uuidString();
    ASSERT_EQ(text.size(), 36u) << text;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(text[i], '-') << "position " << i << " of " << text;
        else
            EXPECT_NE(std::string("0123456789ABCDEF").find(text[i]), std::string::npos)
                << "position " << i << " of " << text;
    }
    // Index 14 holds the version digit, and index 19 holds the variant digit, whose top two bits
    // must be 10, hence only 8, 9, A or B.
    EXPECT_EQ(text[14], '4') << text;
    EXPECT_NE(std::string("89AB").find(text[19]), std::string::npos) << text;
}

TEST(UUID, EachNewIdentifierDiffersAndKeepsItsText) {
    const UUID first;
    const UUID second;
    EXPECT_NE(first.uuidString(), second.uuidString());
    EXPECT_EQ(first.uuidString(), first.uuidString());
    EXPECT_FALSE(first == second);
}
