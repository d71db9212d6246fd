/*
 * Describes the localization types to the engine's type registry, each under a dotted name with
 * the bases, fields and attributes it needs. Where a type builds on another one registered here,
 * the base or interface is entered first, and the parameter component comes before the commands
 * that take it. Registered names are plain strings beside member pointers: the compiler checks the
 * pointers but not the strings, so renaming a C++ member does not rename its entry. Replaced type
 * names live on as former names, as obsolete interfaces or as small derived types.
 */
#include "sdk/services/localization/RegisterLocalizationTypes.h"

#include "engine/ui/PersistentCall.h"
#include "sdk/core/json/JsonAttributes.h"
#include "sdk/core/locator/AsyncCoreService.h"
#include "sdk/core/locator/ServiceAttributes.h"
#include "sdk/services/localization/LocalizationCommands.h"
#include "sdk/services/localization/LocalizationConfigNode.h"
#include "sdk/services/localization/LocalizationService.h"
#include "sdk/services/localization/LocalizedTextComponent.h"

namespace Velmora::Localization {

// Each chain works on the entry opened by its Class call, so a line moved from one chain to
// another describes a different type.
void RegisterLocalizationTypes(Engine::TypeRegistry& registry) {
    using namespace Configuration;
    using Serialization::Json::DontSerializeToJsonAttribute;
    using Serialization::Json::ICustomJsonSerialization;

    // The second string of the service key attribute is the name LocalizationService is registered
    // under further down. Change both together, since nothing here compares them.
    registry.Class<ILocalizationService>("Velmora.Localization.ILocalizationService")
        .Interface<IAsyncCoreService>()
        .AsInterface()
        .Attribute(ServiceTypeKeyAttribute{"servicesFacade/servicesConfig/localizationServiceType",
                                           "Velmora.Localization.LocalizationService"})
        .Attribute(Initialization::ServiceInitializationConfigurationAttribute{true});
    // An obsolete name for the same service. It extends ILocalizationService, and the attribute's
    // message points users to that interface.
    registry.Class<ILocaleService>("Velmora.Localization.ILocaleService")
        .Interface<ILocalizationService>()
        .AsInterface()
        .Attribute(ObsoleteAttribute{"ILocaleService is obsolete. Use ILocalizationService instead."});
    registry.Class<ILocaleModule>("Velmora.Localization.ILocaleModule")
        .Interface<ILocalizationService>()
        .AsInterface()
        .Attribute(ObsoleteAttribute{"ILocaleModule is obsolete. Use ILocalizationService instead."});
    // The two former names belong to this one entry, so keep them when the class is renamed again
    // and add the present name to them. The services to initialise after are given as strings, so
    // a misspelt one still compiles.
    registry.Class<LocalizationService>("Velmora.Localization.LocalizationService")
        .Base<AsyncCoreService>()
        .Interface<ILocalizationService>()
        .Interface<ILocaleService>()
        .FormerName("Velmora.Localization.LocaleService")
        .FormerName("Velmora.Localization.Locale")
        .Attribute(RequiredServicesAttribute{})
        .Attribute(InitializeAfterServicesAttribute{"Velmora.Logging.ILoggerConfiguratorService",
                                                    "Velmora.Data.IDataService"});

    registry.Class<ILanguage>("Velmora.Localization.ILanguage").AsInterface();
    // Lists no fields: its JSON form is left to the custom serialization interface.
    registry.Class<Language>("Velmora.Localization.Language")
        .Interface<ILanguage>()
        .Interface<ICustomJsonSerialization>();
    // The registered name contains the Configuration namespace, although the using directive above
    // lets the C++ type be written without it.
    registry.Class<FontConfiguration>("Velmora.Localization.Configuration.FontConfiguration")
        .Field("fontName", &FontConfiguration::fontName)
        .Field("lineHeightOffset", &FontConfiguration::lineHeightOffset)
        .Field("unsupportedLanguages", &FontConfiguration::unsupportedLanguages);
    registry.Class<TranslationKeyValue>("Velmora.Localization.Configuration.TranslationKeyValue")
        .Field("key", &TranslationKeyValue::key)
        .Field("value", &TranslationKeyValue::value);
    registry.Class<LanguageTranslations>("Velmora.Localization.Configuration.LanguageTranslations")
        .Field("languageName", &LanguageTranslations::languageName)
        .Field("translationKeyValues", &LanguageTranslations::translationKeyValues);
    registry.Class<TranslationsGoogleSheetCache>("Velmora.Localization.Configuration.TranslationsGoogleSheetCache")
        .Field("translationsSheetUrl", &TranslationsGoogleSheetCache::translationsSheetUrl)
        .Field("translationsSheetName", &TranslationsGoogleSheetCache::translationsSheetName)
        .Field("languages", &TranslationsGoogleSheetCache::languages);
    // Unlike Language, this type has the custom JSON interface and a registered field as well, so
    // a change to its contents concerns both descriptions.
    registry
        .Class<LanguageTranslationsCollection>("Velmora.Localization.Configuration.LanguageTranslationsCollection")
        .Interface<ICustomJsonSerialization>()
        .Field("languageTranslations", &LanguageTranslationsCollection::languageTranslations);
    // A FieldAttribute belongs to the Field just before it. The two sheet settings and the sheet
    // cache are each followed by the mark that keeps them out of JSON, while the language and font
    // settings after them have none. A new field put between a Field and its mark would take the
    // mark over.
    registry.Class<LocalizationConfigNode>("Velmora.Localization.Configuration.LocalizationConfigNode")
        .Base<::Velmora::Config::ConfigNode>()
        .Field("useSystemLanguageDetectionInEditor", &LocalizationConfigNode::useSystemLanguageDetectionInEditor)
        .Field("languagesSheetUrl", &LocalizationConfigNode::languagesSheetUrl)
        .FieldAttribute(DontSerializeToJsonAttribute{})
        .Field("languagesDocSheetName", &LocalizationConfigNode::languagesDocSheetName)
        .FieldAttribute(DontSerializeToJsonAttribute{})
        .Field("translationsGoogleSheetCache", &LocalizationConfigNode::translationsGoogleSheetCache)
        .FieldAttribute(DontSerializeToJsonAttribute{})
        .Field("forceEditorLanguage", &LocalizationConfigNode::forceEditorLanguage)
        .Field("activeEditorLanguage", &LocalizationConfigNode::activeEditorLanguage)
        .Field("forceDefaultLanguage", &LocalizationConfigNode::forceDefaultLanguage)
        .Field("defaultLanguage", &LocalizationConfigNode::defaultLanguage)
        .Field("returnDebugInfoInLocalizedStrings", &LocalizationConfigNode::returnDebugInfoInLocalizedStrings)
        .Field("languages", &LocalizationConfigNode::languages)
        .Field("languageTranslationsCollection", &LocalizationConfigNode::languageTranslationsCollection)
        .Field("fontsConfiguration", &LocalizationConfigNode::fontsConfiguration);

    // The flag tells which of the two strings counts, the key or the raw text, so the three fields
    // belong together.
    registry.Class<LocalizedEntry>("Velmora.Localization.LocalizedEntry")
        .Field("isValueLocalizedStringKey", &LocalizedEntry::isValueLocalizedStringKey)
        .Field("localizedStringKey", &LocalizedEntry::localizedStringKey)
        .Field("rawString", &LocalizedEntry::rawString);
    // Adds no fields, since LabelText holds nothing beyond the entry it derives from.
    registry.Class<UI::LabelText>("Velmora.UI.LabelText").Base<LocalizedEntry>();
    // Only the main entry and the parameters are registered. The cached value, the dirty flag and
    // the batch state are working state, and a newly built text starts out dirty, so its value is
    // worked out from these two fields.
    registry.Class<LocalizedText>("Velmora.Localization.LocalizedText")
        .Field("localizedEntry", &LocalizedText::localizedEntry)
        .Field("localizedTextParams", &LocalizedText::localizedTextParams);
    // Its label accessors work on the inherited entry and parameters, so there is no field of its
    // own to list.
    registry.Class<UI::LabelContent>("Velmora.UI.LabelContent").Base<LocalizedText>();
    // Abstract because TextUpdated is pure virtual. The registered flag is left out, as it
    // describes a running component and not scene data.
    registry.Class<LocalizedTextComponent>("Velmora.Localization.LocalizedTextComponent")
        .Base<Engine::Component>()
        .Abstract()
        .Field("localizedText", &LocalizedTextComponent::localizedText);
    // The former name lets the older LocaleTextSetter name lead to this entry. The
    // localizedStringKey field must stay registered for as long as scene data may hold a key
    // there, because Initialize reads it from this member to restore the text.
    registry.Class<Internal::LocalizedTextSetter>("Velmora.Localization.Internal.LocalizedTextSetter")
        .Base<LocalizedTextComponent>()
        .FormerName("Velmora.Localization.Internal.LocaleTextSetter")
        .Field("textChanged", &Internal::LocalizedTextSetter::textChanged)
        .Field("localizedStringKey", &Internal::LocalizedTextSetter::localizedStringKey);

    // Carries the language as a component field, which makes it usable as the parameter type of
    // the commands below.
    registry.Class<LanguageParam>("Velmora.Localization.LanguageParam")
        .Base<Engine::Component>()
        .Field("language", &LanguageParam::language);
    registry.Class<LocalizationCommands>("Velmora.Localization.LocalizationCommands")
        .Attribute(Engine::PersistentCommand<LanguageParam>("SetActiveLanguage", &LocalizationCommands::SetActiveLanguage));
    // Has the same command name and parameter type as the entry above, but binds its own class's
    // method, so the two class names stay separate.
    registry.Class<LocaleCommands>("Velmora.Localization.LocaleCommands")
        .Attribute(Engine::PersistentCommand<LanguageParam>("SetActiveLanguage", &LocaleCommands::SetActiveLanguage));
}

} // namespace Velmora::Localization
