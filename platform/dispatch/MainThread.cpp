#include "platform/dispatch/MainThread.h"

#include <atomic>
#include <thread>

namespace platform::dispatch {
namespace {
// Written once at start-up, before other threads exist; acquire/release keeps later readers honest.
std::atomic<std::thread::id> mainThreadId{};
} // namespace

void adoptCurrentThreadAsMain() { mainThreadId.store(std::this_thread::get_id(), std::memory_order_release); }

bool isMainThread() { return mainThreadId.load(std::memory_order_acquire) == std::this_thread::get_id(); }

} // namespace platform::dispatch
