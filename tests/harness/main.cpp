/*
 * Makes the starting thread the main thread, then runs all tests.
 */
#include "platform/dispatch/MainThread.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    platform::dispatch::adoptCurrentThreadAsMain();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
