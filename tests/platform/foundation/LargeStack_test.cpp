/*
 * Checks runOnLargeStack: work that needs far more stack than a 512 KiB thread has still
 * completes, an exception from the work reaches the caller, and callers on several threads never
 * run their work at the same time.
 */
#include "platform/foundation/detail/LargeStack.h"
#include "tests/harness/ThreadWithStack.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <stdexcept>
#include <thread>
#include <vector>

using platform::foundation::detail::largeStackSize;
using platform::foundation::detail::runOnLargeStack;

namespace {

/// Takes about a kilobyte of stack a level.
std::size_t descend(std::size_t levels) {
    // volatile keeps the compiler from removing the kilobyte array, so each level really uses that
    // much stack. Each level adds 1, so descend(2) is 1 + 1 + 1 = 3, and descend(n) is n + 1.
    volatile char frame[1024] = {};
    frame[levels % sizeof frame] = 1;
    return levels == 0 ? frame[0] : descend(levels - 1) + frame[levels % sizeof frame];
}

} // namespace

TEST(LargeStack, RunsWorkThatNeedsFarMoreStackThanItsCallerHas) {
    // With this many kilobyte frames the recursion uses about a quarter of largeStackSize, far
    // more than the 512 KiB thread can give.
    const std::size_t levels = largeStackSize / 4 / 1024; // a quarter of it, leaving room for sanitizers' frames
    const std::size_t descended = harness::onThreadWithStack(512 * 1024, [&] {
        std::size_t result = 0;
        EXPECT_TRUE(runOnLargeStack([&] { result = descend(levels); }));
        return result;
    });
    EXPECT_EQ(descended, levels + 1);
}

TEST(LargeStack, WhatTheWorkThrowsIsThrownToItsCallerAndTheThreadGoesOn) {
    EXPECT_THROW(runOnLargeStack([] { throw std::runtime_error("work failed"); }), std::runtime_error);
    bool ran = false;
    EXPECT_TRUE(runOnLargeStack([&] { ran = true; }));
    EXPECT_TRUE(ran);
}

TEST(LargeStack, CallersOnSeveralThreadsTakeTurnsAndEachSeesItsOwnWorkDone) {
    constexpr int callers = 8;
    constexpr int callsEach = 50;
    std::atomic<int> running{0};
    std::atomic<int> overlaps{0};
    std::vector<int> done(callers, 0);
    std::vector<std::thread> threads;
    for (int caller = 0; caller < callers; ++caller) {
        threads.emplace_back([&, caller] {
            for (int call = 0; call < callsEach; ++call) {
                runOnLargeStack([&] {
                    // running counts the work in progress, so any nonzero value found on entry
                    // means two callers' work overlapped.
                    if (running.fetch_add(1) != 0) overlaps.fetch_add(1);
                    ++done[caller]; // only this caller's work writes its count
                    running.fetch_sub(1);
                });
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_EQ(done, std::vector<int>(callers, callsEach));
}
