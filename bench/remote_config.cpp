// Parsing a remote configuration of 1,000,000 keys. Goal: under 1 s (it used to take quadratic time,
// as every key searched the keys before it). The limits are raised so that the whole text is read.
#include "engine/log/Log.h"
#include "platform/plugins/RemoteConfigPlugin.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using Platform::Plugins::RemoteConfigPlugin;

std::string ConfigText(int keys) {
    std::string text = "{";
    for (int i = 0; i < keys; ++i) {
        if (i > 0) text += ',';
        const std::string n = std::to_string(i);
        text += "\"key_" + n + "\":" + (i % 3 == 0 ? n : "\"value " + n + "\"");
    }
    text += '}';
    return text;
}

void BM_ParseRemoteKeys(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    const std::string text = ConfigText(keys);
    RemoteConfigPlugin::Limits limits;
    limits.maxBytes = text.size();
    limits.maxKeys = static_cast<size_t>(keys);
    for (auto _ : state) {
        auto values = RemoteConfigPlugin::Parse(text, "benchmark", limits);
        if (!values || values->size() != static_cast<size_t>(keys)) state.SkipWithError("not parsed");
        benchmark::DoNotOptimize(values);
    }
    state.SetItemsProcessed(state.iterations() * keys);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseRemoteKeys)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
