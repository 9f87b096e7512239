#pragma once

// The sign-in SDK's configuration: the platform client identifier, the server (web) client
// identifier, an optional hosted domain and an optional OpenID realm. Making one cannot fail; the
// SDK does not check the identifiers. An immutable value, safe to copy between threads.

#include <optional>
#include <string>

namespace platform::signin {

class Configuration {
public:
    Configuration(std::string clientID, std::string serverClientID, std::optional<std::string> hostedDomain,
                  std::optional<std::string> openIDRealm)
        : clientID_(std::move(clientID)), serverClientID_(std::move(serverClientID)),
          hostedDomain_(std::move(hostedDomain)), openIDRealm_(std::move(openIDRealm)) {}

    const std::string& clientID() const { return clientID_; }
    const std::string& serverClientID() const { return serverClientID_; }
    const std::optional<std::string>& hostedDomain() const { return hostedDomain_; }
    const std::optional<std::string>& openIDRealm() const { return openIDRealm_; }
    bool operator==(const Configuration& other) const = default;

private:
    std::string clientID_;
    std::string serverClientID_;
    std::optional<std::string> hostedDomain_;
    std::optional<std::string> openIDRealm_;
};

} // namespace platform::signin
