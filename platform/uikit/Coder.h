#pragma once

// An archive that views are decoded from, as a storyboard or nib holds them: the values archived
// under each key. Immutable once made, and safe from any thread: an archive is no UIKit object.

#include "platform/uikit/Geometry.h"

#include <map>
#include <string>
#include <string_view>

namespace platform::uikit {

class Coder {
public:
    explicit Coder(std::map<std::string, Rect, std::less<>> rects = {}) : rects_(std::move(rects)) {}

    /// The rectangle archived under `key`, or the empty one.
    Rect decodeRectForKey(std::string_view key) const {
        const auto found = rects_.find(key);
        return found == rects_.end() ? Rect{} : found->second;
    }

private:
    std::map<std::string, Rect, std::less<>> rects_;
};

} // namespace platform::uikit
