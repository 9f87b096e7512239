#pragma once

// Checks made on a property list's bytes before the parser sees them. The parser recurses once
// per level of nesting, copies a binary list's shared objects once per reference, aborts on a
// text holding a NUL character and reads a text list cut short as far as it goes. So deep
// nesting would overflow its stack, a few hundred bytes of shared references would unfold into
// billions of values, and a truncated file would pass for a smaller one. These checks refuse all
// of them, in time and memory linear in the input. Pure functions, safe from any thread.

#include <cstddef>
#include <string_view>

namespace platform::foundation::detail {

struct PropertyListLimits {
    std::size_t maximumDepth;
    /// How many values a binary list may unfold into, counting each reference to a shared object.
    std::size_t maximumValues;
};

/// True when `bytes` may be handed to the parser: a binary list ("bplist" header) whose object
/// table is well formed, free of cycles and NUL characters in texts, and within the limits; or a
/// text list that closes every array and dictionary it opens, nests them no deeper than the
/// limit, and then closes its root with </plist>, without a NUL byte up to there. A text list's
/// markup must be found exactly where the parser finds it, so it may hold only what a real list
/// holds: comments, character data, processing instructions, a DOCTYPE without an internal subset
/// and tags whose attributes are plain double-quoted values. What follows the closing </plist>,
/// which the parser never reads, is not looked at.
bool isSafeToParse(std::string_view bytes, PropertyListLimits limits);

} // namespace platform::foundation::detail
