/*
 * Passes a language name from a scene event to the localisation service, which is looked up anew
 * on each call; when the lookup gives none, nothing happens. The obsolete command logs its warning
 * first, then takes the same path.
 */
#include "sdk/services/localization/LocalizationCommands.h"

#include "sdk/core/locator/Core.h"
#include "sdk/core/logging/Log.h"
#include "sdk/services/localization/ILocalizationService.h"

namespace Velmora::Localization {

void LocalizationCommands::SetActiveLanguage(LanguageParam& parameter) {
    if (auto service = Core::GetService<ILocalizationService>())
        service->SetActiveLanguage(std::string_view(parameter.language));
}

void LocaleCommands::SetActiveLanguage(LanguageParam& parameter) {
    Log::Warning("LocaleCommands is obsolete and will be removed in the future. Use LocalizationCommands instead.");
    LocalizationCommands::SetActiveLanguage(parameter);
}

} // namespace Velmora::Localization
