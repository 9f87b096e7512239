#pragma once

// A scene session: the lasting record of one scene, with the configuration it was made from (as
// the application's Info.plist describes it: a name, a role, the delegate's class name) and a
// persistent identifier. Immutable once made; a main-thread object all the same, as on the
// platform, so each entry checks the thread.

#include "platform/uikit/Runtime.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::uikit {

/// The role of a scene showing the application's own windows.
inline constexpr std::string_view windowApplicationSessionRole = "UIWindowSceneSessionRoleApplication";

struct SceneConfiguration {
    std::string name{};
    std::string role{windowApplicationSessionRole};
    /// The class UIKit makes the scene's delegate from, by name; none for no delegate.
    std::optional<std::string> delegateClassName{};
};

class SceneSession : public Object {
public:
    explicit SceneSession(SceneConfiguration configuration);

    const SceneConfiguration& configuration() const;
    const std::string& role() const;
    const std::string& persistentIdentifier() const;

private:
    SceneConfiguration configuration_;
    std::string persistentIdentifier_;
};

} // namespace platform::uikit
