#pragma once

// The base of every error that the platform and the system throw across an asynchronous or
// JavaScript boundary. `description()` is the error's textual form (what printing the error
// shows, and what the object bridge makes a JavaScript error's message); `localizedDescription()`
// is the text meant for a person.

#include <exception>
#include <string>

namespace platform::foundation {

class Error : public std::exception {
public:
    virtual std::string description() const = 0;
    virtual std::string localizedDescription() const = 0;

    const char* what() const noexcept override {
        try {
            whatCache_ = description();
        } catch (...) {
            whatCache_.clear();
        }
        return whatCache_.c_str();
    }

private:
    mutable std::string whatCache_;
};

} // namespace platform::foundation
