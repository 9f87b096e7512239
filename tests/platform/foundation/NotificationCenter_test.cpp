/*
 * Checks NotificationCenter: matching by name and by sender, synchronous delivery, and
 * registrations that last until removeObserver whatever becomes of their tokens. It also covers
 * removing a registration from inside its own block, delivery on the main queue, and posting from
 * another thread, which must neither deadlock when a block waits for the main thread nor hang when
 * a block throws.
 */
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/MainThread.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/harness/Harness.h"

#include <atomic>
#include <functional>
#include <future>
#include <latch>
#include <stdexcept>

using platform::foundation::Dictionary;
using platform::foundation::Notification;
using platform::foundation::NotificationCenter;
using platform::foundation::OperationQueue;
using platform::foundation::Value;

namespace {

// Collects every notification its block receives. The block captures this, so the recorder must
// outlive every delivery to that registration.
struct Recorder {
    std::vector<Notification> seen;
    NotificationCenter::Block block() {
        return [this](const Notification& notification) { seen.push_back(notification); };
    }
};

} // namespace

TEST(NotificationCenter, DeliversByNameAndSenderSynchronously) {
    NotificationCenter center;
    auto sender = std::make_shared<int>(1);
    auto other = std::make_shared<int>(2);
    Recorder byName, bySender, everything;
    auto a = center.addObserverForName("Ping", nullptr, nullptr, byName.block());
    auto b = center.addObserverForName("Ping", sender, nullptr, bySender.block());
    auto c = center.addObserverForName(std::nullopt, nullptr, nullptr, everything.block());

    // Over these three posts, byName sees both Pings (2), bySender sees only the Ping from sender
    // (1), and the observer registered with no name sees all three.
    center.postNotificationName("Ping", other, Dictionary{{"name", Value::text("find")}});
    center.postNotificationName("Ping", sender, std::nullopt);
    center.postNotificationName("Pong", nullptr, std::nullopt);

    ASSERT_EQ(byName.seen.size(), 2u);
    EXPECT_EQ(byName.seen[0].userInfo->get("name")->asText(), "find");
    // Posting with std::nullopt delivers no user info at all, not an empty dictionary.
    EXPECT_FALSE(byName.seen[1].userInfo.has_value());
    ASSERT_EQ(bySender.seen.size(), 1u);
    EXPECT_EQ(bySender.seen[0].object, sender);
    EXPECT_EQ(everything.seen.size(), 3u);
}

TEST(NotificationCenter, ARegistrationLastsUntilRemovedWhateverBecomesOfItsToken) {
    NotificationCenter center;
    Recorder removed, dropped;
    auto token = center.addObserverForName("Ping", nullptr, nullptr, removed.block());
    center.addObserverForName("Ping", nullptr, nullptr, dropped.block()); // nobody keeps this token
    // Both registrations count, even though the second token was discarded.
    EXPECT_EQ(center.observerCount("Ping"), 2u);

    center.removeObserver(token);
    center.removeObserver(token); // a second removal changes nothing
    center.postNotificationName("Ping", nullptr, std::nullopt);

    EXPECT_TRUE(removed.seen.empty());
    EXPECT_EQ(dropped.seen.size(), 1u) << "a dropped token leaves its block running";
    EXPECT_EQ(center.observerCount("Ping"), 1u);
}

TEST(NotificationCenter, ABlockMayRemoveItsOwnRegistrationAndKeepsItsCapturesWhileItRuns) {
    NotificationCenter center;
    int calls = 0;
    std::shared_ptr<platform::foundation::NotificationObserver> token;
    auto captured = std::make_shared<std::string>("still here");
    std::string seenAfterRemoval;
    // The block removes its own registration during the first post, so the second post finds no
    // observer and calls stays at 1.
    token = center.addObserverForName("Ping", nullptr, nullptr, [&, captured](const Notification&) {
        ++calls;
        center.removeObserver(token);
        token.reset();
        seenAfterRemoval = *captured; // the block's own capture must outlive its removal
    });
    center.postNotificationName("Ping", nullptr, std::nullopt);
    center.postNotificationName("Ping", nullptr, std::nullopt);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenAfterRemoval, "still here");
}

TEST(NotificationCenter, AnObserverOnTheMainQueueRunsThereAndThePostWaitsForIt) {
    NotificationCenter center;
    std::atomic<bool> ranOnMain{false};
    std::atomic<int> calls{0};
    auto token = center.addObserverForName("Ping", nullptr, OperationQueue::mainQueue(), [&](const Notification&) {
        ranOnMain = platform::dispatch::isMainThread();
        ++calls;
    });

    center.postNotificationName("Ping", nullptr, std::nullopt); // from the main thread: in place
    EXPECT_EQ(calls.load(), 1);

    // From another thread, the block is handed to the main thread, and the post returns only after
    // it has run, so calls is already 2 when the post returns.
    const int callsWhenPostReturned = harness::onAnotherThread([&] {
        center.postNotificationName("Ping", nullptr, std::nullopt);
        return calls.load();
    });
    EXPECT_EQ(callsWhenPostReturned, 2);
    EXPECT_TRUE(ranOnMain);
}

TEST(NotificationCenter, ABlockOnAnotherThreadThatWaitsForTheMainThreadNeverDeadlocksIt) {
    using Token = std::shared_ptr<platform::foundation::NotificationObserver>;
    const struct {
        const char* name;
        /// What the main thread does while the block, run on the posting thread, waits for it.
        std::function<void(NotificationCenter&, const Token&)> meanwhile;
        int expectedCalls;
    } cases[] = {
        {"the main thread removes the observer",
         [](NotificationCenter& center, const Token& token) { center.removeObserver(token); }, 1},
        {"the main thread posts the same notification",
         [](NotificationCenter& center, const Token&) { center.postNotificationName("Ping", nullptr, std::nullopt); },
         2},
    };
    for (const auto& c : cases) {
        NotificationCenter center;
        std::latch blockWaits(1);
        std::atomic<int> calls{0};
        auto captured = std::make_shared<int>(0);
        const std::weak_ptr<int> watch = captured;
        // No queue is given, so the block runs on the posting thread. Off the main thread it
        // releases the latch and then waits for the main thread with MainQueue::sync, which can
        // finish only if the main thread, while it does meanwhile, is not blocked behind the
        // running post.
        const auto token = center.addObserverForName("Ping", nullptr, nullptr, [&, captured](const Notification&) {
            ++calls;
            if (platform::dispatch::isMainThread()) return;
            blockWaits.count_down();
            platform::dispatch::MainQueue::sync([] {});
        });
        // Only the block now holds the captured object, so its expiry below shows that the block
        // itself was released.
        captured.reset();

        auto posting =
            std::async(std::launch::async, [&] { center.postNotificationName("Ping", nullptr, std::nullopt); });
        blockWaits.wait();
        c.meanwhile(center, token);
        harness::await(std::move(posting), std::string("the post on the other thread, when ") + c.name);

        // Once the post has finished, the observer is removed (a second time in the first case),
        // and one more post must reach nothing. In the second case the main thread's own post made
        // the second call, which returns early because it runs on the main thread.
        center.removeObserver(token);
        center.postNotificationName("Ping", nullptr, std::nullopt);
        EXPECT_EQ(calls.load(), c.expectedCalls) << c.name;
        EXPECT_TRUE(watch.expired()) << c.name << ": the captures go once the last run has ended";
    }
}

TEST(NotificationCenter, ARegistrationForASenderThatHasGoneMatchesNothing) {
    NotificationCenter center;
    auto sender = std::make_shared<int>(1);
    Recorder recorder;
    auto token = center.addObserverForName("Ping", sender, nullptr, recorder.block());
    // Neither a post without a sender nor a post from a new object reaches the registration, even
    // though the new object could occupy the released sender's address.
    sender.reset();
    center.postNotificationName("Ping", nullptr, std::nullopt);
    center.postNotificationName("Ping", std::make_shared<int>(2), std::nullopt);
    EXPECT_TRUE(recorder.seen.empty());
}

TEST(NotificationCenter, AnExceptionFromAnObserverOnAnotherQueueReachesThePosterInsteadOfHangingIt) {
    NotificationCenter center;
    auto token = center.addObserverForName("Ping", nullptr, OperationQueue::mainQueue(),
                                           [](const Notification&) { throw std::runtime_error("observer failed"); });
    // The observer runs on the main queue while the post waits on another thread, and its
    // exception must be rethrown from the post.
    EXPECT_THROW(harness::onAnotherThread([&] { center.postNotificationName("Ping", nullptr, std::nullopt); }),
                 std::runtime_error);
}
