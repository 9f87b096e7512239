/*
 * Turns answers from the configuration in force into recogniser values. Each static call fetches
 * that configuration afresh, so it sees whatever a test has put in force at that moment.
 */
#include "platform/speech/SpeechRecognizer.h"

#include "platform/speech/detail/ConfigurationInForce.h"

namespace platform::speech {

std::optional<SpeechRecognizer> SpeechRecognizer::made(std::optional<detail::RecognizerAnswer> answer) {
    if (!answer) {
        return std::nullopt;
    }
    // The identifier is moved into the Locale, so the recogniser holds its own copy and does not
    // depend on the configuration that answered.
    return SpeechRecognizer(foundation::Locale(std::move(answer->localeIdentifier)), answer->onDevice);
}

std::vector<foundation::Locale> SpeechRecognizer::supportedLocales() {
    std::vector<std::string> identifiers = detail::configurationInForce()->supportedLocales();
    std::vector<foundation::Locale> locales;
    locales.reserve(identifiers.size());
    for (std::string& identifier : identifiers) {
        locales.emplace_back(std::move(identifier));
    }
    return locales;
}

std::optional<SpeechRecognizer> SpeechRecognizer::forDefaultLanguage() {
    return made(detail::configurationInForce()->defaultRecognizer());
}

std::optional<SpeechRecognizer> SpeechRecognizer::forLocale(const foundation::Locale& locale) {
    return made(detail::configurationInForce()->recognizerFor(locale.identifier()));
}

} // namespace platform::speech
