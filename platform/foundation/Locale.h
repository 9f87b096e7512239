#pragma once

// A locale as Foundation names it, and the language part of a locale identifier with its likely
// subtags. Both are plain values, safe to make and read on any thread; each one computes its
// answers from its own identifier and shares nothing with any other.

#include <optional>
#include <string>
#include <string_view>

namespace platform::foundation {

class Locale {
public:
    class Language;

    /// Keeps the identifier as given ("en_GB" and "en-GB" are both identifiers).
    explicit Locale(std::string identifier) : identifier_(std::move(identifier)) {}

    const std::string& identifier() const { return identifier_; }
    bool operator==(const Locale& other) const = default;

private:
    std::string identifier_;
};

/// The language of a locale identifier, with "-" or "_" between its subtags: its language code,
/// script and region as the identifier gives them, and its maximal identifier, in which the
/// likely script and region are filled in from Unicode's likely-subtags data. An identifier
/// without a language code (empty, "und", or one whose first subtag is not 2-3 or 5-8 letters)
/// has none, and maximising it invents none.
class Locale::Language {
public:
    explicit Language(std::string_view identifier);

    /// Hyphen form with the likely subtags added: "en-Latn-GB" for "en_GB". Without a language
    /// code, the identifier's own subtags under "und" ("und", "und-Hant").
    std::string maximalIdentifier() const;

    std::optional<std::string> languageCode() const;
    std::optional<std::string> script() const;
    std::optional<std::string> region() const;

private:
    bool hasLanguageCode_;
    /// What ICU reads: the identifier, or without a language code its subtags under "und".
    std::string icuText_;
};

/// The identifier with "-" between its subtags where it has "_": "en_GB" becomes "en-GB".
std::string hyphenated(std::string_view identifier);

} // namespace platform::foundation
