#pragma once

// The Mac's standard main menu, as UIKit hands it to the application to build on: the application
// menu (About, Services, Hide, Quit), File, Edit (with its standard Find submenu), Format, View,
// Window and Help, each under its standard identifier.

#include "platform/uikit/Menu.h"

#include <memory>
#include <string>

namespace platform::uikit {

std::shared_ptr<const Menu> standardMainMenu(const std::string& applicationName);

} // namespace platform::uikit
