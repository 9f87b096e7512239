/*
 * Checks that Error::what() returns the subclass's description() for copies, after assignment, and
 * when several threads call it at once.
 */
#include "platform/foundation/Error.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Gives description and localizedDescription different texts, so the tests can tell which one
// what() returns.
class Described : public platform::foundation::Error {
public:
    explicit Described(std::string text) : text_(std::move(text)) {}
    std::string description() const override { return "described(" + text_ + ")"; }
    std::string localizedDescription() const override { return text_; }

private:
    std::string text_;
};

} // namespace

TEST(Error, WhatIsTheDescriptionAndACopyOrAssignmentAnswersForItself) {
    Described original("first");
    EXPECT_STREQ(original.what(), "described(first)");

    Described copy = original;
    EXPECT_STREQ(copy.what(), "described(first)");

    Described other("second");
    EXPECT_STREQ(other.what(), "described(second)");
    // After the assignment, what() must follow the new value's description.
    other = Described("third");
    EXPECT_STREQ(other.what(), "described(third)") << "not the text made before the assignment";
}

TEST(Error, WhatMayBeAskedFromSeveralThreadsAtOnce) {
    const Described error("shared");
    std::vector<std::thread> readers;
    std::vector<std::string> seen(4);
    // Four threads call what() on one shared object at the same time, and each must see the full
    // description.
    for (std::size_t i = 0; i < seen.size(); ++i) readers.emplace_back([&, i] { seen[i] = error.what(); });
    for (std::thread& reader : readers) reader.join();
    for (const std::string& text : seen) EXPECT_EQ(text, "described(shared)");
}
