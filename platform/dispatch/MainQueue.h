#pragma once

// The main dispatch queue. Blocks run one at a time, in order, on the main thread, in the one line
// of work of the main run loop. async() may be called from any thread and returns at once; sync()
// waits until the block has run, and calling it from the main thread itself is a fatal error (the
// real queue would deadlock), which stops before the block is queued.

#include "platform/dispatch/MainRunLoop.h"

namespace platform::dispatch {

class MainQueue {
public:
    static void async(Block block);
    /// Rethrows, on the calling thread, what the block throws.
    static void sync(const Block& block);
};

/// Runs `block` on the main thread and waits until it has run: at once on the main thread itself,
/// through sync() from any other. Rethrows what the block throws.
void runOnMainThreadAndWait(const Block& block);

/// Hands `block` to `post` (which runs it on another thread) and waits until it has run; an
/// exception it throws is rethrown here. Any thread but the one `post` runs blocks on.
void waitForBlockOn(const std::function<void(Block)>& post, const Block& block);

} // namespace platform::dispatch
