/*
 * Holds the immutable attributes of menu elements. Each constructor passes the name of the
 * platform call that makes its kind of element down to MenuElement, whose constructor runs the one
 * thread check for the whole chain. Each getter checks the thread under its own platform name
 * before answering a stored field. KeyCommand repacks its description for Command and keeps only
 * the key and modifier flags itself.
 */
#include "platform/uikit/MenuElement.h"

#include "platform/dispatch/MainThreadChecker.h"

namespace platform::uikit {

// The members are set from the moved arguments before the body runs the thread check;
// `initialiser` serves only as the label of that check.
MenuElement::MenuElement(std::string_view initialiser, std::string title, std::optional<Image> image)
    : title_(std::move(title)), image_(std::move(image)) {
    dispatch::requireMainThread(initialiser);
}

// Getters answer references into the element, which stay valid as long as the element does.
const std::string& MenuElement::title() const {
    dispatch::requireMainThread("-[UIMenuElement title]");
    return title_;
}

const std::optional<Image>& MenuElement::image() const {
    dispatch::requireMainThread("-[UIMenuElement image]");
    return image_;
}

// The public constructor names the command factory; a subclass uses the protected one so that a
// thread report names its own factory instead.
Command::Command(CommandDescription description)
    : Command("+[UICommand commandWithTitle:image:action:propertyList:alternates:]", std::move(description)) {}

Command::Command(std::string_view initialiser, CommandDescription description)
    : MenuElement(initialiser, std::move(description.title), std::move(description.image)),
      action_(std::move(description.action)), propertyList_(std::move(description.propertyList)),
      alternates_(std::move(description.alternates)),
      discoverabilityTitle_(std::move(description.discoverabilityTitle)), attributes_(description.attributes),
      state_(description.state) {}

const std::string& Command::action() const {
    dispatch::requireMainThread("-[UICommand action]");
    return action_;
}

const std::optional<foundation::Value>& Command::propertyList() const {
    dispatch::requireMainThread("-[UICommand propertyList]");
    return propertyList_;
}

const std::vector<CommandAlternate>& Command::alternates() const {
    dispatch::requireMainThread("-[UICommand alternates]");
    return alternates_;
}

const std::optional<std::string>& Command::discoverabilityTitle() const {
    dispatch::requireMainThread("-[UICommand discoverabilityTitle]");
    return discoverabilityTitle_;
}

MenuElementAttributes Command::attributes() const {
    dispatch::requireMainThread("-[UICommand attributes]");
    return attributes_;
}

MenuElementState Command::state() const {
    dispatch::requireMainThread("-[UICommand state]");
    return state_;
}

// Everything but the input and modifier flags is moved into a CommandDescription for the base, and
// the designated initialisers must follow CommandDescription's declaration order. input_ and
// modifierFlags_ are set after the base, from fields the base never read.
KeyCommand::KeyCommand(KeyCommandDescription description)
    : Command("+[UIKeyCommand commandWithTitle:image:action:input:modifierFlags:propertyList:alternates:]",
              {.title = std::move(description.title),
               .image = std::move(description.image),
               .action = std::move(description.action),
               .propertyList = std::move(description.propertyList),
               .alternates = std::move(description.alternates),
               .discoverabilityTitle = std::move(description.discoverabilityTitle),
               .attributes = description.attributes,
               .state = description.state}),
      input_(std::move(description.input)), modifierFlags_(description.modifierFlags) {}

const std::string& KeyCommand::input() const {
    dispatch::requireMainThread("-[UIKeyCommand input]");
    return input_;
}

KeyModifierFlags KeyCommand::modifierFlags() const {
    dispatch::requireMainThread("-[UIKeyCommand modifierFlags]");
    return modifierFlags_;
}

} // namespace platform::uikit
