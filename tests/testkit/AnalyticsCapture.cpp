/*
 * Turns the plug-in's event file, one JSON object per line, back into Event values. Events opens
 * and parses the file afresh on each call and Names is built on it, so nothing is cached here.
 * Clear deletes the file, after which both give an empty list until it is written again.
 */
#include "tests/testkit/AnalyticsCapture.h"

#include "platform/plugins/AnalyticsPlugin.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace Testkit {

std::string AnalyticsCapture::Event::operator[](const std::string& parameter) const {
    for (const auto& [key, value] : parameters)
        if (key == parameter) return value;
    return "<none>";
}

std::vector<AnalyticsCapture::Event> AnalyticsCapture::Events() const {
    std::vector<Event> events;
    std::ifstream in(dataDir_ / Platform::Plugins::AnalyticsPlugin::EventFile);
    for (std::string line; std::getline(in, line);) {
        // With exceptions off, a malformed line gives a discarded value, which the object check
        // below skips. The ordered type keeps parameters in file order; plain json would sort them
        // by key.
        auto json = nlohmann::ordered_json::parse(line, nullptr, false);
        if (!json.is_object()) continue;
        Event event{json.value("name", ""), {}};
        if (auto p = json.find("parameters"); p != json.end() && p->is_object())
            for (const auto& [key, value] : p->items())
                event.parameters.emplace_back(key,
                                              value.is_string() ? value.get<std::string>() : value.dump());
        events.push_back(std::move(event));
    }
    return events;
}

std::vector<std::string> AnalyticsCapture::Names() const {
    std::vector<std::string> names;
    for (const Event& e : Events())
        names.push_back(e.name);
    return names;
}

void AnalyticsCapture::Clear() const {
    std::error_code ignored;
    std::filesystem::remove(dataDir_ / Platform::Plugins::AnalyticsPlugin::EventFile, ignored);
}

} // namespace Testkit
