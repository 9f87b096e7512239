// What "onDeviceLanguage" costs against the 63 locales that the Speech framework reports, beside
// a baseline that does only the likely-subtags maximisations a call cannot avoid: one per
// supported locale, one for the request and one for its language and script.

#include "SpeechOnDevice/SpeechOnDeviceModule.h"
#include "bench/support/Floor.h"
#include "platform/speech/SpeechConfiguration.h"

#include <benchmark/benchmark.h>
#include <unicode/uloc.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

using marbletoft::speech_on_device::SpeechOnDeviceModule;

namespace {

namespace speech = platform::speech;

std::vector<std::string> supportedLocales() {
    std::ifstream file(MARBLETOFT_BENCH_DATA_DIR "/speech-supported-locales.txt");
    if (!file) {
        throw std::runtime_error("cannot read speech-supported-locales.txt");
    }
    std::vector<std::string> identifiers;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.front() != '#') {
            identifiers.push_back(line);
        }
    }
    return identifiers;
}

speech::SpeechConfiguration everyLocaleOnDevice() {
    speech::SpeechConfiguration configuration{supportedLocales(), "en_US", {}};
    for (const std::string& identifier : configuration.supportedLocales) {
        configuration.recognizers.emplace(identifier, speech::OnDeviceRecognition::Supported);
    }
    return configuration;
}

struct Request {
    const char* identifier;
    const char* languageAndScript; // what the likely-region step maximises
};

const Request requests[] = {{"en-GB", "en-Latn"}, {"zh_TW", "zh-Hant"}, {"es-CL", "es-Latn"}};

void onDeviceLanguage(benchmark::State& state) {
    const Request& request = requests[state.range(0)];
    const speech::ScopedSpeechConfiguration scope(everyLocaleOnDevice());
    for (auto _ : state) {
        benchmark::DoNotOptimize(SpeechOnDeviceModule::onDeviceLanguage(request.identifier));
    }
    state.SetLabel(request.identifier);
}

// ICU's cheapest maximisation, from the identifier's text to its maximal name: the one that
// Locale::Language makes.
void maximise(const std::string& identifier) {
    char maximal[ULOC_FULLNAME_CAPACITY];
    UErrorCode status = U_ZERO_ERROR;
    benchmark::DoNotOptimize(uloc_addLikelySubtags(identifier.c_str(), maximal, sizeof maximal, &status));
    benchmark::DoNotOptimize(maximal);
}

void unavoidableMaximisations(benchmark::State& state) {
    const Request& request = requests[state.range(0)];
    const std::vector<std::string> identifiers = supportedLocales();
    const std::string requested = request.identifier;
    const std::string languageAndScript = request.languageAndScript;
    for (auto _ : state) {
        maximise(requested);
        for (const std::string& identifier : identifiers) {
            maximise(identifier);
        }
        maximise(languageAndScript);
    }
    state.SetLabel(request.identifier);
}

BENCHMARK(onDeviceLanguage)->DenseRange(0, 2);
BENCHMARK(unavoidableMaximisations)->DenseRange(0, 2);
const bench::Floor onDeviceLanguageFloor("onDeviceLanguage", "unavoidableMaximisations");

} // namespace
