#pragma once

// Where a promise stands. Pending until it settles, then Resolved or Rejected for good.

namespace platform::bridge {

enum class PromiseState { Pending, Resolved, Rejected };

} // namespace platform::bridge
