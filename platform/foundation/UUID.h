#pragma once

// A universally unique identifier. A default-made UUID is a new random one (version 4); its
// uuidString() is the standard 36-character form in upper case, e.g.
// "E621E1F8-C36C-495A-93FC-0C247A3E6E5F". A value type: safe to make and read on any thread.

#include <array>
#include <cstdint>
#include <string>

namespace platform::foundation {

class UUID {
public:
    UUID();

    std::string uuidString() const;
    bool operator==(const UUID& other) const = default;

private:
    std::array<std::uint8_t, 16> bytes_;
};

} // namespace platform::foundation
