/*
 * Checks sha256 against fixed hexadecimal digests, for inputs that include the empty string and a
 * string with an embedded NUL; hex writes each digest byte as two lowercase hex digits.
 */
#include "platform/crypto/Sha256.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string hex(const platform::crypto::Sha256Digest& digest) {
    std::string out;
    for (const auto byte : digest) {
        char pair[3];
        // The three-byte buffer holds the two digits and the terminating NUL.
        std::snprintf(pair, sizeof pair, "%02x", byte);
        out += pair;
    }
    return out;
}

struct DigestCase {
    const char* name;
    std::string bytes;
    const char* expected;
};

TEST(Sha256, DigestsMatchKnownValues) {
    const DigestCase cases[] = {
        {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"uuid text", "E621E1F8-C36C-495A-93FC-0C247A3E6E5F",
         "949960179bb0c122dce42afa24e79611f32cbea403a75ffe8b4d5c07e73ed951"},
        // Bytes after a NUL still count: the run is hashed by length, not as a C string.
        {"embedded NUL", std::string("a\0b", 3), "59b271ae1bbcb1d31d41929817f4b16fb439eb4f31520b5ad1d5ce98920a7138"},
    };
    // Each case is named in the failure message, so a mismatch shows which input failed.
    for (const auto& c : cases) EXPECT_EQ(hex(platform::crypto::sha256(c.bytes)), c.expected) << c.name;
}

} // namespace
