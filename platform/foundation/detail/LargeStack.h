#pragma once

// A stack large enough for libplist, whose parser and plist_free() take call frames for each level
// of nesting: no list within the size limit can overflow it, however deep it nests, whichever
// thread asks. One thread has that stack; it starts on first use and then waits for work for the
// life of the process. Safe from any thread.

#include <cstddef>
#include <functional>

namespace platform::foundation::detail {

/// Reserved, not committed: a page costs memory only once a deep list has touched it.
///
/// libplist 2.2's use, measured per level of nesting: a binary list's parse 96 bytes, plist_free()
/// 48 bytes, a text list's parse 48 bytes when it fails part way (it frees what it built) and a
/// few kilobytes in all when it succeeds. Within 1 MiB, a text list nests at most 149,796 levels
/// ("<array>", seven bytes a level): 7.2 MB. A binary list needs an object for each level, with an
/// entry of at least three bytes in its offset table once it has more than 65,536 objects, so it
/// nests at most 349,525 levels: 33.6 MB. 64 MiB is twice that.
inline constexpr std::size_t largeStackSize = std::size_t{64} << 20;

/// Runs `work` on the large stack and returns once it has run; what it throws is thrown here.
/// Callers take turns, one piece of work at a time. `work` must not call this itself. False, with
/// nothing run, when the thread cannot be started (the system is out of threads or memory); a
/// later call tries again.
bool runOnLargeStack(const std::function<void()>& work);

} // namespace platform::foundation::detail
