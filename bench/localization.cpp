// Localisation lookups, reordering for display, label layout and the first font check.
#include "bench/ServiceCoreSession.h"
#include "engine/core/World.h"
#include "engine/io/Application.h"
#include "engine/log/Log.h"
#include "engine/text/Font.h"
#include "engine/threads/MainThread.h"
#include "sdk/core/config/RegisterConfigTypes.h"
#include "sdk/core/host/RegisterHostTypes.h"
#include "sdk/core/locator/Core.h"
#include "sdk/core/locator/ReflectionUtility.h"
#include "sdk/core/locator/RegisterCoreTypes.h"
#include "sdk/services/RegisterServicesTypes.h"
#include "sdk/services/localization/ILocalizationService.h"
#include "sdk/services/localization/LocalizedLabelController.h"
#include "tests/testkit/FakeLabel.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using namespace Velmora;
using namespace Velmora::Localization;

// Every unit drawn at one advance.
class FixedFont final : public Engine::Font {
public:
    const std::string& name() const override { return name_; }
    bool dynamic() const override { return true; }
    int fontSize() const override { return 10; }
    float lineHeight() const override { return 12; }
    // With every character present, a font check never finds a gap that could end it early.
    bool HasCharacter(char16_t) const override { return true; }
    bool RequestCharacters(std::u16string_view, int, Engine::FontStyle) override { return true; }
    // Both values equal the requested size, whatever the character or style, so measured widths
    // depend only on the number of characters and the size.
    bool GetCharacterInfo(char16_t, Engine::CharacterInfo& info, int size, Engine::FontStyle) const override {
        info = {size, size};
        return true;
    }

private:
    std::string name_ = "Fixed";
};

// A running service core whose "localization" node has English texts: "hello" and 1,000 others.
std::string LocalizationNode() {
    // The first entry has no comma and each later one brings its own in front, which keeps the
    // list valid. The keys run from "text0" to "text999".
    std::string texts = R"("hello": "Hello")";
    for (int i = 0; i < 1000; ++i)
        texts += ", \"text" + std::to_string(i) + "\": \"The {0} quick brown fox number " + std::to_string(i) + "\"";
    // Returns a single named member without outer braces, to be placed inside a larger object. The
    // three closing braces end "english", the translations collection and "localization".
    return R"("localization": {"languages": [{"name": "English", "cultureInfoName": "en-US"}],
                 "languageTranslationsCollection": {"english": {)" +
           texts + "}}}";
}

class Session : public Bench::ServiceCoreSession {
public:
    // The base constructor runs first and receives the node, so the service can be looked up in
    // the body.
    Session() : ServiceCoreSession("bench_localization", LocalizationNode()) {
        service = Core::GetService<ILocalizationService>();
    }
    // As a member of the derived class it is released before the base destructor runs.
    std::shared_ptr<ILocalizationService> service;
};

void BM_GetStringHit(benchmark::State& state) {
    Session s;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.service->GetString("hello"));
}
BENCHMARK(BM_GetStringHit);

void BM_GetStringMiss(benchmark::State& state) {
    Session s;
    // The node holds only "hello" and the numbered texts, so this key is not found in it.
    for (auto _ : state)
        benchmark::DoNotOptimize(s.service->GetString("missing"));
}
BENCHMARK(BM_GetStringMiss);

void BM_ApplyBiDiArabicParagraph(benchmark::State& state) {
    Session s;
    std::string paragraph;
    // One pass adds 12 letters and 2 spaces, 26 bytes in all. The loop ends after 16 passes with
    // 416 bytes: 192 letters and 32 spaces.
    while (paragraph.size() < 2 * 200) // two bytes per Arabic letter
        paragraph += "\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645 ";
    for (auto _ : state)
        benchmark::DoNotOptimize(s.service->ApplyBiDi(paragraph));
}
BENCHMARK(BM_ApplyBiDiArabicParagraph)->Unit(benchmark::kMicrosecond);

// Shared by the two label benchmarks, which differ only in the font. The label is declared before
// the controller that is given its address, so it is destroyed after it.
void LabelUpdate(benchmark::State& state, Engine::FontPtr font) {
    Session s;
    Testkit::FakeLabel label;
    label.font = std::move(font);
    label.maxWidth = 300;
    label.maxHeight = 400;
    label.fontSize = 20;
    Internal::LocalizedLabelController controller;
    controller.wrapMode = Internal::WrapMode::Allowed;
    controller.Initialize(&label);
    std::string text;
    // Gives "word0 word1 ... word39", 269 characters. With FixedFont at size 20 that is about 5380
    // wide against a maximum of 300, so the text cannot fit on one line.
    for (int i = 0; i < 40; ++i)
        text += (i ? " word" : "word") + std::to_string(i);
    for (auto _ : state)
        controller.SetNonLocalizedText(text);
}
void BM_LabelUpdateFakeFont(benchmark::State& state) {
    LabelUpdate(state, std::make_shared<FixedFont>());
}
BENCHMARK(BM_LabelUpdateFakeFont)->Unit(benchmark::kMicrosecond);
// Runs the same layout with the built-in face, so the difference from the fixed font shows what
// the font itself costs.
void BM_LabelUpdateDefaultFace(benchmark::State& state) {
    LabelUpdate(state, Engine::Fonts::GetBuiltinResource("Arial.ttf"));
}
BENCHMARK(BM_LabelUpdateDefaultFace)->Unit(benchmark::kMicrosecond);

void BM_FirstFontCheckOf1000Texts(benchmark::State& state) {
    Session s;
    const LanguagePtr english = s.service->ActiveLanguage();
    for (auto _ : state) {
        // Creating the font is kept out of the measurement. The session and the language are
        // shared by all iterations; only the font is new.
        state.PauseTiming();
        auto font = std::make_shared<FixedFont>(); // a new id: nothing cached
        state.ResumeTiming();
        benchmark::DoNotOptimize(s.service->FontSupportsLanguage(font, english));
    }
}
BENCHMARK(BM_FirstFontCheckOf1000Texts)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
