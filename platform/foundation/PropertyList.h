#pragma once

// Property lists, XML or binary, read into Foundation values: strings become texts, integers
// integers, reals reals, booleans booleans, data data, dates reals (seconds since the reference
// date, 2001-01-01 00:00:00 UTC), arrays arrays and dictionaries dictionaries (in the file's
// order). Only a dictionary at the root is accepted. Anything else gives none, never a crash nor a
// wait: an unreadable or missing file, a path that is no regular file (a FIFO, a device, a folder),
// input over `maximumSize`, a broken or hostile list (arrays and dictionaries nested more than
// `maximumDepth` levels, the root the first and a value in the deepest adding none, or a binary
// list whose shared objects would unfold into more than `maximumUnfoldedValues`). Safe from any
// thread.

#include "platform/foundation/Value.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

namespace platform::foundation::PropertyList {

/// Far above any real application list (a few kilobytes), far below what would stall a reader.
inline constexpr std::size_t maximumSize = std::size_t{1} << 20;
inline constexpr std::size_t maximumDepth = 256;
/// Values a binary list may unfold into, each reference to a shared object counting anew.
inline constexpr std::size_t maximumUnfoldedValues = maximumSize / 8;

std::optional<Dictionary> dictionaryWithContentsOfFile(const std::filesystem::path& path);
std::optional<Dictionary> dictionaryFromBytes(std::string_view bytes);

} // namespace platform::foundation::PropertyList
