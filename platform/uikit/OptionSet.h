#pragma once

// Enumerations used as sets of flags (modifier keys, menu options, element attributes): an
// enumeration opts in by specialising IsOptionSet, and gets | and contains().

#include <type_traits>

namespace platform::uikit {

template <class Enumeration>
struct IsOptionSet : std::false_type {};

template <class Enumeration>
concept OptionSet = std::is_enum_v<Enumeration> && IsOptionSet<Enumeration>::value;

template <OptionSet Enumeration>
constexpr auto rawValue(Enumeration set) {
    return static_cast<std::underlying_type_t<Enumeration>>(set);
}

template <OptionSet Enumeration>
constexpr Enumeration operator|(Enumeration left, Enumeration right) {
    return static_cast<Enumeration>(rawValue(left) | rawValue(right));
}

/// True when every flag of `members` is in `set`.
template <OptionSet Enumeration>
constexpr bool contains(Enumeration set, Enumeration members) {
    return (rawValue(set) & rawValue(members)) == rawValue(members);
}

} // namespace platform::uikit
