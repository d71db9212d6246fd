/*
 * Turns logical text into display order through one lazily created component that all callers
 * share. The UTF-8 overload converts to UTF-16, calls the other overload and converts back.
 */
#include "sdk/services/localization/BidiReordering.h"

#include "engine/text/BidiReorderer.h"
#include "engine/text/Utf.h"
#include "sdk/core/logging/Log.h"
#include "sdk/services/text/TextUtility.h"

#include <memory>

namespace Velmora::Localization::Internal {

namespace {
std::unique_ptr<Engine::Text::BidiReorderer>& Component() {
    static std::unique_ptr<Engine::Text::BidiReorderer> component;
    return component;
}
} // namespace

bool BidiReordering::Setup() {
    auto component = std::make_unique<Engine::Text::BidiReorderer>();
    const bool ready = component->IsReady();
    if (!ready) {
        Log::Error("Could not set up the bidirectional reordering component.");
        Log::Error(component->SetupError());
    }
    // Stored even when setup failed, so Apply has an object to call and does not repeat the setup,
    // and its error lines, for every text. Calling Setup again replaces the component.
    Component() = std::move(component);
    return ready;
}

std::u16string BidiReordering::Apply(std::u16string_view text) {
    std::u16string logical;
    logical.reserve(text.size() + 1);
    if (Utility::TextUtility::IsCharacterRAndAlCat(text, 0)) logical.push_back(u'\u200F');
    logical.append(text);
    if (!Component()) Setup();
    return Component()->Reorder(logical);
}

std::string BidiReordering::Apply(std::string_view text) {
    return Engine::Text::Utf16ToUtf8(Apply(Engine::Text::Utf8ToUtf16(text)));
}

} // namespace Velmora::Localization::Internal
