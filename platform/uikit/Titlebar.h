#pragma once

// The title bar of a Mac window scene: whether it shows the window's title, and its toolbar. A
// scene's title bar starts with its title visible and a toolbar. Main-thread objects: each entry
// checks the thread.

#include "platform/uikit/Runtime.h"

#include <memory>
#include <string>

namespace platform::uikit {

enum class TitlebarTitleVisibility : int { Visible = 0, Hidden = 1 };

class Toolbar : public Object {
public:
    explicit Toolbar(std::string identifier);
    const std::string& identifier() const;

private:
    std::string identifier_;
};

class Titlebar : public Object {
public:
    Titlebar();

    TitlebarTitleVisibility titleVisibility() const;
    void setTitleVisibility(TitlebarTitleVisibility visibility);

    std::shared_ptr<Toolbar> toolbar() const;
    /// Null removes the toolbar.
    void setToolbar(std::shared_ptr<Toolbar> toolbar);

private:
    TitlebarTitleVisibility titleVisibility_ = TitlebarTitleVisibility::Visible;
    std::shared_ptr<Toolbar> toolbar_;
};

} // namespace platform::uikit
