#pragma once

// The title bar of a Mac window scene: whether it shows the window's title, and its toolbar. A
// scene's title bar starts with its title visible and a toolbar. Main-thread objects.

#include "platform/uikit/Runtime.h"

#include <memory>
#include <string>

namespace platform::uikit {

enum class TitlebarTitleVisibility : int { Visible = 0, Hidden = 1 };

class Toolbar : public Object {
public:
    explicit Toolbar(std::string identifier) : identifier_(std::move(identifier)) {}
    const std::string& identifier() const { return identifier_; }

private:
    std::string identifier_;
};

class Titlebar : public Object {
public:
    Titlebar() : toolbar_(std::make_shared<Toolbar>("standard")) {}

    TitlebarTitleVisibility titleVisibility() const { return titleVisibility_; }
    void setTitleVisibility(TitlebarTitleVisibility visibility) { titleVisibility_ = visibility; }

    std::shared_ptr<Toolbar> toolbar() const { return toolbar_; }
    /// Null removes the toolbar.
    void setToolbar(std::shared_ptr<Toolbar> toolbar) { toolbar_ = std::move(toolbar); }

private:
    TitlebarTitleVisibility titleVisibility_ = TitlebarTitleVisibility::Visible;
    std::shared_ptr<Toolbar> toolbar_;
};

} // namespace platform::uikit
