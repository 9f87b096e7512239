#pragma once

// SHA-256 over a run of bytes, computed in one pass (one hash state, one update, finalise). Pure:
// safe from any thread.

#include <array>
#include <cstdint>
#include <string_view>

namespace platform::crypto {

using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest sha256(std::string_view bytes);

} // namespace platform::crypto
