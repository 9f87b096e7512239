/*
 * Builds the Mac main menu as a tree of immutable, shared menu elements. Four local helpers make
 * the nodes: key() makes a command with a key equivalent, item() a command without one, group() an
 * untitled menu shown inline in its parent, and submenu() a titled menu. standardMainMenu() nests
 * them under the root identifier. It puts the application's name into the titles that carry it;
 * every other title and action string is fixed.
 */
#include "platform/uikit/StandardMainMenu.h"

namespace platform::uikit {
namespace {

// These are the modifier sets the shortcuts below use. One letter can serve several commands when
// their sets differ: "z" with command is Undo, and with shiftCommand it is Redo.
constexpr KeyModifierFlags command = KeyModifierFlags::Command;
constexpr KeyModifierFlags shiftCommand = KeyModifierFlags::Shift | KeyModifierFlags::Command;
constexpr KeyModifierFlags optionCommand = KeyModifierFlags::Alternate | KeyModifierFlags::Command;
constexpr KeyModifierFlags controlCommand = KeyModifierFlags::Control | KeyModifierFlags::Command;

// Makes an entry bound to a key equivalent: `input` is the key and `modifierFlags` the keys held
// with it. `action` is the selector-style action name the command carries.
std::shared_ptr<const MenuElement> key(std::string title, std::string action, std::string input,
                                       KeyModifierFlags modifierFlags) {
    return std::make_shared<const KeyCommand>(KeyCommandDescription{.title = std::move(title),
                                                                    .action = std::move(action),
                                                                    .input = std::move(input),
                                                                    .modifierFlags = modifierFlags});
}

std::shared_ptr<const MenuElement> item(std::string title, std::string action) {
    return std::make_shared<const Command>(CommandDescription{.title = std::move(title), .action = std::move(action)});
}

// Makes an untitled menu marked DisplayInline, so its children sit within the enclosing menu
// rather than in a submenu of their own, kept together under one identifier.
std::shared_ptr<const MenuElement> group(const MenuIdentifier& identifier, MenuChildren children) {
    return Menu::make(
        {.identifier = identifier, .options = MenuOptions::DisplayInline, .children = std::move(children)});
}

// Makes a titled menu with default options, which opens as a submenu of whatever holds it.
std::shared_ptr<const MenuElement> submenu(std::string title, const MenuIdentifier& identifier, MenuChildren children) {
    return Menu::make({.title = std::move(title), .identifier = identifier, .children = std::move(children)});
}

} // namespace

// The root's children come in this order: the application menu, then File, Edit, Format, View,
// Window and Help. With an application name of "Notes", the application menu is titled "Notes" and
// holds "About Notes", "Hide Notes" and "Quit Notes", and Help holds "Notes Help". The Services
// submenu gets no children. Modifiers tell shared letters apart: "h" hides the application with
// command and the others with optionCommand; "f" is Find with command, Find and Replace with
// optionCommand, and Enter Full Screen with controlCommand. Delete, Show All, Zoom and Bring All
// to Front have no key.
std::shared_ptr<const Menu> standardMainMenu(const std::string& applicationName) {
    return Menu::make(
        {
            .identifier = MenuIdentifier::Root,
            .children =
                {
                    submenu(
                        applicationName, MenuIdentifier::Application,
                        {group(MenuIdentifier::About,
                               {item("About " + applicationName, "orderFrontStandardAboutPanel:")}),
                         submenu("Services", MenuIdentifier::Services, {}),
                         group(MenuIdentifier::Hide, {key("Hide " + applicationName, "hide:", "h", command),
                                                      key("Hide Others", "hideOtherApplications:", "h", optionCommand),
                                                      item("Show All", "unhideAllApplications:")}),
                         group(MenuIdentifier::Quit, {key("Quit " + applicationName, "terminate:", "q", command)})}),
                    submenu("File", MenuIdentifier::File,
                            {group(MenuIdentifier::Close, {key("Close", "performClose:", "w", command)})}),
                    submenu("Edit", MenuIdentifier::Edit,
                            {group(MenuIdentifier::UndoRedo,
                                   {key("Undo", "undo:", "z", command), key("Redo", "redo:", "z", shiftCommand)}),
                             group(MenuIdentifier::StandardEdit,
                                   {key("Cut", "cut:", "x", command), key("Copy", "copy:", "c", command),
                                    key("Paste", "paste:", "v", command), item("Delete", "delete:"),
                                    key("Select All", "selectAll:", "a", command)}),
                             submenu("Find", MenuIdentifier::Find,
                                     {key("Find…", "find:", "f", command),
                                      key("Find and Replace…", "findAndReplace:", "f", optionCommand),
                                      key("Find Next", "findNext:", "g", command),
                                      key("Find Previous", "findPrevious:", "g", shiftCommand),
                                      key("Use Selection for Find", "useSelectionForFind:", "e", command)})}),
                    submenu("Format", MenuIdentifier::Format,
                            {submenu("Font", MenuIdentifier::Font,
                                     {key("Bold", "toggleBoldface:", "b", command),
                                      key("Italic", "toggleItalics:", "i", command),
                                      key("Underline", "toggleUnderline:", "u", command)})}),
                    submenu("View", MenuIdentifier::View,
                            {group(MenuIdentifier::Fullscreen,
                                   {key("Enter Full Screen", "toggleFullScreen:", "f", controlCommand)})}),
                    submenu("Window", MenuIdentifier::Window,
                            {group(
                                 MenuIdentifier::MinimizeAndZoom,
                                 {key("Minimize", "performMiniaturize:", "m", command), item("Zoom", "performZoom:")}),
                             group(MenuIdentifier::BringAllToFront, {item("Bring All to Front", "arrangeInFront:")})}),
                    submenu("Help", MenuIdentifier::Help, {key(applicationName + " Help", "showHelp:", "?", command)}),
                },
        });
}

} // namespace platform::uikit
