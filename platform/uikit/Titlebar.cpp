/*
 * Holds a title bar's state: its title visibility, which starts Visible, and a shared toolbar,
 * which starts as one with the identifier "standard". Each accessor checks the thread before it
 * touches its field.
 */
#include "platform/uikit/Titlebar.h"

#include "platform/dispatch/MainThreadChecker.h"

namespace platform::uikit {

Toolbar::Toolbar(std::string identifier) : identifier_(std::move(identifier)) {
    dispatch::requireMainThread("-[NSToolbar initWithIdentifier:]");
}

const std::string& Toolbar::identifier() const {
    dispatch::requireMainThread("-[NSToolbar identifier]");
    return identifier_;
}

Titlebar::Titlebar() : toolbar_(std::make_shared<Toolbar>("standard")) {}

TitlebarTitleVisibility Titlebar::titleVisibility() const {
    dispatch::requireMainThread("-[UITitlebar titleVisibility]");
    return titleVisibility_;
}

void Titlebar::setTitleVisibility(TitlebarTitleVisibility visibility) {
    dispatch::requireMainThread("-[UITitlebar setTitleVisibility:]");
    titleVisibility_ = visibility;
}

std::shared_ptr<Toolbar> Titlebar::toolbar() const {
    dispatch::requireMainThread("-[UITitlebar toolbar]");
    return toolbar_;
}

// Null is stored as given, so toolbar() answers null afterwards. The previous toolbar is released
// here but lives on with any other holder.
void Titlebar::setToolbar(std::shared_ptr<Toolbar> toolbar) {
    dispatch::requireMainThread("-[UITitlebar setToolbar:]");
    toolbar_ = std::move(toolbar);
}

} // namespace platform::uikit
