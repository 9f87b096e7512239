#pragma once

// The base of every error that the platform and the system throw across an asynchronous or
// JavaScript boundary. `description()` is the error's textual form (what printing the error
// shows, and what the object bridge makes a JavaScript error's message); `localizedDescription()`
// is the text meant for a person. `what()` answers the description, made once per error object;
// it may be called from several threads at once.

#include <exception>
#include <mutex>
#include <string>

namespace platform::foundation {

class Error : public std::exception {
public:
    Error() = default;
    // The text that what() made belongs to one object: a copy makes its own.
    Error(const Error&) noexcept {}
    Error& operator=(const Error&) noexcept {
        std::lock_guard lock(whatMutex_);
        whatMade_ = false;
        whatText_.clear();
        return *this;
    }

    virtual std::string description() const = 0;
    virtual std::string localizedDescription() const = 0;

    const char* what() const noexcept override {
        std::lock_guard lock(whatMutex_);
        if (!whatMade_) {
            try {
                whatText_ = description();
            } catch (...) {
                whatText_.clear();
            }
            whatMade_ = true;
        }
        return whatText_.c_str();
    }

private:
    mutable std::mutex whatMutex_;
    mutable bool whatMade_ = false;
    mutable std::string whatText_;
};

} // namespace platform::foundation
