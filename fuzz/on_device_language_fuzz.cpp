// "onDeviceLanguage" with any request text, any list of supported identifiers, any default
// recogniser and any on-device subset: never a crash, and its answer is either a supported
// identifier in hyphen form, of the request's language and script, whose recogniser works on the
// device, or null, and null only when no supported identifier is such a one.

#include "SpeechOnDevice/SpeechOnDeviceModule.h"
#include "fuzz/FuzzCheck.h"
#include "platform/foundation/Locale.h"
#include "platform/speech/SpeechConfiguration.h"
#include "platform/speech/SpeechRecognizer.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

using marbletoft::speech_on_device::SpeechOnDeviceModule;
using platform::foundation::hyphenated;
using platform::foundation::Locale;
using platform::speech::OnDeviceRecognition;
using platform::speech::SpeechRecognizer;

/// Identifiers the platform reports, and some it would not, so that matches are found often.
constexpr std::array<std::string_view, 24> kKnownIdentifiers = {
    "en_US",      "en_GB",   "en-AU",   "en_IN",      "en",     "fr_FR",  "fr-CA",  "zh_CN",
    "zh_HK",      "zh_TW",   "zh-Hant", "zh_Hans_CN", "yue_CN", "es_419", "es_ES",  "es-MX",
    "sr_Latn_RS", "hi_Latn", "und",     "",           "en_us",  "iw_IL",  "en__US", "x",
};

std::string identifier(FuzzedDataProvider& data) {
    if (data.ConsumeBool()) return std::string(data.PickValueInArray(kKnownIdentifiers));
    return data.ConsumeRandomLengthString(24);
}

/// The recogniser the platform makes for `candidate`, and whether it works on the device.
bool worksOnDevice(const std::string& candidate) {
    const std::optional<SpeechRecognizer> recognizer = SpeechRecognizer::forLocale(Locale(candidate));
    return recognizer && recognizer->supportsOnDeviceRecognition();
}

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
    const std::string request = data.ConsumeBool() ? identifier(data) : data.ConsumeRemainingBytesAsString();

    const platform::speech::ScopedSpeechConfiguration inForce(std::move(configuration));
    const std::optional<std::string> answer = SpeechOnDeviceModule::onDeviceLanguage(request);

    const SpeechOnDeviceModule::LanguageAndScript requested = SpeechOnDeviceModule::languageAndScript(request);
    const auto qualifies = [&](const std::string& candidate) {
        const SpeechOnDeviceModule::LanguageAndScript offered = SpeechOnDeviceModule::languageAndScript(candidate);
        return offered.languageCode && offered == requested && worksOnDevice(candidate);
    };
    bool anyQualifies = false;
    bool answerIsSupported = false;
    for (const auto& supported : SpeechRecognizer::supportedLocales()) {
        const std::string candidate = hyphenated(supported.identifier());
        anyQualifies = anyQualifies || qualifies(candidate);
        answerIsSupported = answerIsSupported || (answer && *answer == candidate);
    }
    if (!answer) {
        fuzzing::require(!anyQualifies, "null only when no supported identifier qualifies");
        return 0;
    }
    fuzzing::require(answer->find('_') == std::string::npos, "the answer is in hyphen form");
    fuzzing::require(answerIsSupported, "the answer is a supported identifier");
    fuzzing::require(qualifies(*answer), "the answer has the request's language and script and works on the device");
    return 0;
}
