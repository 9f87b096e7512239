#include "RururEvidurOvazoz/HybridRururEvidurOvazoz.h"

#include <gtest/gtest.h>

using marbletoft::rurur_evidur_ovazoz::HybridRururEvidurOvazoz;

TEST(GenerateNonce, IsSixtyFourLowercaseHexadecimalDigitsAndNewEachTime) {
    const std::string first = HybridRururEvidurOvazoz::generateNonce();
    const std::string second = HybridRururEvidurOvazoz::generateNonce();
    // Checked without printing a nonce: the failure messages show lengths and positions only.
    for (const auto& nonce : {first, second}) {
        ASSERT_EQ(nonce.size(), 64u);
        EXPECT_EQ(nonce.find_first_not_of("0123456789abcdef"), std::string::npos);
    }
    EXPECT_TRUE(first != second);
}
