// The service core's JSON reader and writer against nlohmann-json (ordered, as the engine uses it) on
// the same documents: the shipped configuration and a synthetic document of about 1 MB. After the
// runs the time of ours is printed as a multiple of nlohmann's.
#include "engine/io/Resources.h"
#include "sdk/core/json/JsonParser.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace {

using Velmora::Serialization::Json::JsonParser;

std::string SyntheticDocument(size_t minimumBytes) {
    std::string text = "{\"records\":[";
    for (int i = 0; text.size() < minimumBytes; ++i) {
        if (i > 0) text += ',';
        const std::string n = std::to_string(i);
        text += "{\"id\":" + n + ",\"name\":\"item \\\"" + n + "\\\" caf\\u00e9\",\"price\":" + n +
                ".25e-1,\"active\":" + (i % 2 ? "true" : "false") +
                ",\"tags\":[\"red\",\"green\",\"blue\"],\"nested\":{\"x\":-" + n +
                ",\"y\":null,\"path\":\"a/b\\\\c\\n\"}}";
    }
    text += "],\"count\":1}";
    return text;
}

// The first call builds both documents, whichever is asked for, and later calls return references
// to the same strings. The benchmarks call it ahead of their loops, so loading and building are
// not timed. A configuration that cannot be loaded is replaced by an empty object.
const std::string& Document(int which) {
    static const std::string config = Engine::Resources::LoadText("Core/config").value_or("{}");
    static const std::string synthetic = SyntheticDocument(1 << 20);
    return which == 0 ? config : synthetic;
}

const char* DocumentName(int which) {
    return which == 0 ? "config" : "synthetic-1MB";
}

// The parsed result is not kept, so letting go of it is timed along with the parsing, as in the
// nlohmann counterpart.
void ReadOurs(benchmark::State& state) {
    const std::string& text = Document(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(JsonParser::ParseJsonToPropertyTree(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.SetLabel(DocumentName(static_cast<int>(state.range(0))));
}

void ReadNlohmann(benchmark::State& state) {
    const std::string& text = Document(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.SetLabel(DocumentName(static_cast<int>(state.range(0))));
}

// Parsing happens once, ahead of the loop, so only writing is timed.
void WriteOurs(benchmark::State& state) {
    const std::string& text = Document(static_cast<int>(state.range(0)));
    auto tree = JsonParser::ParseJsonToPropertyTree(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(JsonParser::GetJsonFromPropertyTree(*tree));
    // The rate is based on the size of the source text, not of the text written. Both writers thus
    // share one base even where their output differs in length.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.SetLabel(DocumentName(static_cast<int>(state.range(0))));
}

void WriteNlohmann(benchmark::State& state) {
    const std::string& text = Document(static_cast<int>(state.range(0)));
    auto json = nlohmann::ordered_json::parse(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(json.dump());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.SetLabel(DocumentName(static_cast<int>(state.range(0))));
}

// The argument selects the document: 0 is the configuration, 1 the synthetic one. main looks the
// results up by these function names, so a renamed function drops out of the ratio table.
BENCHMARK(ReadOurs)->Arg(0)->Arg(1)->Repetitions(5);
BENCHMARK(ReadNlohmann)->Arg(0)->Arg(1)->Repetitions(5);
BENCHMARK(WriteOurs)->Arg(0)->Arg(1)->Repetitions(5);
BENCHMARK(WriteNlohmann)->Arg(0)->Arg(1)->Repetitions(5);

// Keeps each run's time per iteration, by name, for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // The base class prints first, so the usual console output stays as it is.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the median stands for the benchmark.
        for (const Run& run : runs) {
            // Built from the function name and argument alone, such as "ReadOurs/0", without the
            // repetition suffix that the full run name carries.
            const std::string name = run.run_name.function_name + "/" + run.run_name.args;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                times[name] = run.GetAdjustedCPUTime();
                medians.insert(name);
            } else if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !medians.count(name)) {
                times[name] = run.GetAdjustedCPUTime();
            }
        }
    }
    std::map<std::string, double> times;
    std::set<std::string> medians;
};

} // namespace

// Written out instead of BENCHMARK_MAIN because the reporter must still be there after the runs,
// when its times are read.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nours / nlohmann (median CPU time; below 1 means ours is faster):\n");
    for (const char* op : {"Read", "Write"}) {
        for (int doc : {0, 1}) {
            const std::string suffix = "/" + std::to_string(doc);
            auto ours = reporter.times.find(std::string(op) + "Ours" + suffix);
            auto theirs = reporter.times.find(std::string(op) + "Nlohmann" + suffix);
            // A benchmark left out by a command-line filter has no entry, so its row is skipped;
            // the last test prevents a division by zero.
            if (ours == reporter.times.end() || theirs == reporter.times.end() || theirs->second <= 0)
                continue;
            // Both times are per iteration and in the same unit, so the quotient has none: 30
            // against 20 prints 1.50.
            std::printf("  %-5s %-14s %.2f\n", op, DocumentName(doc), ours->second / theirs->second);
        }
    }
    benchmark::Shutdown();
    return 0;
}
