#pragma once

#include "engine/events/Event.h"
#include "sdk/core/logging/ILoggerOutput.h"
#include "sdk/core/logging/ILoggerOutputConfig.h"
#include "sdk/core/logging/ILoggerOutputConfigLoader.h"
#include "sdk/core/logging/LogMessage.h"
#include "sdk/core/logging/Severity.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Velmora::FilteredLogger {

// The filtering logger: an ordered list of active outputs, each with a severity filter and optional
// category rules. A message reaches every output that accepts it, in list order.
//
// The list is published copy-on-write: a message works on the list as it was when it began, so logging
// from worker threads never races a configuration change. Changes are serialised among themselves.
class Logger {
public:
    using ConfigPtr = std::shared_ptr<Config::ILoggerOutputConfig>;
    using LoaderPtr = std::shared_ptr<ILoggerOutputConfigLoader>;

    // One active output.
    struct OutputConfiguration {
        ConfigPtr config;
        std::shared_ptr<Output::ILoggerOutput> output;
        std::vector<Config::CategoryConfig> sortedCategories; // deepest category first
        // Read from the configuration when it was processed; a changed node is processed again.
        Severity typeFilter = EverySeverity;
        bool disablesBuiltInOutput = false;
        std::string outputClassName;
    };
    using OutputPtr = std::shared_ptr<const OutputConfiguration>;

    // The full names whose methods never count as the caller of a message.
    static constexpr std::string_view logClassName = "Velmora.Log";
    static constexpr std::string_view loggerClassName = "Velmora.FilteredLogger.Logger";

    // Makes one loader of every concrete loader class in the type registry.
    Logger();
    // With the given loaders; an empty list means "no loader found".
    explicit Logger(std::vector<LoaderPtr> loaders);
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    void Log(const LogMessage& message, uint32_t priority, Severity severity, std::source_location caller);
    void Log(const LogMessage& message, uint32_t priority, Severity severity, const Engine::Object* context,
             std::source_location caller);

    bool AutogenerateCategories() const { return autogenerateCategories_.load(std::memory_order_relaxed); }
    void SetAutogenerateCategories(bool value) {
        autogenerateCategories_.store(value, std::memory_order_relaxed);
    }

    void AddConfig(const ConfigPtr& config);
    void RemoveConfig(const ConfigPtr& config);

    // Acceptance by the default configuration (accepts everything while it is unset).
    bool CanDisplayLog(uint32_t priority, Severity severity, std::source_location caller) const;
    // Acceptance by the active output holding this configuration (none: accepted).
    bool CanDisplayLog(const ConfigPtr& config, uint32_t priority, Severity severity,
                       std::source_location caller) const;

    std::vector<OutputPtr> OutputConfigurations() const;
    OutputPtr BuiltInOutputConfiguration() const { return builtInOutputConfiguration_; }
    // Null until the first AddConfig or RemoveConfig.
    OutputPtr DefaultOutputConfiguration() const;
    bool IsConstructing() const { return constructing_.load(std::memory_order_acquire); }

    // The categories of a caller, from its function signature as the compiler spells it: the dotted
    // prefixes of namespace.class.method, and with a namespace the whole name as well. Methods of the
    // log facade and the logger give none.
    static std::vector<std::string> CategoriesOf(std::string_view functionSignature);
    // "Velmora::Assets::AssetsService::Initialize()" -> "Velmora.Assets.AssetsService.Initialize".
    static std::string DottedMethodName(std::string_view functionSignature);

private:
    struct State {
        std::vector<OutputPtr> outputs;
        OutputPtr defaultOutput;
    };
    class Categories;

    static std::vector<LoaderPtr> FindLoaders();
    // Null when the configuration is active already or its output cannot be made.
    OutputPtr ProcessConfig(const ConfigPtr& config, const State& state);
    void AddConfigLocked(const ConfigPtr& config);
    void RemoveConfigLocked(const ConfigPtr& config);
    void Publish(std::vector<OutputPtr> outputs);
    void OnLoaderChanged(const ConfigPtr& next, const ConfigPtr& previous);
    bool Accepts(const OutputConfiguration* output, uint32_t priority, Severity severity,
                 Categories& categories) const;
    void Dispatch(const LogMessage& message, uint32_t priority, Severity severity,
                  const Engine::Object* context, bool hasContext, std::source_location caller);
    void Warn(std::string text);

    std::atomic<std::shared_ptr<const State>> state_;
    OutputPtr builtInOutputConfiguration_;
    std::atomic<bool> autogenerateCategories_{false};
    std::atomic<bool> constructing_{true};
    std::recursive_mutex writeMutex_; // a change may log, and a loader may report from inside a change
    std::vector<std::pair<LoaderPtr, Engine::EventToken>> loaders_;
};

} // namespace Velmora::FilteredLogger
