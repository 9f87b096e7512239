#include "SpeechOnDevice/SpeechOnDeviceModule.h"

#include "platform/speech/SpeechRecognizer.h"

#include <algorithm>

namespace marbletoft::speech_on_device {

using platform::foundation::hyphenated;
using platform::foundation::Locale;
using platform::speech::SpeechRecognizer;

namespace {

/// The identifier's language with its likely script and region filled in.
Locale::Language maximised(std::string_view identifier) {
    return Locale::Language(Locale::Language(identifier).maximalIdentifier());
}

/// Whether a maximised supported locale has the request's language code and script; the request
/// has a language code, so a locale without one never matches. The script is compared first: it
/// is the cheaper of the two to read, and it alone sets most other languages apart, so their
/// language code is never read.
bool hasLanguageAndScript(const Locale::Language& supported, const SpeechOnDeviceModule::LanguageAndScript& requested) {
    return supported.script() == requested.script && supported.languageCode() == requested.languageCode;
}

/// The language code joined to the region that its language (and script) most likely has.
std::optional<std::string> likelyRegionIdentifier(const SpeechOnDeviceModule::LanguageAndScript& request) {
    const std::string base = request.script ? *request.languageCode + "-" + *request.script : *request.languageCode;
    const std::optional<std::string> region = maximised(base).region();
    if (!region) {
        return std::nullopt;
    }
    return *request.languageCode + "-" + *region;
}

} // namespace

platform::modules::ModuleDefinition SpeechOnDeviceModule::definition() {
    return {
        .name = "SpeechOnDevice",
        .functions = {platform::modules::Function(
            "onDeviceLanguage",
            [](const std::string& language) -> std::optional<std::string> { return onDeviceLanguage(language); })},
        .events = {},
        .onStartObserving = {},
        .onStopObserving = {},
    };
}

SpeechOnDeviceModule::LanguageAndScript SpeechOnDeviceModule::languageAndScript(std::string_view identifier) {
    const Locale::Language maximal = maximised(identifier);
    return {maximal.languageCode(), maximal.script()};
}

std::vector<std::string> SpeechOnDeviceModule::supportedLocaleIdentifiers(const std::vector<Locale>& locales) {
    std::vector<std::string> identifiers;
    identifiers.reserve(locales.size());
    for (const Locale& locale : locales) {
        identifiers.push_back(hyphenated(locale.identifier()));
    }
    return identifiers;
}

std::vector<std::string> SpeechOnDeviceModule::candidateLocales(std::string_view request) {
    const LanguageAndScript requested = languageAndScript(request);
    if (!requested.languageCode) {
        return {};
    }

    std::vector<std::string> matching;
    for (std::string& identifier : supportedLocaleIdentifiers(SpeechRecognizer::supportedLocales())) {
        if (hasLanguageAndScript(maximised(identifier), requested)) {
            matching.push_back(std::move(identifier));
        }
    }
    std::sort(matching.begin(), matching.end());

    std::vector<std::optional<std::string>> preferred;
    preferred.push_back(hyphenated(request));
    const std::optional<SpeechRecognizer> defaultRecognizer = SpeechRecognizer::forDefaultLanguage();
    preferred.push_back(defaultRecognizer ? std::optional(hyphenated(defaultRecognizer->locale().identifier()))
                                          : std::nullopt);
    preferred.push_back(likelyRegionIdentifier(requested));

    std::vector<std::string> candidates;
    for (const std::optional<std::string>& entry : preferred) {
        if (entry && std::binary_search(matching.begin(), matching.end(), *entry)) {
            candidates.push_back(*entry);
        }
    }
    candidates.insert(candidates.end(), matching.begin(), matching.end());

    // Keep the first occurrence of each text.
    std::vector<std::string> distinct;
    distinct.reserve(candidates.size());
    for (std::string& candidate : candidates) {
        if (std::find(distinct.begin(), distinct.end(), candidate) == distinct.end()) {
            distinct.push_back(std::move(candidate));
        }
    }
    return distinct;
}

std::optional<std::string> SpeechOnDeviceModule::onDeviceLanguage(std::string_view request) {
    for (std::string& candidate : candidateLocales(request)) {
        const std::optional<SpeechRecognizer> recognizer = SpeechRecognizer::forLocale(Locale(candidate));
        if (recognizer && recognizer->supportsOnDeviceRecognition()) {
            return std::move(candidate);
        }
    }
    return std::nullopt;
}

} // namespace marbletoft::speech_on_device
