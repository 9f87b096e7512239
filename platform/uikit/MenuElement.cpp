#include "platform/uikit/MenuElement.h"

namespace platform::uikit {

Command::Command(CommandDescription description)
    : MenuElement(std::move(description.title), std::move(description.image)), action_(std::move(description.action)),
      propertyList_(std::move(description.propertyList)), alternates_(std::move(description.alternates)),
      discoverabilityTitle_(std::move(description.discoverabilityTitle)), attributes_(description.attributes),
      state_(description.state) {}

KeyCommand::KeyCommand(KeyCommandDescription description)
    : Command({.title = std::move(description.title),
               .image = std::move(description.image),
               .action = std::move(description.action),
               .propertyList = std::move(description.propertyList),
               .alternates = std::move(description.alternates),
               .discoverabilityTitle = std::move(description.discoverabilityTitle),
               .attributes = description.attributes,
               .state = description.state}),
      input_(std::move(description.input)), modifierFlags_(description.modifierFlags) {}

} // namespace platform::uikit
