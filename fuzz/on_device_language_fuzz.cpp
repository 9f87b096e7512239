// "onDeviceLanguage" with any request, any list of supported identifiers, any default recogniser
// and any on-device subset, checked against a model of the rule that shares nothing with the
// module but the platform's answers: language and script come straight from ICU's likely
// subtags, and the candidates are the matching supported identifiers, the preferred ones first
// (the request, the default recogniser's locale, the likely-region identifier), then the others
// in ascending byte order. The module's candidates, the recognisers it asks for and its answer
// must all be the model's.
//
// Identifiers are made of the subtags that identifiers have: a language (or a first subtag that
// is none), then maybe a script, a region and a variant, each after "-" or "_", in any letter
// case. ICU's entry points read malformed text (empty subtags, keywords, stray bytes) each in
// its own way, so the rule has no one answer there; the platform's unit tests cover it.

#include "SpeechOnDevice/SpeechOnDeviceModule.h"
#include "fuzz/FuzzCheck.h"
#include "platform/foundation/Locale.h"
#include "platform/speech/SpeechConfiguration.h"
#include "platform/speech/SpeechRecognizer.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <unicode/locid.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using marbletoft::speech_on_device::SpeechOnDeviceModule;
using platform::foundation::hyphenated;
using platform::foundation::Locale;
using platform::speech::OnDeviceRecognition;
using platform::speech::SpeechRecognizer;

/// Subtags of the identifiers the platform reports, and some that name no language: families
/// of one language that differ in region or script, so that the order among matches and the
/// script both decide; codes that ICU renames; letter case that makes another text.
constexpr std::array<std::string_view, 20> kLanguages = {
    "en", "fr",  "zh",  "yue", "es",  "sr", "hi", "pa",   "iw",  "he",
    "pt", "gav", "dev", "EN",  "und", "",   "x",  "root", "123", "abcdefgh",
};
constexpr std::array<std::string_view, 8> kScripts = {"Latn", "Hant", "Hans", "Cyrl", "Arab", "Deva", "Hebr", "latn"};
constexpr std::array<std::string_view, 16> kRegions = {
    "US", "GB", "AU", "IN", "FR", "CA", "CN", "HK", "TW", "419", "ES", "RS", "PK", "IL", "BR", "gb",
};
constexpr std::array<std::string_view, 2> kVariants = {"translit", "posix"};

enum class Characters { Letters, Digits };

/// `length` letters of either case, or digits.
std::string randomSubtag(FuzzedDataProvider& data, std::size_t length, Characters characters = Characters::Letters) {
    std::string subtag;
    for (std::size_t i = 0; i < length; ++i) {
        const auto byte = data.ConsumeIntegral<std::uint8_t>();
        subtag += characters == Characters::Digits ? static_cast<char>('0' + byte % 10)
                                                   : static_cast<char>((byte & 0x20 ? 'a' : 'A') + byte % 26);
    }
    return subtag;
}

/// One of the known subtags, or one that `makeRandom` makes.
template <std::size_t size>
std::string knownOr(FuzzedDataProvider& data, const std::array<std::string_view, size>& known, auto makeRandom) {
    return data.ConsumeBool() ? std::string(data.PickValueInArray(known)) : makeRandom();
}

std::string identifier(FuzzedDataProvider& data) {
    std::string text =
        knownOr(data, kLanguages, [&] { return randomSubtag(data, data.ConsumeIntegralInRange<std::size_t>(0, 9)); });
    const auto append = [&](const std::string& subtag) { text += (data.ConsumeBool() ? "-" : "_") + subtag; };
    if (data.ConsumeBool()) append(knownOr(data, kScripts, [&] { return randomSubtag(data, 4); }));
    if (data.ConsumeBool()) {
        append(knownOr(data, kRegions, [&] {
            return data.ConsumeBool() ? randomSubtag(data, 2) : randomSubtag(data, 3, Characters::Digits);
        }));
    }
    if (data.ConsumeBool()) {
        append(knownOr(data, kVariants,
                       [&] { return randomSubtag(data, data.ConsumeIntegralInRange<std::size_t>(5, 8)); }));
    }
    return text;
}

/// The recogniser the platform makes for `candidate`, and whether it works on the device.
bool worksOnDevice(const std::string& candidate) {
    const std::optional<SpeechRecognizer> recognizer = SpeechRecognizer::forLocale(Locale(candidate));
    return recognizer && recognizer->supportsOnDeviceRecognition();
}

namespace model {

struct LanguageAndScript {
    std::optional<std::string> language;
    std::optional<std::string> script;

    bool operator==(const LanguageAndScript& other) const = default;
};

std::optional<std::string> nonEmpty(const char* subtag) {
    if (*subtag == '\0') return std::nullopt;
    return std::string(subtag);
}

/// Whether the identifier names a language: its first subtag is one of 2-3 or 5-8 letters other
/// than "und". ICU cannot say, since it maximises "" and "und" to en-Latn-US.
bool namesLanguage(std::string_view identifier) {
    const std::string_view first = identifier.substr(0, identifier.find_first_of("-_"));
    const bool letters = std::all_of(first.begin(), first.end(),
                                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
    const bool length = (first.size() >= 2 && first.size() <= 3) || (first.size() >= 5 && first.size() <= 8);
    const bool undetermined =
        first.size() == 3 && (first[0] | 0x20) == 'u' && (first[1] | 0x20) == 'n' && (first[2] | 0x20) == 'd';
    return letters && length && !undetermined;
}

/// The identifier with its likely subtags, written as a language tag and read again from it, so
/// that a deprecated code reads as its replacement ("iw" as "he").
icu::Locale maximal(std::string_view identifier) {
    icu::Locale locale(std::string(identifier).c_str());
    UErrorCode status = U_ZERO_ERROR;
    locale.addLikelySubtags(status); // where ICU has none, the locale stays as given
    status = U_ZERO_ERROR;
    const std::string tag = locale.toLanguageTag<std::string>(status);
    status = U_ZERO_ERROR;
    return icu::Locale::forLanguageTag(tag, status);
}

LanguageAndScript languageAndScript(std::string_view identifier) {
    if (!namesLanguage(identifier)) return {};
    const icu::Locale locale = maximal(identifier);
    return {nonEmpty(locale.getLanguage()), nonEmpty(locale.getScript())};
}

/// The language joined to the region that it (with its script) most likely has.
std::optional<std::string> likelyRegionIdentifier(const LanguageAndScript& requested) {
    const std::string base = requested.script ? *requested.language + "-" + *requested.script : *requested.language;
    const std::optional<std::string> region = nonEmpty(maximal(base).getCountry());
    if (!region) return std::nullopt;
    return *requested.language + "-" + *region;
}

bool contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::vector<std::string> candidates(const std::string& request, const std::vector<std::string>& supported,
                                    const std::optional<std::string>& defaultRecognizerLocale) {
    const LanguageAndScript requested = languageAndScript(request);
    if (!requested.language) return {};
    std::vector<std::string> matching;
    for (const std::string& identifier : supported) {
        const std::string hyphenForm = hyphenated(identifier);
        const LanguageAndScript offered = languageAndScript(hyphenForm);
        if (offered.language && offered == requested) matching.push_back(hyphenForm);
    }
    std::sort(matching.begin(), matching.end());

    const std::optional<std::string> preferred[] = {
        hyphenated(request),
        defaultRecognizerLocale ? std::optional(hyphenated(*defaultRecognizerLocale)) : std::nullopt,
        likelyRegionIdentifier(requested),
    };
    std::vector<std::string> joined;
    for (const std::optional<std::string>& entry : preferred) {
        if (entry && contains(matching, *entry)) joined.push_back(*entry);
    }
    joined.insert(joined.end(), matching.begin(), matching.end());
    std::vector<std::string> distinct;
    for (const std::string& text : joined) {
        if (!contains(distinct, text)) distinct.push_back(text);
    }
    return distinct;
}

} // namespace model

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    platform::speech::SpeechConfiguration configuration;
    const std::size_t supportedCount = data.ConsumeIntegralInRange<std::size_t>(0, 12);
    for (std::size_t i = 0; i < supportedCount; ++i) {
        std::string supported = identifier(data);
        switch (data.ConsumeIntegralInRange(0, 2)) {
        case 0: configuration.recognizers.emplace(supported, OnDeviceRecognition::Supported); break;
        case 1: configuration.recognizers.emplace(supported, OnDeviceRecognition::Unsupported); break;
        default: break; // no recogniser for it at all
        }
        configuration.supportedLocales.push_back(std::move(supported));
    }
    // Recognisers for locales that are not supported, as a platform may have.
    if (data.ConsumeBool()) configuration.recognizers.emplace(identifier(data), OnDeviceRecognition::Supported);
    if (data.ConsumeBool()) configuration.defaultRecognizerLocale = identifier(data);
    const std::string request = identifier(data);

    const std::vector<std::string> supported = configuration.supportedLocales;
    const std::optional<std::string> defaultRecognizerLocale = configuration.defaultRecognizerLocale;
    const platform::speech::ScopedSpeechConfiguration inForce(std::move(configuration));
    const std::optional<std::string> answer = SpeechOnDeviceModule::onDeviceLanguage(request);
    const std::vector<std::string> asked = inForce.recognizerRequests();
    const std::size_t supportedReads = inForce.supportedLocalesRequests();
    const std::size_t defaultReads = inForce.defaultRecognizerRequests();
    const std::size_t expectedReads = model::languageAndScript(request).language ? 1 : 0;
    fuzzing::require(supportedReads == expectedReads && defaultReads == expectedReads,
                     "a request with a language code reads the supported locales and the default recogniser once, "
                     "one without asks the Speech framework nothing");

    const std::vector<std::string> candidates = model::candidates(request, supported, defaultRecognizerLocale);
    fuzzing::require(SpeechOnDeviceModule::candidateLocales(request) == candidates,
                     "the candidates are the matching supported identifiers, the preferred ones first, then the "
                     "others in ascending order");
    std::vector<std::string> tried;
    std::optional<std::string> expected;
    for (const std::string& candidate : candidates) {
        tried.push_back(candidate);
        if (worksOnDevice(candidate)) {
            expected = candidate;
            break;
        }
    }
    fuzzing::require(asked == tried, "recognisers are asked for in candidate order, up to the first that qualifies");
    fuzzing::require(answer == expected, "the answer is the first candidate whose recogniser works on the device");
    return 0;
}
