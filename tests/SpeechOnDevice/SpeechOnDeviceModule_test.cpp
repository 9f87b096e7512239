/*
 * Tests how SpeechOnDeviceModule picks an on-device speech language for a requested locale.
 * candidateLocales ranks the platform's supported locales of the request's language: the request
 * itself when supported, then the default recogniser's locale, then a preferred region of the
 * language, then the rest in ascending order. onDeviceLanguage walks those candidates, asking for
 * a recogniser for each one until one supports on-device recognition. Every test installs a
 * ScopedSpeechConfiguration, whose counters show how often the supported locales, the default
 * recogniser and single recognisers were asked for. The last test reaches the same function
 * through the JavaScript module.
 */
#include "SpeechOnDevice/SpeechOnDeviceModule.h"

#include "platform/modules/AppContext.h"
#include "platform/speech/SpeechConfiguration.h"
#include "tests/harness/ModuleTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

using marbletoft::speech_on_device::SpeechOnDeviceModule;

namespace {

namespace speech = platform::speech;
// These aliases are called with no instance, so candidateLocales, onDeviceLanguage and
// supportedLocaleIdentifiers are static functions of the module.
constexpr auto candidateLocales = &SpeechOnDeviceModule::candidateLocales;
constexpr auto onDeviceLanguage = &SpeechOnDeviceModule::onDeviceLanguage;
constexpr auto supportedLocaleIdentifiers = &SpeechOnDeviceModule::supportedLocaleIdentifiers;
using speech::OnDeviceRecognition;
using testing::ElementsAre;
using testing::IsEmpty;

using Identifiers = std::vector<std::string>;

/// A platform on which every supported locale has a recogniser that works on the device.
speech::SpeechConfiguration speechPlatform(Identifiers supported, std::optional<std::string> defaultRecognizer) {
    // Starts from the supported list, the default recogniser and an empty recogniser map. The loop
    // then gives every supported identifier a Supported recogniser under its identifier as
    // written. A default recogniser that is not in `supported` gets no recogniser.
    speech::SpeechConfiguration configuration{supported, std::move(defaultRecognizer), {}};
    for (const std::string& identifier : supported) {
        configuration.recognizers.emplace(identifier, OnDeviceRecognition::Supported);
    }
    return configuration;
}

// Shared platform lists written with underscores. english includes fr_FR to show that other
// languages are left out. chinese adds zh_CN and yue_CN, which are expected to be excluded for a
// zh-TW request. spanish has the numeric region es_419.
const Identifiers english{"en_AU", "en_GB", "en_IN", "en_US", "fr_FR"};
const Identifiers chinese{"zh_CN", "zh_HK", "zh_TW", "yue_CN"};
const Identifiers spanish{"es_419", "es_ES", "es_MX", "es_US"};

struct CandidateCase {
    std::string name;
    speech::SpeechConfiguration platform;
    std::string request;
    Identifiers candidates;
};

// Expected candidates are hyphenated even though the platform reports underscores. For example,
// with en_US as default, en-GB gives the request, then en-US as default, then en-AU and en-IN
// ascending. The en-gb request matches nothing exactly, so en-GB only takes its ascending place.
// The en-US request is at once the request, the default and the preferred region, yet it is listed
// once.
const CandidateCase candidateCases[] = {
    {"supported request first, then default, then ascending",
     speechPlatform(english, "en_US"),
     "en-GB",
     {"en-GB", "en-US", "en-AU", "en-IN"}},
    {"unsupported region falls back to the language's likely region",
     speechPlatform(english, "en_US"),
     "fr-CA",
     {"fr-FR"}},
    {"no supported locale of the language", speechPlatform(english, "en_US"), "de", {}},
    {"another script and another language code left out",
     speechPlatform(chinese, "en_US"),
     "zh-TW",
     {"zh-TW", "zh-HK"}},
    {"likely region first, digits sort before letters",
     speechPlatform(spanish, "en_US"),
     "es-CL",
     {"es-ES", "es-419", "es-MX", "es-US"}},
    {"request written with underscores",
     speechPlatform(english, "en_US"),
     "en_GB",
     {"en-GB", "en-US", "en-AU", "en-IN"}},
    {"request differing only in letter case is not preferred",
     speechPlatform(english, "en_US"),
     "en-gb",
     {"en-US", "en-AU", "en-GB", "en-IN"}},
    {"request equal to all three preferred entries listed once",
     speechPlatform(english, "en_US"),
     "en-US",
     {"en-US", "en-AU", "en-GB", "en-IN"}},
    {"identifiers equal once hyphenated listed once",
     speechPlatform({"en_GB", "en-GB", "en_US"}, "en_US"),
     "en-GB",
     {"en-GB", "en-US"}},
    {"default recogniser second", speechPlatform(english, "en_AU"), "en-IN", {"en-IN", "en-AU", "en-US", "en-GB"}},
    {"no default recogniser", speechPlatform(english, std::nullopt), "en-IN", {"en-IN", "en-US", "en-AU", "en-GB"}},
    {"default recogniser of an unsupported locale dropped",
     speechPlatform(english, "en_NZ"),
     "en-IN",
     {"en-IN", "en-US", "en-AU", "en-GB"}},
    {"request without a script matches only identifiers without one",
     speechPlatform({"tlh_AQ", "tlh", "tlh-Latn", "en_US"}, "en_US"),
     "tlh",
     {"tlh", "tlh-AQ"}},
    {"region of the request does not pick the likely region",
     speechPlatform({"pt_BR", "pt_PT", "pt_AO"}, std::nullopt),
     "pt-MZ",
     {"pt-BR", "pt-AO", "pt-PT"}},
};

TEST(SpeechOnDeviceModule, CandidatesFollowThePreferredOrder) {
    for (const CandidateCase& testCase : candidateCases) {
        // The scope holds this row's platform until the end of the iteration, so every row starts
        // with fresh answers and counters.
        const speech::ScopedSpeechConfiguration scope(testCase.platform);
        EXPECT_EQ(candidateLocales(testCase.request), testCase.candidates) << testCase.name;
        // speechPlatform marks every supported locale Supported, so onDeviceLanguage must give the
        // first candidate, or nothing when the list is empty.
        const std::optional<std::string> first =
            testCase.candidates.empty() ? std::nullopt : std::optional(testCase.candidates.front());
        EXPECT_EQ(onDeviceLanguage(testCase.request), first) << testCase.name;
    }
}

TEST(SpeechOnDeviceModule, ReportedOrderOfSupportedLocalesDoesNotMatter) {
    // For each request, sorts the list and takes the candidates from the sorted order as the
    // reference. next_permutation then visits every other ordering: 119 for the five english
    // identifiers and 23 for the four spanish ones. en_US is not a spanish locale, so there it is
    // only a default that must be dropped.
    for (const auto& [request, supported] : {std::pair{"en-GB", english}, std::pair{"es-CL", spanish}}) {
        Identifiers reordered = supported;
        std::sort(reordered.begin(), reordered.end());
        const speech::ScopedSpeechConfiguration sortedScope(speechPlatform(reordered, "en_US"));
        const Identifiers expected = candidateLocales(request);
        while (std::next_permutation(reordered.begin(), reordered.end())) {
            const speech::ScopedSpeechConfiguration scope(speechPlatform(reordered, "en_US"));
            EXPECT_EQ(candidateLocales(request), expected) << request << " over " << testing::PrintToString(reordered);
        }
    }
}

// A walk row. `recognizers` is installed as given, so a locale absent from it has no recogniser.
// `recognizersAskedFor` lists the hyphenated identifiers that must be asked for, in order.
struct WalkCase {
    std::string name;
    std::map<std::string, OnDeviceRecognition> recognizers;
    std::optional<std::string> answer;
    Identifiers recognizersAskedFor;
};

constexpr auto Supported = OnDeviceRecognition::Supported;
constexpr auto Unsupported = OnDeviceRecognition::Unsupported;

TEST(SpeechOnDeviceModule, WalksTheCandidatesUntilOneWorksOnTheDevice) {
    // Candidates for en-GB: en-GB, en-US, en-AU, en-IN.
    const WalkCase cases[] = {
        {"first candidate works on the device", {{"en_GB", Supported}, {"en_US", Supported}}, "en-GB", {"en-GB"}},
        {"candidate without on-device support passed over",
         {{"en_GB", Unsupported}, {"en_US", Supported}},
         "en-US",
         {"en-GB", "en-US"}},
        {"candidate without a recogniser passed over",
         {{"en_US", Unsupported}, {"en_AU", Supported}, {"en_IN", Supported}},
         "en-AU",
         {"en-GB", "en-US", "en-AU"}},
        {"none works on the device",
         {{"en_GB", Unsupported}, {"en_US", Unsupported}, {"en_AU", Unsupported}, {"fr_FR", Supported}},
         std::nullopt,
         {"en-GB", "en-US", "en-AU", "en-IN"}},
    };
    // In the last row, en-IN is still asked for even though it has no recogniser, and fr_FR's
    // Supported recogniser is never reached because fr-FR is no candidate for en-GB.
    for (const WalkCase& testCase : cases) {
        // Builds the configuration directly rather than through speechPlatform, so only the row's
        // map decides which candidates work on the device.
        const speech::ScopedSpeechConfiguration scope({english, "en_US", testCase.recognizers});
        EXPECT_EQ(onDeviceLanguage("en-GB"), testCase.answer) << testCase.name;
        EXPECT_EQ(scope.recognizerRequests(), testCase.recognizersAskedFor) << testCase.name;
    }
}

// "de" has no supported locale, so the supported list and the default recogniser are each read
// once and no recogniser is asked for.
TEST(SpeechOnDeviceModule, NoRecogniserAskedForWithoutCandidates) {
    const speech::ScopedSpeechConfiguration scope(speechPlatform(english, "en_US"));
    EXPECT_EQ(onDeviceLanguage("de"), std::nullopt);
    EXPECT_THAT(scope.recognizerRequests(), IsEmpty());
    EXPECT_EQ(scope.supportedLocalesRequests(), 1u);
    EXPECT_EQ(scope.defaultRecognizerRequests(), 1u);
}

TEST(SpeechOnDeviceModule, RequestWithoutLanguageCodeAsksTheSpeechFrameworkNothing) {
    // Requests for which the module is expected to find no language code. It must answer nothing
    // before reading the supported locales, the default recogniser or any recogniser.
    for (const std::string request : {"", "und", "und-US", "123", "x", "root", "-hin_D_"}) {
        const speech::ScopedSpeechConfiguration scope(speechPlatform(english, "en_US"));
        EXPECT_EQ(onDeviceLanguage(request), std::nullopt) << '"' << request << '"';
        EXPECT_EQ(scope.supportedLocalesRequests(), 0u) << '"' << request << '"';
        EXPECT_EQ(scope.defaultRecognizerRequests(), 0u) << '"' << request << '"';
        EXPECT_THAT(scope.recognizerRequests(), IsEmpty()) << '"' << request << '"';
    }
}

// Nothing is cached between calls. en_GB is Unsupported, so each call reads the supported list and
// the default again and asks for en-GB and then en-US.
TEST(SpeechOnDeviceModule, AsksThePlatformAfreshOnEveryCall) {
    speech::SpeechConfiguration answers = speechPlatform(english, "en_US");
    answers.recognizers["en_GB"] = Unsupported;
    const speech::ScopedSpeechConfiguration scope(answers);
    EXPECT_EQ(onDeviceLanguage("en-GB"), "en-US");
    EXPECT_EQ(onDeviceLanguage("en-GB"), "en-US");
    EXPECT_EQ(scope.supportedLocalesRequests(), 2u);
    EXPECT_EQ(scope.defaultRecognizerRequests(), 2u);
    EXPECT_THAT(scope.recognizerRequests(), ElementsAre("en-GB", "en-US", "en-GB", "en-US"));
}

TEST(SpeechOnDeviceModule, SupportedIdentifiersAreHyphenatedInTheirOwnOrder) {
    using platform::foundation::Locale;
    // Underscores become hyphens, the input order is kept, longer identifiers pass through whole,
    // and duplicates stay, since en_GB and en-GB both give en-GB.
    EXPECT_THAT(
        supportedLocaleIdentifiers({Locale("zh_TW"), Locale("hi-IN-translit"), Locale("en_GB"), Locale("en-GB")}),
        ElementsAre("zh-TW", "hi-IN-translit", "en-GB", "en-GB"));
}

// The module class is registered as "SpeechOnDeviceModule" and reached from JavaScript as
// "SpeechOnDevice". A text argument gives a string or null. A non-text or missing argument must
// fail with an error naming the function, before any supported locale is read.
TEST(SpeechOnDeviceFromJavaScript, OnDeviceLanguageAnswersTextOrNullAndRefusesOtherArguments) {
    using platform::host::JsValue;
    struct Case {
        std::string name;
        std::vector<JsValue> arguments;
        std::optional<JsValue> result; // none: refused with an error naming the function and argument
        std::string errorFragment;
    };
    const Case cases[] = {
        {"text answer", {JsValue::string("en_GB")}, JsValue::string("en-US"), ""},
        {"null when no supported locale qualifies", {JsValue::string("de")}, JsValue::null(), ""},
        {"null without a language code", {JsValue::string("")}, JsValue::null(), ""},
        {"number refused", {JsValue::number(1)}, std::nullopt, "SpeechOnDevice.onDeviceLanguage: argument 1"},
        {"null refused", {JsValue::null()}, std::nullopt, "SpeechOnDevice.onDeviceLanguage: argument 1"},
        {"missing argument refused", {}, std::nullopt, "SpeechOnDevice.onDeviceLanguage"},
    };
    speech::SpeechConfiguration answers = speechPlatform(english, "en_US");
    // en_GB is made Unsupported, so the "en_GB" text row expects en-US, the next candidate.
    answers.recognizers["en_GB"] = Unsupported;
    const auto context = platform::modules::AppContext::make(
        {platform::modules::moduleClass<SpeechOnDeviceModule>("SpeechOnDeviceModule")});
    const platform::modules::JsModule speechOnDevice = context->jsModule("SpeechOnDevice");
    for (const Case& testCase : cases) {
        const speech::ScopedSpeechConfiguration scope(answers);
        JsValue result;
        // jsErrorFrom gives the text of the error the call raised, empty when it raised none.
        // `result` is assigned only when the call returns.
        const std::string error =
            harness::jsErrorFrom([&] { result = speechOnDevice->callSync("onDeviceLanguage", testCase.arguments); });
        if (testCase.result) {
            EXPECT_EQ(error, "") << testCase.name;
            EXPECT_TRUE(result.deepEquals(*testCase.result)) << testCase.name << ": got " << result.describe();
        } else {
            EXPECT_THAT(error, testing::HasSubstr(testCase.errorFragment)) << testCase.name;
            EXPECT_EQ(scope.supportedLocalesRequests(), 0u) << testCase.name << ": the function ran";
        }
    }
}

} // namespace
