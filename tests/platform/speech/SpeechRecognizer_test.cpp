/*
 * Tests the speech recognizer's lookups against a configuration installed by
 * ScopedSpeechConfiguration. That configuration gives the supported locale list, the default
 * locale and each locale's on-device support. The scope also counts the requests made while it is
 * in force and puts back the configuration it replaced when it ends. Where no scope is in force,
 * the application's own configuration answers. The last test checks how the user's locale
 * identifier is chosen from locale environment variables, read through a lookup function.
 */
#include "platform/speech/ApplicationSpeechConfiguration.h"
#include "platform/speech/SpeechConfiguration.h"
#include "platform/speech/SpeechRecognizer.h"

#include "tests/harness/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::foundation::Locale;
using platform::speech::EnvironmentVariable;
using platform::speech::OnDeviceRecognition;
using platform::speech::ScopedSpeechConfiguration;
using platform::speech::SpeechConfiguration;
using platform::speech::SpeechRecognizer;
using testing::ElementsAre;

// Turns locales into their identifiers, in order, so matchers can compare plain strings.
std::vector<std::string> identifiers(const std::vector<Locale>& locales) {
    std::vector<std::string> result;
    for (const Locale& locale : locales) {
        result.push_back(locale.identifier());
    }
    return result;
}

// The two entries use different separators and the default "en_US" is not listed as such, so the
// lookups below exercise matching across "_" and "-".
const SpeechConfiguration twoLocales{
    {"fr_FR", "en-US"},
    "en_US",
    {{"fr_FR", OnDeviceRecognition::Unsupported}, {"en-US", OnDeviceRecognition::Supported}},
};

TEST(SpeechRecognizer, AnswersFromTheConfigurationInForce) {
    const ScopedSpeechConfiguration scope(twoLocales);
    EXPECT_THAT(identifiers(SpeechRecognizer::supportedLocales()), ElementsAre("fr_FR", "en-US"));

    const std::optional<SpeechRecognizer> defaultRecognizer = SpeechRecognizer::forDefaultLanguage();
    ASSERT_TRUE(defaultRecognizer.has_value());
    EXPECT_EQ(defaultRecognizer->locale().identifier(), "en_US");
    // The default "en_US" takes its on-device support from the "en-US" entry, so the default is
    // matched by the same separator rule.
    EXPECT_TRUE(defaultRecognizer->supportsOnDeviceRecognition());

    // "fr-FR" finds "fr_FR" and "en_US" finds "en-US", but "en-us" finds nothing, so "_" and "-"
    // match each other while case must agree.
    struct {
        std::string identifier;
        std::optional<bool> onDevice; // none: no recogniser
    } const lookups[] = {
        {"fr_FR", false}, {"fr-FR", false},        {"en_US", true},
        {"en-US", true},  {"en-us", std::nullopt}, {"de-DE", std::nullopt},
    };
    for (const auto& lookup : lookups) {
        const std::optional<SpeechRecognizer> recognizer = SpeechRecognizer::forLocale(Locale(lookup.identifier));
        // A missing or unexpected recognizer ends the test here, because the lines below
        // dereference it.
        ASSERT_EQ(recognizer.has_value(), lookup.onDevice.has_value()) << lookup.identifier;
        if (recognizer) {
            // The recognizer keeps the identifier as it was asked for, not as the configuration
            // spells it.
            EXPECT_EQ(recognizer->locale().identifier(), lookup.identifier);
            EXPECT_EQ(recognizer->supportsOnDeviceRecognition(), *lookup.onDevice) << lookup.identifier;
        }
    }
}

TEST(SpeechRecognizer, DefaultRecognizerMayBeMissingOrListedNowhere) {
    {
        // With no default locale configured there is no default recognizer at all.
        const ScopedSpeechConfiguration scope({{"en_US"}, std::nullopt, {{"en_US", OnDeviceRecognition::Supported}}});
        EXPECT_FALSE(SpeechRecognizer::forDefaultLanguage().has_value());
    }
    // A default that no list names still gives a recognizer, but one without on-device support.
    const ScopedSpeechConfiguration scope({{"en_US"}, "pt_BR", {{"en_US", OnDeviceRecognition::Supported}}});
    const std::optional<SpeechRecognizer> recognizer = SpeechRecognizer::forDefaultLanguage();
    ASSERT_TRUE(recognizer.has_value());
    EXPECT_EQ(recognizer->locale().identifier(), "pt_BR");
    EXPECT_FALSE(recognizer->supportsOnDeviceRecognition());
}

// Requests made on the JavaScript thread are still counted by the scope created on this thread.
TEST(SpeechRecognizer, RecordsWhatWasAskedFromAnyThread) {
    const ScopedSpeechConfiguration scope(twoLocales);
    EXPECT_EQ(scope.supportedLocalesRequests(), 0u);
    harness::onJavaScriptThread([] {
        SpeechRecognizer::forLocale(Locale("de-DE"));
        SpeechRecognizer::forDefaultLanguage();
        SpeechRecognizer::supportedLocales();
        SpeechRecognizer::forLocale(Locale("en_US"));
    });
    EXPECT_EQ(scope.supportedLocalesRequests(), 1u);
    EXPECT_EQ(scope.defaultRecognizerRequests(), 1u);
    // Locale requests are recorded in order, including one that found no recognizer.
    EXPECT_THAT(scope.recognizerRequests(), ElementsAre("de-DE", "en_US"));
}

TEST(SpeechRecognizer, ScopePutsBackTheConfigurationItReplaced) {
    const ScopedSpeechConfiguration outer(twoLocales);
    {
        const ScopedSpeechConfiguration inner({{"ja_JP"}, std::nullopt, {}});
        EXPECT_THAT(identifiers(SpeechRecognizer::supportedLocales()), ElementsAre("ja_JP"));
    }
    EXPECT_THAT(identifiers(SpeechRecognizer::supportedLocales()), ElementsAre("fr_FR", "en-US"));
    // The inner scope's request counts only there, so the outer scope has seen just the call made
    // after the inner scope ended.
    EXPECT_EQ(outer.supportedLocalesRequests(), 1u);
}

// No scope is in force here, so the application's configuration answers, and each locale it lists
// must resolve to a recognizer.
TEST(SpeechRecognizer, ApplicationDefaultOffersTheKnownLocales) {
    const std::vector<Locale> supported = SpeechRecognizer::supportedLocales();
    EXPECT_EQ(supported.size(), 63u);
    for (const Locale& locale : supported) {
        EXPECT_TRUE(SpeechRecognizer::forLocale(locale).has_value()) << locale.identifier();
    }
    EXPECT_TRUE(SpeechRecognizer::forLocale(Locale("en_US"))->supportsOnDeviceRecognition());
    EXPECT_FALSE(SpeechRecognizer::forLocale(Locale("uk-UA"))->supportsOnDeviceRecognition());
}

// LC_ALL is read first, then LC_MESSAGES, then LANG, and empty values are skipped. A codeset after
// "." or a modifier after "@" is dropped. "C" and "POSIX", with or without a codeset, give no
// identifier and do not fall through to later variables. Other categories such as LC_TIME are
// ignored.
TEST(UserLocaleIdentifier, ComesFromTheFirstLocaleVariableSet) {
    struct Case {
        std::string name;
        std::map<std::string, std::string> environment;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"language with codeset", {{"LANG", "en_GB.UTF-8"}}, "en_GB"},
        {"language with modifier", {{"LANG", "de_DE@euro"}}, "de_DE"},
        {"language alone", {{"LANG", "fr"}}, "fr"},
        {"messages before language", {{"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "ja_JP"},
        {"all before messages", {{"LC_ALL", "pt_BR"}, {"LC_MESSAGES", "ja_JP"}, {"LANG", "en_US"}}, "pt_BR"},
        {"empty variable skipped", {{"LC_ALL", ""}, {"LANG", "sv_SE.UTF-8"}}, "sv_SE"},
        {"C locale", {{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, std::nullopt},
        {"C locale with codeset", {{"LANG", "C.UTF-8"}}, std::nullopt},
        {"POSIX locale", {{"LANG", "POSIX"}}, std::nullopt},
        {"nothing set", {}, std::nullopt},
        {"only other categories set", {{"LC_TIME", "en_GB.UTF-8"}}, std::nullopt},
    };
    for (const Case& testCase : cases) {
        // Answers from the case's map rather than the process environment, so the cases neither
        // read nor change the real environment.
        const EnvironmentVariable lookup = [&](const char* name) -> std::optional<std::string> {
            const auto found = testCase.environment.find(name);
            return found == testCase.environment.end() ? std::nullopt : std::optional(found->second);
        };
        EXPECT_EQ(platform::speech::userLocaleIdentifier(lookup), testCase.expected) << testCase.name;
    }
}

} // namespace
