/*
 * Gives each plug-in test its own world, data directory and registry, and takes them down in a
 * fixed order. The constructor sets the data directory and makes the registry current, tests
 * install scripted plug-ins, and the destructor resets both.
 */
#pragma once

#include "engine/io/Application.h"
#include "platform/native/JClass.h"
#include "platform/native/NativeRegistry.h"
#include "platform/plugins/FakePlugin.h"
#include "tests/platform/native/RecordingProxy.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestWorld.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace PlatformTests {

// A test world, a data directory of its own and a registry that is current for the test.
class PluginFixture : public ::testing::Test {
protected:
    PluginFixture() {
        Engine::Application::Configure({{}, dataDir_.path()});
        registry_.MakeCurrent();
    }
    ~PluginFixture() override {
        registry_.Reset(); // joins the plug-ins' threads before the world goes
        Engine::Application::Configure({});
    }

    // The script is set before the registry holds the plug-in, so no bridge call can meet it
    // unscripted. The shared pointer returned lets a test change the script later.
    template <class T> std::shared_ptr<T> Install(Platform::Plugins::PluginScript script) {
        auto plugin = std::make_shared<T>();
        plugin->SetScript(script);
        registry_.Install(plugin);
        return plugin;
    }

    // A missing file gives an empty list, because the first getline fails on the unopened stream.
    std::vector<std::string> ReadLines(const std::string& fileName) const {
        std::ifstream in(dataDir_ / fileName);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    void WriteFile(const std::string& fileName, const std::string& text) const {
        dataDir_.Write(fileName, text);
    }

    static Platform::Plugins::PluginScript
    Fast(Platform::Plugins::ReplyThread thread = Platform::Plugins::ReplyThread::Worker) {
        return {std::chrono::milliseconds(5), true, thread};
    }

    Testkit::TestWorld world_;
    Testkit::TempDir dataDir_;
    Platform::Native::NativeRegistry registry_;
};

} // namespace PlatformTests
