/*
 * Tests the sign-in SDK's single process-wide instance. It must keep the last configuration given,
 * the thread that set it and a log of operations. Profile image addresses must get a size suffix.
 * A reader on another thread must never see a user built from two different updates. The instance
 * must still be readable while static objects are destroyed at exit. The fixture resets the shared
 * instance around each test so no state carries over, while the death test runs without it in a
 * child process.
 */
#include "platform/signin/SignIn.h"
#include "tests/harness/SignInSdkKit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

using platform::signin::Configuration;
using platform::signin::ProfileData;
using platform::signin::SignIn;

namespace {

class SignInSDK : public testing::Test {
protected:
    // Resetting both before and after makes each test independent of run order, since every test
    // shares the same instance.
    void SetUp() override { SignIn::sharedInstance().resetForTesting(); }
    void TearDown() override { SignIn::sharedInstance().resetForTesting(); }
};

TEST_F(SignInSDK, KeepsTheConfigurationItWasGivenAndWhereItWasSet) {
    auto& sdk = SignIn::sharedInstance();
    EXPECT_FALSE(sdk.configuration());
    EXPECT_FALSE(sdk.configurationThreadForTesting());

    const Configuration first("client", "server", "example.com", std::nullopt);
    const Configuration second("client 2", "", std::nullopt, "realm");
    sdk.setConfiguration(first);
    EXPECT_EQ(sdk.configuration(), first);
    sdk.setConfiguration(second);
    EXPECT_EQ(sdk.configuration(), second);
    // Both calls ran on the test's own thread, so the recorded thread must be this one.
    EXPECT_EQ(sdk.configurationThreadForTesting(), std::this_thread::get_id());
    EXPECT_EQ(sdk.operationsForTesting(), (std::vector<std::string>{"setConfiguration", "setConfiguration"}));

    // One reset clears the configuration, the recorded thread and the operation log together.
    sdk.resetForTesting();
    EXPECT_FALSE(sdk.configuration());
    EXPECT_FALSE(sdk.configurationThreadForTesting());
    EXPECT_TRUE(sdk.operationsForTesting().empty());
}

TEST_F(SignInSDK, AnswersTheProfileImageAtTheAskedSizeOnlyWhenThereIsOne) {
    const ProfileData withImage({.email = "a@example.com", .name = "A", .imageAddress = "https://example.com/photo/a"});
    const ProfileData withoutImage({.email = "b@example.com", .name = "B"});
    // Asserting first keeps the dereferences below from running on an empty result; the size is
    // appended as "=s" and the number, so 320 gives ".../a=s320".
    ASSERT_TRUE(withImage.imageURL(320));
    EXPECT_EQ(withImage.imageURL(320)->absoluteString(), "https://example.com/photo/a=s320");
    EXPECT_EQ(withImage.imageURL(48)->absoluteString(), "https://example.com/photo/a=s48");
    EXPECT_FALSE(withoutImage.imageURL(320));
}

TEST_F(SignInSDK, AReaderOnAnotherThreadAlwaysSeesAWholeUserWhileTheMainThreadChangesIt) {
    auto& sdk = SignIn::sharedInstance();
    constexpr int kLast = 200;
    std::atomic<bool> sawLast{false};
    std::atomic<int> torn{0};
    // userNamed derives every field from one name, so any field that disagrees with the profile
    // name means the reader saw parts of two different users.
    std::thread reader([&] {
        while (!sawLast) {
            const auto user = sdk.currentUser();
            if (!user) continue;
            const std::string n = user->profile()->name();
            if (user->userID() != n + "-id" || user->profile()->email() != n + "@example.com" ||
                user->idToken()->tokenString() != "id-" + n || user->accessToken().tokenString() != "access-" + n)
                ++torn;
            if (n == std::to_string(kLast)) sawLast = true;
        }
    });
    for (int i = 0; i <= kLast; ++i) {
        // Every index divisible by 3 (0, 3, ..., 198) clears the user, so the reader also has to
        // cope with no user at all.
        sdk.setCurrentUserForTesting(i % 3 == 0 ? nullptr : harness::userNamed(std::to_string(i)));
    }
    // The reader stops only after seeing user "200"; setting it after the loop ensures this even
    // if kLast were a multiple of 3 and the loop ended on no user.
    sdk.setCurrentUserForTesting(harness::userNamed(std::to_string(kLast)));
    reader.join();
    EXPECT_EQ(torn, 0);
}

// Other threads (the JavaScript thread, the worker pool) live until the process ends and may still
// reach the SDK while static objects are being destroyed.
TEST(SignInSDKDeathTest, StaysWholeWhileTheProcessExits) {
    // The threadsafe style runs the death statement in a freshly started copy of the test binary
    // rather than a plain fork of a process that may already have run threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // Made before the SDK's instance, so destroyed after it, as a late reader would be.
            struct ReadsWhileExiting {
                ~ReadsWhileExiting() {
                    // Exiting with code 3 when either value is gone makes the expected exit code 0
                    // mean both survived the SDK instance's destruction.
                    if (!SignIn::sharedInstance().configuration() || !SignIn::sharedInstance().currentUser())
                        std::_Exit(3);
                }
            };
            static ReadsWhileExiting reader;
            SignIn::sharedInstance().setConfiguration(Configuration("client", "server", std::nullopt, std::nullopt));
            SignIn::sharedInstance().setCurrentUserForTesting(harness::userNamed("1"));
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
