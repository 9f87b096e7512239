/*
 * Builds the default Speech configuration from a fixed table of locale identifiers and their
 * on-device support, shuffles the reported locale order, and picks a default recogniser from the
 * process's locale environment variables. userLocaleIdentifier takes the variable reader as a
 * parameter, so its parsing can be driven without the real environment;
 * applicationSpeechConfiguration passes one backed by getenv.
 */
#include "platform/speech/ApplicationSpeechConfiguration.h"

#include "platform/foundation/Locale.h"
#include "platform/speech/detail/ConfigurationInForce.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string_view>
#include <utility>

namespace platform::speech {

namespace {

constexpr auto Supported = OnDeviceRecognition::Supported;
constexpr auto Unsupported = OnDeviceRecognition::Unsupported;

// What the system's recogniser reports as supported; which of them run on the device is not
// published, so those follow the languages the system's voice assistant speaks.
constexpr std::pair<std::string_view, OnDeviceRecognition> supportedRecognizers[] = {
    {"ar-SA", Supported},
    {"ca-ES", Unsupported},
    {"cs-CZ", Unsupported},
    {"da-DK", Supported},
    {"de-AT", Supported},
    {"de-CH", Supported},
    {"de-DE", Supported},
    {"el-GR", Unsupported},
    {"en-AE", Unsupported},
    {"en-AU", Supported},
    {"en-CA", Supported},
    {"en-GB", Supported},
    {"en-ID", Unsupported},
    {"en-IE", Supported},
    {"en-IN", Supported},
    {"en-NZ", Supported},
    {"en-PH", Unsupported},
    {"en-SA", Unsupported},
    {"en-SG", Supported},
    {"en-US", Supported},
    {"en-ZA", Supported},
    {"es-419", Unsupported},
    {"es-CL", Supported},
    {"es-CO", Unsupported},
    {"es-ES", Supported},
    {"es-MX", Supported},
    {"es-US", Supported},
    {"fi-FI", Supported},
    {"fr-BE", Supported},
    {"fr-CA", Supported},
    {"fr-CH", Supported},
    {"fr-FR", Supported},
    {"he-IL", Supported},
    {"hi-IN", Unsupported},
    {"hi-IN-translit", Unsupported},
    {"hi-Latn", Unsupported},
    {"hr-HR", Unsupported},
    {"hu-HU", Unsupported},
    {"id-ID", Unsupported},
    {"it-CH", Supported},
    {"it-IT", Supported},
    {"ja-JP", Supported},
    {"ko-KR", Supported},
    {"ms-MY", Supported},
    {"nb-NO", Supported},
    {"nl-BE", Supported},
    {"nl-NL", Supported},
    {"pl-PL", Unsupported},
    {"pt-BR", Supported},
    {"pt-PT", Unsupported},
    {"ro-RO", Unsupported},
    {"ru-RU", Supported},
    {"sk-SK", Unsupported},
    {"sv-SE", Supported},
    {"th-TH", Supported},
    {"tr-TR", Supported},
    {"uk-UA", Unsupported},
    {"vi-VN", Unsupported},
    {"wuu-CN", Unsupported},
    {"yue-CN", Supported},
    {"zh-CN", Supported},
    {"zh-HK", Supported},
    {"zh-TW", Supported},
};

// Adapts std::getenv to the EnvironmentVariable shape: an unset variable gives none, and a set
// one, even an empty one, gives a copy of its text.
std::optional<std::string> processEnvironmentVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

} // namespace

std::optional<std::string> userLocaleIdentifier(const EnvironmentVariable& environmentVariable) {
    // The order gives precedence: LC_ALL over LC_MESSAGES over LANG; an unset or empty variable
    // falls through to the next.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::optional<std::string> value = environmentVariable(name);
        if (!value || value->empty()) {
            continue;
        }
        // language[_territory][.codeset][@modifier]
        const std::string identifier = value->substr(0, value->find_first_of(".@"));
        // The first non-empty variable decides alone: if it names C or POSIX, or starts with '.'
        // or '@' (so the identifier is empty), later variables are not consulted and there is no
        // user locale.
        if (identifier.empty() || identifier == "C" || identifier == "POSIX") {
            return std::nullopt;
        }
        return identifier;
    }
    return std::nullopt;
}

SpeechConfiguration applicationSpeechConfiguration() {
    SpeechConfiguration configuration;
    // Each table row feeds both the locale list and the recogniser map, so every supported locale
    // has a recogniser entry.
    for (const auto& [identifier, onDevice] : supportedRecognizers) {
        configuration.supportedLocales.emplace_back(identifier);
        configuration.recognizers.emplace(identifier, onDevice);
    }
    // The platform reports the set in no fixed order; nothing may come to rely on one.
    std::shuffle(configuration.supportedLocales.begin(), configuration.supportedLocales.end(),
                 std::mt19937(std::random_device{}()));

    // Example: with LANG=en_GB.UTF-8 and no LC_ variables, the identifier is en_GB, its hyphenated
    // form en-GB is a table key, and the default is stored as en_GB unhyphenated; later lookups
    // hyphenate it again.
    const std::optional<std::string> userLocale = userLocaleIdentifier(processEnvironmentVariable);
    if (userLocale && configuration.recognizers.count(foundation::hyphenated(*userLocale)) != 0) {
        configuration.defaultRecognizerLocale = userLocale;
    }
    return configuration;
}

} // namespace platform::speech
