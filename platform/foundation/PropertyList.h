#pragma once

// Property lists, XML or binary, read into Foundation values: strings become texts, integers
// integers, reals reals, booleans booleans, data data, dates reals (seconds since the reference
// date, 2001-01-01 00:00:00 UTC), arrays arrays and dictionaries dictionaries (in the file's
// order; a key named twice keeps its first place and takes its last value). Only a dictionary at
// the root is accepted. Anything else gives none, never a crash, an abort nor a wait: an
// unreadable or missing file, a path that is no regular file (a FIFO, a device, a folder), input
// over `maximumSize`, a list that nests arrays and dictionaries more than `maximumDepth` levels
// (the root the first, a value in the deepest adding none) or holds more than
// `maximumUnfoldedValues`, a text or key holding a NUL character, or a broken list. Beyond
// libplist's own parse, reading grows with the input as that parse does (a dictionary's keys are
// sorted once). libplist parses and frees where no list within the size limit can overflow the
// stack: on the caller's when the bytes show the list cannot nest past the limit, otherwise on a
// thread of the reader's own with a large stack. Safe from any thread.

#include "platform/foundation/Value.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

namespace platform::foundation::PropertyList {

/// Far above any real application list (a few kilobytes), far below what would stall a reader.
inline constexpr std::size_t maximumSize = std::size_t{1} << 20;
inline constexpr std::size_t maximumDepth = 256;
/// Values a list may hold: the root, each member of an array, each key and each value of a
/// dictionary, each reference of a binary list to a shared object counting anew.
inline constexpr std::size_t maximumUnfoldedValues = maximumSize / 8;

std::optional<Dictionary> dictionaryWithContentsOfFile(const std::filesystem::path& path);
std::optional<Dictionary> dictionaryFromBytes(std::string_view bytes);

} // namespace platform::foundation::PropertyList
