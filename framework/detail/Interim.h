#pragma once

// Small engine facilities the framework needs and the engine does not offer yet. Each goes once the
// engine has its own.

#include "engine/core/Component.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Tavrin::Interim {

// A delayed call on the host on the unscaled clock (runs at time scale 0); stops with its host.
Engine::Coroutine InvokeRealtime(Engine::Component& host, std::function<void()> call, float seconds);

// Culture-invariant parsing of outside text: white space around the value allowed; overflow,
// non-finite numbers and trailing characters refused.
std::optional<int32_t> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<bool> ParseBool(std::string_view text);

// Dates as 100-ns ticks since 0001-01-01 00:00 (UTC unless said), with the wall clock and the local
// offset replaceable by tests.
int64_t UtcNowTicks();
int64_t LocalOffsetTicks(int64_t utcTicks);
void SetClockForTests(std::function<int64_t()> utcNowTicks, std::function<int64_t(int64_t)> localOffset);
// The binary form of a local moment given by its UTC ticks (bit 63 set, a negative count wrapped by
// 2^62), and a binary form read back as local ticks (a value without bit 63 as plain ticks).
int64_t ToBinaryLocal(int64_t utcTicks);
int64_t FromBinaryToLocalTicks(int64_t binary);

} // namespace Tavrin::Interim

#include "engine/content/ContentLoader.h"
#include "engine/core/World.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace Tavrin::Interim {

// Every asset of class T under assets/<folder>/, sorted by path, each loaded once.
template <class T> std::vector<T*> LoadAssets(const std::string& folder) {
    Engine::ContentLoader& loader = Engine::ContentLoader::Of(Engine::World::Current());
    const std::filesystem::path assets = loader.contentRoot() / "assets";
    std::vector<std::string> paths;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(assets / folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        std::filesystem::path rel = std::filesystem::relative(it->path(), assets);
        rel.replace_extension();
        paths.push_back(rel.generic_string());
    }
    std::sort(paths.begin(), paths.end());
    std::vector<T*> out;
    for (const auto& p : paths)
        out.push_back(&loader.LoadAsset<T>(p));
    return out;
}

} // namespace Tavrin::Interim
