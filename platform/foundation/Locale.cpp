#include "platform/foundation/Locale.h"

#include <unicode/uloc.h>
#include <unicode/utypes.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace platform::foundation {

namespace {

bool isLower(char character) { return character >= 'a' && character <= 'z'; }
bool isUpper(char character) { return character >= 'A' && character <= 'Z'; }
bool isLetter(char character) { return isLower(character) || isUpper(character); }
bool isDigit(char character) { return character >= '0' && character <= '9'; }

template <typename Kind>
bool allOf(std::string_view text, Kind kind) {
    for (const char character : text) {
        if (!kind(character)) {
            return false;
        }
    }
    return true;
}

bool hasLanguageSubtagLength(std::string_view subtag) {
    return (subtag.size() >= 2 && subtag.size() <= 3) || (subtag.size() >= 5 && subtag.size() <= 8);
}

/// Whether `code` is one of the codes of its length written one after another in `codes`.
bool isOneOfCodes(std::string_view code, std::string_view codes) {
    if (code.empty()) {
        return false;
    }
    for (std::size_t index = 0; index + code.size() <= codes.size(); index += code.size()) {
        if (codes.substr(index, code.size()) == code) {
            return true;
        }
    }
    return false;
}

/// The deprecated language codes that ICU's maximisation keeps and its conversion to a language
/// tag renames ("iw" becomes "he", "gav" becomes "dev"), by length. Asking ICU costs as much as
/// a maximisation, and for a three-letter code several.
constexpr std::string_view renamedTwoLetterLanguages = "iniwjijwmo";
constexpr std::string_view renamedThreeLetterLanguages =
    "aamadpaueayxbgmbjdccqcjrckacmkcoycqudrhdrwgavgfxggngtiguvhrribiilwjegkgckghkojkrmktrkvskwqkxekzj"
    "kztliilmmmegmstmwjmytnadncpnnxntsounpcrpmcpmuppapprprypuzscaskktduthcthxtietkktlwtmptnetnftsfuok"
    "xbaxiaxkhxsjybdymaymtyosyuu";

bool isRenamedLanguage(std::string_view language) {
    switch (language.size()) {
    case 2: return isOneOfCodes(language, renamedTwoLetterLanguages);
    case 3: return isOneOfCodes(language, renamedThreeLetterLanguages);
    default: return false;
    }
}

/// The first subtag: everything before the first separator or keyword mark.
std::string_view firstSubtag(std::string_view identifier) {
    std::size_t end = 0;
    while (end < identifier.size() && identifier[end] != '-' && identifier[end] != '_' && identifier[end] != '@') {
        ++end;
    }
    return identifier.substr(0, end);
}

/// ICU maximises "", "und" and anything it cannot read as a language to en-Latn-US without a
/// word, so whether there is a language code at all is decided here, from the identifier's text.
bool hasLanguageSubtag(std::string_view identifier) {
    if (identifier.find('\0') != std::string_view::npos) {
        return false; // ICU would read only up to it and answer for another identifier
    }
    const std::string_view language = firstSubtag(identifier);
    if (!hasLanguageSubtagLength(language) || !allOf(language, isLetter)) {
        return false;
    }
    const auto lower = [](char character) { return static_cast<char>(character | 0x20); };
    return !(language.size() == 3 && lower(language[0]) == 'u' && lower(language[1]) == 'n' &&
             lower(language[2]) == 'd');
}

std::string textForIcu(std::string_view identifier, bool hasLanguageCode) {
    if (hasLanguageCode) {
        return std::string(identifier);
    }
    std::string text = "und" + std::string(identifier.substr(firstSubtag(identifier).size()));
    text.erase(std::find(text.begin(), text.end(), '\0'), text.end());
    return text;
}

/// Calls one of ICU's locale functions that write into a buffer, with a larger one when needed.
template <typename Function>
std::optional<std::string> writtenByIcu(Function function) {
    std::array<char, ULOC_FULLNAME_CAPACITY> buffer;
    UErrorCode status = U_ZERO_ERROR;
    const std::int32_t length = function(buffer.data(), static_cast<std::int32_t>(buffer.size()), &status);
    if ((status == U_BUFFER_OVERFLOW_ERROR || status == U_STRING_NOT_TERMINATED_WARNING) && length > 0) {
        std::string larger(static_cast<std::size_t>(length) + 1, '\0');
        status = U_ZERO_ERROR;
        function(larger.data(), static_cast<std::int32_t>(larger.size()), &status);
        larger.resize(static_cast<std::size_t>(length));
        return U_SUCCESS(status) ? std::optional(larger) : std::nullopt;
    }
    if (U_FAILURE(status) || length < 0) {
        return std::nullopt;
    }
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

/// The subtags of a locale name: "en_Latn_GB" as ICU writes it, or an identifier as given.
struct NameParts {
    std::string_view language;
    std::string_view script;
    std::string_view region;
    /// Variants, extensions or keywords follow.
    bool hasMore = false;
};

/// Reads a name laid out as ICU writes one: language, then a four-letter script, then a region
/// of two or three characters (an empty field when only a variant follows), with "_" or "-"
/// between them; keywords after "@".
NameParts partsOfName(std::string_view name) {
    NameParts parts;
    if (const std::size_t keywords = name.find('@'); keywords != std::string_view::npos) {
        parts.hasMore = true;
        name = name.substr(0, keywords);
    }
    std::array<std::string_view, 3> fields;
    std::size_t count = 0;
    const char* const end = name.data() + name.size();
    for (const char* start = name.data();; ++start) {
        const char* stop = start;
        while (stop != end && *stop != '_' && *stop != '-') {
            ++stop;
        }
        if (count == fields.size()) {
            parts.hasMore = true;
            break;
        }
        fields[count++] = std::string_view(start, static_cast<std::size_t>(stop - start));
        if (stop == end) {
            break;
        }
        start = stop;
    }
    std::size_t next = 0;
    parts.language = fields[next++];
    if (next < count && fields[next].size() == 4 && allOf(fields[next], isLetter)) {
        parts.script = fields[next++];
    }
    if (next < count && (fields[next].size() == 2 || fields[next].size() == 3 || fields[next].empty())) {
        parts.region = fields[next++];
    }
    parts.hasMore = parts.hasMore || next < count;
    return parts;
}

/// True for a lower-case language code, a title-case script and an upper-case or numeric
/// region, each optional after the language: subtags that ICU reads as written, except that it
/// may shorten a three-letter language code ("eng" is "en"). What follows them (variants,
/// extensions, keywords) does not change how ICU reads them.
bool hasCanonicalSubtags(const NameParts& parts) {
    const std::string_view language = parts.language;
    const std::string_view script = parts.script;
    const std::string_view region = parts.region;
    return hasLanguageSubtagLength(language) && allOf(language, isLower) &&
           (script.empty() || (script.size() == 4 && isUpper(script[0]) && allOf(script.substr(1), isLower))) &&
           (region.empty() || (region.size() == 2 && allOf(region, isUpper)) ||
            (region.size() == 3 && allOf(region, isDigit)));
}

std::optional<std::string> nonEmpty(std::string_view subtag) {
    if (subtag.empty()) {
        return std::nullopt;
    }
    return std::string(subtag);
}

enum class Subtag { Language, Script, Region };

/// One subtag of the text as ICU reads it; read here where the text is already canonical, since
/// ICU's own reading costs about as much as a maximisation. Read each time it is asked for, so
/// that a language stays a plain value that any thread may read.
std::optional<std::string> subtagOf(const std::string& text, Subtag subtag) {
    const NameParts parts = partsOfName(text);
    const bool readAsWritten =
        hasCanonicalSubtags(parts) && !(subtag == Subtag::Language && parts.language.size() == 3);
    if (readAsWritten) {
        switch (subtag) {
        case Subtag::Language: return nonEmpty(parts.language);
        case Subtag::Script: return nonEmpty(parts.script);
        case Subtag::Region: return nonEmpty(parts.region);
        }
    }
    const char* id = text.c_str();
    const std::optional<std::string> read =
        writtenByIcu([id, subtag](char* out, std::int32_t capacity, UErrorCode* status) {
            switch (subtag) {
            case Subtag::Language: return uloc_getLanguage(id, out, capacity, status);
            case Subtag::Script: return uloc_getScript(id, out, capacity, status);
            case Subtag::Region: break;
            }
            return uloc_getCountry(id, out, capacity, status);
        });
    return read ? nonEmpty(*read) : std::nullopt;
}

/// The hyphen form of a name that ICU wrote. Language, script and region alone only need "-"
/// for "_", done here since ICU's own conversion costs as much as a maximisation; ICU converts
/// the rest, and the deprecated codes that its conversion renames.
std::string hyphenForm(std::string name) {
    const NameParts parts = partsOfName(name);
    const bool joinable = !parts.hasMore && hasCanonicalSubtags(parts) && !isRenamedLanguage(parts.language) &&
                          !isOneOfCodes(parts.region, "BUDDFXTPYDZR");
    if (joinable) {
        std::replace(name.begin(), name.end(), '_', '-');
        return name;
    }
    const char* id = name.c_str();
    return writtenByIcu([id](char* out, std::int32_t capacity, UErrorCode* status) {
               return uloc_toLanguageTag(id, out, capacity, false, status);
           })
        .value_or("und");
}

} // namespace

Locale::Language::Language(std::string_view identifier)
    : hasLanguageCode_(hasLanguageSubtag(identifier)), icuText_(textForIcu(identifier, hasLanguageCode_)) {}

std::string Locale::Language::maximalIdentifier() const {
    if (!hasLanguageCode_) {
        // ICU's conversion may take a later subtag for the language ("und-hin_D_" becomes "hi").
        std::string written = hyphenForm(icuText_);
        return hasLanguageSubtag(written) ? "und" : written;
    }
    const char* id = icuText_.c_str();
    std::optional<std::string> maximal = writtenByIcu([id](char* out, std::int32_t capacity, UErrorCode* status) {
        return uloc_addLikelySubtags(id, out, capacity, status);
    });
    return hyphenForm(maximal ? std::move(*maximal) : icuText_);
}

std::optional<std::string> Locale::Language::languageCode() const {
    return hasLanguageCode_ ? subtagOf(icuText_, Subtag::Language) : std::nullopt;
}

std::optional<std::string> Locale::Language::script() const { return subtagOf(icuText_, Subtag::Script); }

std::optional<std::string> Locale::Language::region() const { return subtagOf(icuText_, Subtag::Region); }

std::string hyphenated(std::string_view identifier) {
    std::string result(identifier);
    std::replace(result.begin(), result.end(), '_', '-');
    return result;
}

} // namespace platform::foundation
