#include "platform/signin/SignIn.h"

namespace platform::signin {

SignIn& SignIn::sharedInstance() {
    static SignIn* instance = new SignIn; // never destroyed: other threads may reach it until exit
    return *instance;
}

std::optional<Configuration> SignIn::configuration() const {
    std::lock_guard lock(mutex_);
    return configuration_;
}

void SignIn::setConfiguration(Configuration configuration) {
    std::lock_guard lock(mutex_);
    configuration_ = std::move(configuration);
    configurationThread_ = std::this_thread::get_id();
    operations_.emplace_back("setConfiguration");
}

std::shared_ptr<const GoogleUser> SignIn::currentUser() const {
    std::lock_guard lock(mutex_);
    return currentUser_;
}

void SignIn::setCurrentUserForTesting(std::shared_ptr<const GoogleUser> user) {
    std::lock_guard lock(mutex_);
    currentUser_ = std::move(user);
}

std::optional<std::thread::id> SignIn::configurationThreadForTesting() const {
    std::lock_guard lock(mutex_);
    return configurationThread_;
}

std::vector<std::string> SignIn::operationsForTesting() const {
    std::lock_guard lock(mutex_);
    return operations_;
}

void SignIn::resetForTesting() {
    std::lock_guard lock(mutex_);
    configuration_.reset();
    configurationThread_.reset();
    currentUser_.reset();
    operations_.clear();
}

} // namespace platform::signin
