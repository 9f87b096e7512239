#pragma once

// Text equality as the platform's strings compare: two UTF-8 texts are equal when they are
// canonically equivalent (a precomposed "é" equals "e" followed by a combining acute accent), and
// differ on every other difference, letter case and surrounding spaces included; nothing is
// trimmed or folded. Bytes that are not valid UTF-8 are compared as they are, so two different
// ill-formed texts never count as equal. A pure function: any thread.

#include <string_view>

namespace platform::foundation {

bool stringsEqual(std::string_view first, std::string_view second);

} // namespace platform::foundation
