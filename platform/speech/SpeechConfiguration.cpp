/*
 * Holds the process-wide choice of which Speech configuration answers queries: a test's, set under
 * a mutex, or else a default built once on first use. ConfigurationInForce hyphenates its
 * recogniser keys up front so lookups treat "_" and "-" alike, and one made for a test counts
 * every request under its own lock. ScopedSpeechConfiguration swaps its configuration in when made
 * and the previous one back when destroyed, so nested scopes restore correctly only when they end
 * in reverse order.
 */
#include "platform/speech/SpeechConfiguration.h"

#include "platform/foundation/Locale.h"
#include "platform/speech/ApplicationSpeechConfiguration.h"
#include "platform/speech/detail/ConfigurationInForce.h"

namespace platform::speech {

namespace detail {

namespace {

// If two identifiers differ only in separator, such as en_US and en-US, emplace keeps the first in
// map order ("-" sorts before "_", so en-US's entry) and drops the other.
std::map<std::string, OnDeviceRecognition, std::less<>>
keyedByHyphenForm(const std::map<std::string, OnDeviceRecognition>& recognizers) {
    std::map<std::string, OnDeviceRecognition, std::less<>> keyed;
    for (const auto& [identifier, onDevice] : recognizers) {
        keyed.emplace(foundation::hyphenated(identifier), onDevice);
    }
    return keyed;
}

std::mutex inForceMutex;
std::shared_ptr<ConfigurationInForce> inForce; // none: the application's default

} // namespace

ConfigurationInForce::ConfigurationInForce(SpeechConfiguration configuration, Recording recording)
    : configuration_(std::move(configuration)), recognizers_(keyedByHyphenForm(configuration_.recognizers)),
      recording_(recording) {}

std::vector<std::string> ConfigurationInForce::supportedLocales() {
    // Counting happens only for test configurations; the application default never takes the lock.
    if (recording_ == Recording::Recorded) {
        std::lock_guard lock(mutex_);
        ++supportedLocalesRequests_;
    }
    return configuration_.supportedLocales;
}

std::optional<RecognizerAnswer> ConfigurationInForce::defaultRecognizer() {
    if (recording_ == Recording::Recorded) {
        std::lock_guard lock(mutex_);
        ++defaultRecognizerRequests_;
    }
    const std::optional<std::string>& identifier = configuration_.defaultRecognizerLocale;
    if (!identifier) {
        return std::nullopt;
    }
    return RecognizerAnswer{*identifier, onDeviceSupport(*identifier).value_or(OnDeviceRecognition::Unsupported)};
}

std::optional<RecognizerAnswer> ConfigurationInForce::recognizerFor(std::string_view identifier) {
    if (recording_ == Recording::Recorded) {
        std::lock_guard lock(mutex_);
        // The identifier is recorded as asked, before hyphenating and whether or not a recogniser
        // exists, so en_GB and en-GB are two separate requests.
        recognizerRequests_.emplace_back(identifier);
    }
    const std::optional<OnDeviceRecognition> onDevice = onDeviceSupport(identifier);
    if (!onDevice) {
        return std::nullopt;
    }
    return RecognizerAnswer{std::string(identifier), *onDevice};
}

std::optional<OnDeviceRecognition> ConfigurationInForce::onDeviceSupport(std::string_view identifier) const {
    // Hyphenating the query matches keys built the same way, so asking for en_GB finds the en-GB
    // entry.
    const auto found = recognizers_.find(foundation::hyphenated(identifier));
    if (found == recognizers_.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::size_t ConfigurationInForce::supportedLocalesRequests() const {
    std::lock_guard lock(mutex_);
    return supportedLocalesRequests_;
}

std::size_t ConfigurationInForce::defaultRecognizerRequests() const {
    std::lock_guard lock(mutex_);
    return defaultRecognizerRequests_;
}

std::vector<std::string> ConfigurationInForce::recognizerRequests() const {
    std::lock_guard lock(mutex_);
    return recognizerRequests_;
}

std::shared_ptr<ConfigurationInForce> configurationInForce() {
    {
        std::lock_guard lock(inForceMutex);
        // The pointer is copied out under the lock, so a concurrent putInForce cannot destroy the
        // configuration while the caller uses it.
        if (inForce) {
            return inForce;
        }
    }
    // Made once, on first use, and kept for the life of the process.
    static const std::shared_ptr<ConfigurationInForce> applicationDefault =
        std::make_shared<ConfigurationInForce>(applicationSpeechConfiguration(), Recording::NotRecorded);
    return applicationDefault;
}

std::shared_ptr<ConfigurationInForce> putInForce(std::shared_ptr<ConfigurationInForce> configuration) {
    std::lock_guard lock(inForceMutex);
    // After the swap, the parameter holds the previous pointer, so the caller gets back what it
    // replaced within the same lock.
    std::swap(inForce, configuration);
    return configuration;
}

} // namespace detail

// Members initialise in declaration order, so configuration_ exists before putInForce takes it,
// and replaced_ captures whatever was in force, possibly none.
ScopedSpeechConfiguration::ScopedSpeechConfiguration(SpeechConfiguration configuration)
    : configuration_(
          std::make_shared<detail::ConfigurationInForce>(std::move(configuration), detail::Recording::Recorded)),
      replaced_(detail::putInForce(configuration_)) {}

// Putting back none restores the application default.
ScopedSpeechConfiguration::~ScopedSpeechConfiguration() { detail::putInForce(std::move(replaced_)); }

std::size_t ScopedSpeechConfiguration::supportedLocalesRequests() const {
    return configuration_->supportedLocalesRequests();
}

std::size_t ScopedSpeechConfiguration::defaultRecognizerRequests() const {
    return configuration_->defaultRecognizerRequests();
}

std::vector<std::string> ScopedSpeechConfiguration::recognizerRequests() const {
    return configuration_->recognizerRequests();
}

} // namespace platform::speech
