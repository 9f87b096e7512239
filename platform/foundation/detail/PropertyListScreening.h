#pragma once

// Checks made on a property list's bytes before libplist parses them, for what cannot be checked
// on its tree afterwards. libplist copies a binary list's shared objects once per reference while
// it parses, so a few hundred bytes of shared references would unfold into billions of values
// before there is a tree to measure, and its parse of a binary list takes time quadratic in the
// list's depth; and it gives a key cut at its first NUL character without a word (or aborts, for a
// binary list's UTF-16 key). Pure functions, in time and memory linear in the input; safe from
// any thread.

#include "platform/foundation/detail/PropertyListLimits.h"

#include <string_view>

namespace platform::foundation::detail {

/// True when `bytes` may be handed to libplist: a binary list ("bplist" header) whose object table
/// is well formed, free of cycles and of NUL characters in texts, and within the limits; or a text
/// list without a NUL byte, which XML never allows.
bool isSafeToParse(std::string_view bytes, PropertyListLimits limits);

} // namespace platform::foundation::detail
