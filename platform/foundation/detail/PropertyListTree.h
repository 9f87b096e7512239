#pragma once

// A property list read by libplist into its tree, and the tree into Foundation values. libplist
// parses and frees a tree with call frames for each level of nesting, so all of it happens on the
// large stack, unless the list's bytes show that it cannot nest deeper than the limit (a text list
// with no more '<' than that); and the tree is measured without recursion before anything else
// reads it. So a list nested past the limit is refused here, whatever a check in front of the
// parse made of it, and never overflows a stack. Safe from any thread.

#include "platform/foundation/Value.h"
#include "platform/foundation/detail/PropertyListLimits.h"

#include <optional>
#include <string_view>

namespace platform::foundation::detail {

/// The root dictionary of the list in `bytes`, or none: when libplist reads no tree from them, when
/// the root is not a dictionary, when the tree nests deeper or holds more values than `limits`
/// allow, when a text holds a NUL character, or when the large stack cannot be had. Walking the tree takes time linear
/// in its values.
///
/// Two things must be checked before: libplist unfolds a binary list's shared objects while it
/// parses, before there is a tree to measure, so a binary list must have passed the screening; and
/// libplist has no call that reads a key with its length (a key comes cut at a NUL, or aborts the
/// process when it is a binary list's UTF-16 text holding one), so a list whose key may hold a NUL
/// must have been refused.
std::optional<Dictionary> readTree(std::string_view bytes, PropertyListLimits limits);

} // namespace platform::foundation::detail
