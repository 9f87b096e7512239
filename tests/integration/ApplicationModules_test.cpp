// The application's native modules, as the build lists them for it: the JavaScript side reaches
// each subsystem's module under its name.

#include "MacCommands/MacCommandsModule.h"
#include "SpeechOnDevice/SpeechOnDeviceModule.h"
#include "platform/modules/AppContext.h"
#include "platform/modules/ModuleList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

TEST(ApplicationModules, TheGeneratedListMakesTheRelayAndTheSpeechModuleUnderTheirNames) {
    const platform::modules::ModuleList& modules = platform::modules::generatedModuleList();
    std::vector<std::string> classNames;
    for (const auto& moduleClass : modules) classNames.push_back(moduleClass.className);
    EXPECT_EQ(classNames, (std::vector<std::string>{"MacCommandsModule", "SpeechOnDeviceModule"}));

    const auto context = platform::modules::AppContext::make(modules);
    EXPECT_TRUE(std::dynamic_pointer_cast<marbletoft::mac_commands::MacCommandsModule>(context->module("MacCommands")));
    EXPECT_TRUE(std::dynamic_pointer_cast<marbletoft::speech_on_device::SpeechOnDeviceModule>(
        context->module("SpeechOnDevice")));
}
