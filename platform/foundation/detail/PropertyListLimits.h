#pragma once

// The bounds within which a property list is read.

#include <cstddef>

namespace platform::foundation::detail {

struct PropertyListLimits {
    /// Arrays and dictionaries, one inside the other: the root is the first, an empty one is a level
    /// too, and a value inside the deepest adds none.
    std::size_t maximumDepth;
    /// Values in all: the root, each member of an array, each key and each value of a dictionary,
    /// each reference of a binary list to a shared object counting anew.
    std::size_t maximumValues;
};

} // namespace platform::foundation::detail
