#include "sdk/core/logging/Logger.h"

#include "engine/log/Log.h"
#include "sdk/core/logging/DefaultOutputConfig.h"
#include "sdk/core/locator/ReflectionUtility.h"

#include <algorithm>
#include <exception>

namespace Velmora::FilteredLogger {

namespace {

size_t SegmentCount(const std::string& category) {
    return static_cast<size_t>(std::count(category.begin(), category.end(), '.')) + 1;
}

// Removes every <...> group, nested ones included.
std::string StripTemplateArguments(std::string_view s) {
    std::string out;
    int depth = 0;
    for (char ch : s) {
        if (ch == '<') {
            ++depth;
        } else if (ch == '>') {
            if (depth > 0) --depth;
        } else if (depth == 0) {
            out += ch;
        }
    }
    return out;
}

} // namespace

// The caller's categories, made at most once per message and only when an output needs them.
class Logger::Categories {
public:
    Categories(const Logger& logger, std::source_location caller) : logger_(logger), caller_(caller) {}
    // Null when none are known.
    const std::vector<std::string>* Get() {
        if (!made_ && logger_.AutogenerateCategories()) {
            made_ = true;
            list_ = CategoriesOf(caller_.function_name());
        }
        return made_ ? &list_ : nullptr;
    }

private:
    const Logger& logger_;
    std::source_location caller_;
    bool made_ = false;
    std::vector<std::string> list_;
};

std::string Logger::DottedMethodName(std::string_view sig) {
    if (size_t with = sig.find(" [with "); with != std::string_view::npos) sig = sig.substr(0, with);
    // A lambda or a local class counts as the function that holds it.
    if (size_t local = sig.find("::<lambda"); local != std::string_view::npos) sig = sig.substr(0, local);
    // Trailing qualifiers after the parameter list (const, noexcept, &, &&).
    size_t close = sig.rfind(')');
    if (close == std::string_view::npos) return {};
    int depth = 0;
    size_t open = std::string_view::npos;
    for (size_t i = close + 1; i-- > 0;) {
        if (sig[i] == ')') ++depth;
        if (sig[i] == '(' && --depth == 0) {
            open = i;
            break;
        }
    }
    if (open == std::string_view::npos) return {};
    std::string_view head = sig.substr(0, open);
    // The name starts after the last space outside template arguments (the return type ends there).
    size_t start = 0;
    depth = 0;
    for (size_t i = head.size(); i-- > 0;) {
        if (head[i] == '>') ++depth;
        if (head[i] == '<') --depth;
        if (head[i] == ' ' && depth == 0) {
            start = i + 1;
            break;
        }
    }
    std::string name = StripTemplateArguments(head.substr(start));
    for (size_t at; (at = name.find("{anonymous}::")) != std::string::npos;)
        name.erase(at, 13);
    std::string dotted;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted += '.';
            ++i;
        } else if (name[i] != '*' && name[i] != '&') {
            dotted += name[i];
        }
    }
    return dotted;
}

std::vector<std::string> Logger::CategoriesOf(std::string_view functionSignature) {
    const std::string method = DottedMethodName(functionSignature);
    const size_t lastDot = method.rfind('.');
    if (lastDot == std::string::npos || lastDot == 0) return {}; // a free function: no class
    const std::string_view owner = std::string_view(method).substr(0, lastDot);
    if (owner == logClassName || owner == loggerClassName) return {};
    std::vector<std::string> out;
    for (size_t dot = method.find('.'); dot != std::string::npos; dot = method.find('.', dot + 1))
        out.push_back(method.substr(0, dot));
    // Only a namespace adds the whole method name.
    if (out.size() > 1) out.push_back(method);
    return out;
}

std::vector<Logger::LoaderPtr> Logger::FindLoaders() {
    using Utility::ReflectionUtility;
    std::vector<LoaderPtr> loaders;
    for (const Engine::ClassInfo* cls : ReflectionUtility::GetInheritingTypes(
             std::type_index(typeid(ILoggerOutputConfigLoader)), false, false)) {
        if (!cls->canCreate()) continue;
        if (auto loader = ReflectionUtility::CreateInstance<ILoggerOutputConfigLoader>(cls))
            loaders.push_back(std::move(loader));
        else
            Engine::Log::Warning("Logger output config loader '" + cls->fullName() +
                                 "' could not be created");
    }
    return loaders;
}

Logger::Logger() : Logger(FindLoaders()) {}

Logger::Logger(std::vector<LoaderPtr> loaders) {
    state_.store(std::make_shared<const State>());
    builtInOutputConfiguration_ = ProcessConfig(std::make_shared<Config::DefaultOutputConfig>(), State{});
    state_.store(std::make_shared<const State>(State{{builtInOutputConfiguration_}, nullptr}));

    bool anyAutogenerate = false;
    std::lock_guard lock(writeMutex_);
    for (LoaderPtr& loader : loaders) {
        Engine::EventToken token = loader->LoggerOutputConfigChangedFrom().Add(
            [this](ConfigPtr next, ConfigPtr previous) { OnLoaderChanged(next, previous); });
        loaders_.emplace_back(loader, token);
        try {
            if (ConfigPtr config = loader->Load()) {
                AddConfigLocked(config);
                anyAutogenerate = loader->AutogenerateCategories() || anyAutogenerate;
            }
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("Logger output config loader failed: ") + e.what());
        }
    }
    SetAutogenerateCategories(loaders.empty() ? true : anyAutogenerate);
    constructing_.store(false, std::memory_order_release);
}

Logger::~Logger() {
    for (auto& [loader, token] : loaders_)
        loader->LoggerOutputConfigChangedFrom().Remove(token);
}

void Logger::Warn(std::string text) {
    // Before construction ends nothing is published, so the engine log takes the warning.
    if (IsConstructing()) {
        Engine::Log::Warning(text);
        return;
    }
    Log(LogMessage::Text(text), DefaultPriority, Severity::Warning, std::source_location::current());
}

Logger::OutputPtr Logger::ProcessConfig(const ConfigPtr& config, const State& state) {
    if (!config) return nullptr;
    for (const OutputPtr& active : state.outputs) {
        if (active->config == config) {
            Warn("You are trying to load already loaded config.");
            return nullptr;
        }
    }
    auto out = std::make_shared<OutputConfiguration>();
    out->config = config;
    Config::OutputClass outputClass = config->OutputProviderType();
    if (!outputClass) {
        Engine::Log::Warning("Output config '" + Utility::ReflectionUtility::FullName(typeid(*config)) +
                             "' names no usable output class; it is not added.");
        return nullptr;
    }
    out->outputClassName = outputClass.fullName;
    for (const OutputPtr& active : state.outputs) {
        if (active->outputClassName == out->outputClassName && active->output) {
            out->output = active->output;
            break;
        }
    }
    if (!out->output) out->output = outputClass.create();
    if (!out->output) {
        Engine::Log::Warning("Output class '" + out->outputClassName +
                             "' could not be created; its config is not added.");
        return nullptr;
    }
    out->typeFilter = config->TypeFilter();
    out->disablesBuiltInOutput = config->DisableBuiltInOutput();

    std::vector<Config::CategoryConfig> sorted;
    if (const auto* categories = config->Categories()) sorted = *categories;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return SegmentCount(a.category) > SegmentCount(b.category);
    });
    std::vector<std::string> duplicates;
    for (size_t i = 0; i < sorted.size(); ++i) {
        bool seen = false;
        for (size_t j = 0; j < out->sortedCategories.size() && !seen; ++j)
            seen = out->sortedCategories[j].category == sorted[i].category;
        if (!seen) {
            out->sortedCategories.push_back(sorted[i]);
        } else if (std::find(duplicates.begin(), duplicates.end(), sorted[i].category) == duplicates.end()) {
            duplicates.push_back(sorted[i].category);
        }
    }
    if (!duplicates.empty()) {
        std::string text = "Output config '" + Utility::ReflectionUtility::FullName(typeid(*config)) +
                           "' contains duplicate categories:\n";
        for (const std::string& d : duplicates)
            text += d + "\n";
        text += "First found category will be used and duplicates will be removed. Remove duplicates from "
                "config to "
                "get rid of this warning.";
        Warn(std::move(text));
    }
    return out;
}

void Logger::Publish(std::vector<OutputPtr> outputs) {
    auto next = std::make_shared<State>();
    next->outputs = std::move(outputs);
    next->defaultOutput = builtInOutputConfiguration_;
    for (const OutputPtr& o : next->outputs) {
        if (o->disablesBuiltInOutput) {
            next->defaultOutput = o;
            break;
        }
    }
    state_.store(std::move(next), std::memory_order_release);
}

void Logger::AddConfig(const ConfigPtr& config) {
    std::lock_guard lock(writeMutex_);
    AddConfigLocked(config);
}

void Logger::AddConfigLocked(const ConfigPtr& config) {
    std::shared_ptr<const State> current = state_.load(std::memory_order_acquire);
    OutputPtr processed = ProcessConfig(config, *current);
    if (!processed) return;
    std::vector<OutputPtr> outputs = current->outputs;
    if (processed->disablesBuiltInOutput) std::erase(outputs, builtInOutputConfiguration_);
    outputs.push_back(std::move(processed));
    Publish(std::move(outputs));
}

void Logger::RemoveConfig(const ConfigPtr& config) {
    std::lock_guard lock(writeMutex_);
    RemoveConfigLocked(config);
}

void Logger::RemoveConfigLocked(const ConfigPtr& config) {
    if (!config) return;
    std::shared_ptr<const State> current = state_.load(std::memory_order_acquire);
    std::vector<OutputPtr> outputs = current->outputs;
    auto it =
        std::find_if(outputs.begin(), outputs.end(), [&](const OutputPtr& o) { return o->config == config; });
    if (it == outputs.end()) return;
    const bool disabledBuiltIn = (*it)->disablesBuiltInOutput;
    outputs.erase(it);
    if (disabledBuiltIn && std::none_of(outputs.begin(), outputs.end(),
                                        [](const OutputPtr& o) { return o->disablesBuiltInOutput; }))
        outputs.push_back(builtInOutputConfiguration_);
    Publish(std::move(outputs));
}

void Logger::OnLoaderChanged(const ConfigPtr& next, const ConfigPtr& previous) {
    std::lock_guard lock(writeMutex_);
    if (previous) RemoveConfigLocked(previous);
    if (next) AddConfigLocked(next);
    bool any = false;
    for (auto& [loader, token] : loaders_)
        any = loader->AutogenerateCategories() || any;
    SetAutogenerateCategories(any);
}

std::vector<Logger::OutputPtr> Logger::OutputConfigurations() const {
    return state_.load(std::memory_order_acquire)->outputs;
}

Logger::OutputPtr Logger::DefaultOutputConfiguration() const {
    return state_.load(std::memory_order_acquire)->defaultOutput;
}

bool Logger::Accepts(const OutputConfiguration* output, uint32_t priority, Severity severity,
                     Categories& categories) const {
    if (!output) return true;
    if (!SharesBit(severity, output->typeFilter)) return false;
    if (output->sortedCategories.empty()) return true;
    const std::vector<std::string>* callerCategories = categories.Get();
    if (!callerCategories || callerCategories->empty()) return true;
    for (const Config::CategoryConfig& rule : output->sortedCategories) {
        if (std::find(callerCategories->begin(), callerCategories->end(), rule.category) ==
            callerCategories->end())
            continue;
        return SharesBit(severity, rule.logTypeFilter) && priority >= rule.minimumPriority;
    }
    return true;
}

bool Logger::CanDisplayLog(uint32_t priority, Severity severity, std::source_location caller) const {
    std::shared_ptr<const State> state = state_.load(std::memory_order_acquire);
    Categories categories(*this, caller);
    return Accepts(state->defaultOutput.get(), priority, severity, categories);
}

bool Logger::CanDisplayLog(const ConfigPtr& config, uint32_t priority, Severity severity,
                           std::source_location caller) const {
    std::shared_ptr<const State> state = state_.load(std::memory_order_acquire);
    const OutputConfiguration* found = nullptr;
    for (const OutputPtr& o : state->outputs)
        if (o->config == config) found = o.get();
    Categories categories(*this, caller);
    return Accepts(found, priority, severity, categories);
}

void Logger::Log(const LogMessage& message, uint32_t priority, Severity severity,
                 std::source_location caller) {
    Dispatch(message, priority, severity, nullptr, false, caller);
}

void Logger::Log(const LogMessage& message, uint32_t priority, Severity severity,
                 const Engine::Object* context, std::source_location caller) {
    Dispatch(message, priority, severity, context, true, caller);
}

void Logger::Dispatch(const LogMessage& message, uint32_t priority, Severity severity,
                      const Engine::Object* context, bool hasContext, std::source_location caller) {
    std::shared_ptr<const State> state = state_.load(std::memory_order_acquire);
    Categories categories(*this, caller);
    for (const OutputPtr& o : state->outputs) {
        if (!Accepts(o.get(), priority, severity, categories)) continue;
        message.With([&](std::string_view text) {
            if (hasContext)
                o->output->Log(text, priority, severity, context);
            else
                o->output->Log(text, priority, severity);
        });
    }
}

} // namespace Velmora::FilteredLogger
