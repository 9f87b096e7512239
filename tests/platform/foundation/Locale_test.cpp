/*
 * Checks Locale::Language against a table of identifiers and against ICU's own functions.
 * maximalIdentifier adds the likely script and region and writes the result as a language tag.
 * languageCode, script and region report the identifier's own subtags as ICU reads them, without
 * adding likely ones, and give none for a subtag the identifier lacks. Helpers call ICU's
 * buffer-writing functions directly to produce the expected values.
 */
#include "platform/foundation/Locale.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unicode/uloc.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using platform::foundation::Locale;

// One row of expectations: the maximal identifier, and the subtags read from the identifier
// itself, with none where it lacks them.
struct LanguageCase {
    std::string name;
    std::string identifier;
    std::string maximalIdentifier;
    std::optional<std::string> languageCode;
    std::optional<std::string> script;
    std::optional<std::string> region;
};

// The parts are not maximised or renamed: "iw" keeps its language code and "pt-TP" its region,
// while the maximal identifier uses he and TL. A language subtag ICU does not accept makes the
// language "und", as when "-en" gives "und-EN".
const LanguageCase languageCases[] = {
    {"language alone", "en", "en-Latn-US", "en", std::nullopt, std::nullopt},
    {"underscore between subtags", "en_AU", "en-Latn-AU", "en", std::nullopt, "AU"},
    {"region other than the likely one", "fr-CA", "fr-Latn-CA", "fr", std::nullopt, "CA"},
    {"region implying a script", "zh-TW", "zh-Hant-TW", "zh", std::nullopt, "TW"},
    {"script implying a region", "zh-Hant", "zh-Hant-TW", "zh", "Hant", std::nullopt},
    {"underscore with a script-implying region", "zh_HK", "zh-Hant-HK", "zh", std::nullopt, "HK"},
    {"three-letter language", "yue_CN", "yue-Hans-CN", "yue", std::nullopt, "CN"},
    {"numeric region", "es-419", "es-Latn-419", "es", std::nullopt, "419"},
    {"script given, region likely", "es-Latn", "es-Latn-ES", "es", "Latn", std::nullopt},
    {"script other than the likely one", "hi-Latn", "hi-Latn-IN", "hi", "Latn", std::nullopt},
    {"variant kept", "hi-IN-translit", "hi-Deva-IN-translit", "hi", std::nullopt, "IN"},
    {"letter case of the identifier", "EN-gb", "en-Latn-GB", "en", std::nullopt, "GB"},
    {"already maximal", "en-Latn-GB", "en-Latn-GB", "en", "Latn", "GB"},
    {"three-letter code with a two-letter form", "eng-GB", "en-Latn-GB", "en", std::nullopt, "GB"},
    {"lower-case region", "en-gb", "en-Latn-GB", "en", std::nullopt, "GB"},
    {"keywords", "en_GB@calendar=gregorian", "en-Latn-GB-u-ca-gregory", "en", std::nullopt, "GB"},
    {"deprecated language code", "iw", "he-Hebr-IL", "iw", std::nullopt, std::nullopt},
    {"deprecated three-letter language code", "gav", "dev", "gav", std::nullopt, std::nullopt},
    {"deprecated three-letter code with likely data", "kxe", "tvd-Latn-ZZ", "kxe", std::nullopt, std::nullopt},
    {"deprecated region code", "pt-TP", "pt-Latn-TL", "pt", std::nullopt, "TP"},
    {"variant after a language alone", "sl-rozaj", "sl-Latn-SI-rozaj", "sl", std::nullopt, std::nullopt},
    {"language without likely data", "abcdefgh", "abcdefgh", "abcdefgh", std::nullopt, std::nullopt},
    {"empty", "", "und", std::nullopt, std::nullopt, std::nullopt},
    {"undetermined", "und", "und", std::nullopt, std::nullopt, std::nullopt},
    {"undetermined in capitals", "UND", "und", std::nullopt, std::nullopt, std::nullopt},
    {"undetermined with a script", "und-Hant", "und-Hant", std::nullopt, "Hant", std::nullopt},
    {"undetermined with a region", "und_US", "und-US", std::nullopt, std::nullopt, "US"},
    {"digits for a language", "123", "und", std::nullopt, std::nullopt, std::nullopt},
    {"one letter", "x", "und", std::nullopt, std::nullopt, std::nullopt},
    {"four letters", "root", "und", std::nullopt, std::nullopt, std::nullopt},
    {"nine letters", "abcdefghi", "und", std::nullopt, std::nullopt, std::nullopt},
    {"leading separator", "-en", "und-EN", std::nullopt, std::nullopt, "EN"},
    {"subtags that ICU would write as a language", "-hin_D_", "und", std::nullopt, std::nullopt, "HIN"},
    {"non-ASCII letter", "\xc3\xa9n", "und", std::nullopt, std::nullopt, std::nullopt},
    {"embedded NUL", std::string("en\0-GB", 6), "und-GB", std::nullopt, std::nullopt, "GB"},
};

TEST(LocaleLanguage, MaximisesAndSplitsIdentifiers) {
    for (const LanguageCase& testCase : languageCases) {
        // Each row is parsed once, and its four results are checked separately so that one wrong
        // subtag does not hide the others.
        const Locale::Language language(testCase.identifier);
        EXPECT_EQ(language.maximalIdentifier(), testCase.maximalIdentifier) << testCase.name;
        EXPECT_EQ(language.languageCode(), testCase.languageCode) << testCase.name;
        EXPECT_EQ(language.script(), testCase.script) << testCase.name;
        EXPECT_EQ(language.region(), testCase.region) << testCase.name;
    }
}

/// What one of ICU's functions that write into a buffer writes.
template <typename Function>
std::string icuWrites(Function function) {
    // Capacity is passed as one less than the size of the zeroed buffer, so the last byte stays
    // zero even when ICU fills the rest without terminating it. ICU reports that case as a
    // warning, which U_SUCCESS still counts as success.
    char buffer[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    function(buffer, static_cast<int32_t>(sizeof buffer - 1), &status);
    EXPECT_TRUE(U_SUCCESS(status));
    // The string stops at the first NUL, so only what ICU wrote is returned.
    return std::string(buffer);
}

/// The identifier maximised and written as a language tag by ICU alone.
std::string icuMaximalIdentifier(const char* identifier) {
    // Likely subtags are first added to the locale ID, which is then converted to a language tag
    // with non-strict conversion; this pair of ICU calls serves as the reference.
    const std::string maximal = icuWrites([&](char* out, int32_t capacity, UErrorCode* status) {
        return uloc_addLikelySubtags(identifier, out, capacity, status);
    });
    return icuWrites([&](char* out, int32_t capacity, UErrorCode* status) {
        return uloc_toLanguageTag(maximal.c_str(), out, capacity, false, status);
    });
}

// Language reads canonical identifiers and joins plain maximal names itself; ICU's own reading
// and conversion must give the same.
TEST(LocaleLanguage, AgreesWithIcu) {
    // Includes legacy and deprecated codes, variants, keywords, private use, grandfathered tags
    // and an empty subtag, where ICU's reading could differ from plain splitting at separators.
    const char* const identifiers[] = {
        "en-GB",
        "en_US",
        "es-419",
        "fr-CA",
        "zh-TW",
        "zh-Hans",
        "zh_HK",
        "yue-CN",
        "wuu-CN",
        "hi-IN-translit",
        "hi-Latn",
        "ar-SA",
        "nb-NO",
        "he-IL",
        "ja-JP",
        "sr-ME",
        "az-Cyrl",
        "ca-ES-valencia",
        "de-CH-1901",
        "en-US-posix",
        "eng",
        "fra-CA",
        "heb",
        "in",
        "mo",
        "de-DD",
        "fr-ZR",
        "en-Zzzz",
        "en-Qaaa",
        "tlh",
        "EN-Gb",
        "en-latn-gb",
        "en-GB-u-ca-gregory",
        "en-x-private",
        "zh-min-nan",
        "art-lojban",
        "en--GB",
    };
    // ICU writes an empty string for an absent subtag, and Language reports that as none.
    const auto orNone = [](std::string subtag) { return subtag.empty() ? std::nullopt : std::optional(subtag); };
    for (const char* identifier : identifiers) {
        const Locale::Language language(identifier);
        // The same identifier goes to Language and to ICU, so any difference in canonicalising or
        // splitting shows up under that identifier.
        EXPECT_EQ(language.maximalIdentifier(), icuMaximalIdentifier(identifier)) << identifier;
        EXPECT_EQ(language.languageCode(), orNone(icuWrites([&](char* out, int32_t capacity, UErrorCode* status) {
                      return uloc_getLanguage(identifier, out, capacity, status);
                  })))
            << identifier;
        EXPECT_EQ(language.script(), orNone(icuWrites([&](char* out, int32_t capacity, UErrorCode* status) {
                      return uloc_getScript(identifier, out, capacity, status);
                  })))
            << identifier;
        EXPECT_EQ(language.region(), orNone(icuWrites([&](char* out, int32_t capacity, UErrorCode* status) {
                      return uloc_getCountry(identifier, out, capacity, status);
                  })))
            << identifier;
    }
}

// ICU's conversion renames deprecated codes that its maximisation keeps ("gav" becomes "dev"); a
// maximal name that Language joins itself must never hold one.
TEST(LocaleLanguage, WritesEveryTwoAndThreeLetterLanguageAsIcuDoes) {
    // Every code of two or three lowercase letters is tried, 676 + 17,576 = 18,252 codes in all.
    // Mismatches are collected so that one failure lists all of them.
    std::vector<std::string> differing;
    const auto check = [&](const std::string& code) {
        if (code == "und") {
            return; // names no language, so Language leaves it as it is
        }
        const std::string written = Locale::Language(code).maximalIdentifier();
        if (written != icuMaximalIdentifier(code.c_str())) {
            differing.push_back(code + " as " + written);
        }
    };
    for (char first = 'a'; first <= 'z'; ++first) {
        for (char second = 'a'; second <= 'z'; ++second) {
            check({first, second});
            for (char third = 'a'; third <= 'z'; ++third) {
                check({first, second, third});
            }
        }
    }
    EXPECT_THAT(differing, testing::IsEmpty());
}

TEST(LocaleLanguage, MaximalIdentifierReadsBackAsItsParts) {
    // zh_TW maximises to zh-Hant-TW, and reading that back must give all three parts as subtags
    // written in it.
    const Locale::Language maximal(Locale::Language("zh_TW").maximalIdentifier());
    EXPECT_EQ(maximal.languageCode(), "zh");
    EXPECT_EQ(maximal.script(), "Hant");
    EXPECT_EQ(maximal.region(), "TW");
}

TEST(Locale, KeepsItsIdentifierAsGiven) {
    // The identifier is stored as given, with underscores and hyphens left as they are.
    EXPECT_EQ(Locale("en_GB").identifier(), "en_GB");
    EXPECT_EQ(Locale("en-GB").identifier(), "en-GB");
}

} // namespace
