#include "sdk/core/logging/LoggerConfiguratorOutputLoader.h"

#include "engine/io/Application.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/config/ConfigTools.h"

#include <mutex>

namespace Velmora::FilteredLoggerConfigurator {

namespace {

struct Shared {
    std::mutex mutex;
    std::shared_ptr<LoggerConfiguratorConfigNode> node;
};

Shared& State() {
    static Shared shared;
    return shared;
}

} // namespace

std::shared_ptr<LoggerConfiguratorConfigNode> LoggerConfiguratorOutputLoader::LoadedNode() {
    Shared& s = State();
    std::lock_guard lock(s.mutex);
    return s.node;
}

void LoggerConfiguratorOutputLoader::ResetForTests() {
    Shared& s = State();
    std::lock_guard lock(s.mutex);
    s.node.reset();
}

LoggerConfiguratorOutputLoader::~LoggerConfiguratorOutputLoader() {
    Unsubscribe();
}

void LoggerConfiguratorOutputLoader::Unsubscribe() {
    if (auto node = subscribedNode_.lock()) node->UpdatedExternally.Remove(subscription_);
    subscribedNode_.reset();
    subscription_ = {};
}

bool LoggerConfiguratorOutputLoader::AutogenerateCategories() {
    std::shared_ptr<LoggerConfiguratorConfigNode> node = LoadedNode();
    return node && node->releaseBuildFilterSettings.autogenerateCategories;
}

LoggerConfiguratorOutputLoader::ConfigPtr LoggerConfiguratorOutputLoader::Load() {
    if (Engine::Application::isEditor()) return nullptr;
    Unsubscribe();
    std::shared_ptr<Config::Config> config = Config::ConfigTools::LoadConfig();
    std::shared_ptr<LoggerConfiguratorConfigNode> node =
        config ? config->GetDeserializedPropertyTree<LoggerConfiguratorConfigNode>(
                     LoggerConfiguratorConfigNode::ConfigKey)
               : nullptr;
    if (!node) node = std::make_shared<LoggerConfiguratorConfigNode>();
    {
        Shared& s = State();
        std::lock_guard lock(s.mutex);
        s.node = node;
    }
    subscribedNode_ = node;
    std::weak_ptr<LoggerConfiguratorConfigNode> weak = node;
    subscription_ = node->UpdatedExternally.Add([this, weak] {
        if (auto refreshed = weak.lock()) changed_.Raise(refreshed, refreshed);
    });
    return node;
}

} // namespace Velmora::FilteredLoggerConfigurator
