#include "sdk/services/RegisterServicesTypes.h"

#include "sdk/core/activity/RegisterActivityTypes.h"
#include "sdk/core/config/ConfigNode.h"
#include "sdk/core/input/RegisterInputTypes.h"
#include "sdk/core/locator/CoreService.h"
#include "sdk/core/locator/ServiceAttributes.h"
#include "sdk/services/advertisements/AdvertisementsConfigNode.h"
#include "sdk/services/assets/RegisterAssetsTypes.h"
#include "sdk/services/advertisements/AdvertisementsService.h"
#include "sdk/services/advertisements/AdvertisingIdentifierStatus.h"
#include "sdk/services/advertisements/AndroidAdvertisingIdentifierStatusProvider.h"
#include "sdk/services/firebase/RegisterFirebaseTypes.h"
#include "sdk/services/localization/RegisterLocalizationTypes.h"
#include "sdk/services/metadata/ApplicationMetadataConfigNode.h"
#include "sdk/services/metadata/ApplicationMetadataService.h"
#include "sdk/services/privacy/AdvertisingIdentifierConsentView.h"
#include "sdk/services/privacy/AndroidAdvertisingIdentifierStatusData.h"
#include "sdk/services/privacy/ConsentConfigNode.h"
#include "sdk/services/privacy/ConsentService.h"
#include "sdk/services/privacy/PrivacyPolicyView.h"
#include "sdk/services/privacy/PrivacyPolicyViewConfigNode.h"
#include "sdk/services/privacy/PrivacyPolicyViewController.h"
#include "sdk/services/privacy/StoredSettingsConsentStatusData.h"

namespace Velmora {

namespace {

using Initialization::ServiceIdentifyingTypeAttribute;
using Initialization::ServiceInitializationConfigurationAttribute;

void RegisterMetadata(Engine::TypeRegistry& registry) {
    using namespace Metadata;
    using Configuration::ApplicationMetadataConfigNode;
    using Configuration::LocalizedPrivacyPolicyUrls;
    registry.Class<IApplicationMetadataService>("Velmora.Metadata.IApplicationMetadataService")
        .Interface<ICoreService>()
        .AsInterface()
        .Attribute(ServiceIdentifyingTypeAttribute{})
        .Attribute(ServiceInitializationConfigurationAttribute{false});
    registry.Class<ApplicationMetadataService>("Velmora.Metadata.ApplicationMetadataService")
        .Base<CoreService>()
        .Interface<IApplicationMetadataService>();
    registry.Class<LocalizedPrivacyPolicyUrls>("Velmora.Metadata.Configuration.LocalizedPrivacyPolicyUrls")
        .Field("isoLanguageCode", &LocalizedPrivacyPolicyUrls::isoLanguageCode)
        .Field("privacyPolicyUrl", &LocalizedPrivacyPolicyUrls::privacyPolicyUrl)
        .Field("termsOfServiceUrl", &LocalizedPrivacyPolicyUrls::termsOfServiceUrl);
    registry
        .Class<ApplicationMetadataConfigNode>("Velmora.Metadata.Configuration.ApplicationMetadataConfigNode")
        .Base<Config::ConfigNode>()
        .Field("companyIndex", &ApplicationMetadataConfigNode::companyIndex)
        .Field("termsOfServiceUrl", &ApplicationMetadataConfigNode::termsOfServiceUrl)
        .Field("privacyPolicyUrl", &ApplicationMetadataConfigNode::privacyPolicyUrl)
        .Field("localizedUrls", &ApplicationMetadataConfigNode::localizedUrls)
        .Field("advertisingAttributionReportEndpoint",
               &ApplicationMetadataConfigNode::advertisingAttributionReportEndpoint)
        .Field("appStoreId", &ApplicationMetadataConfigNode::appStoreId);
}

void RegisterAdvertisements(Engine::TypeRegistry& registry) {
    using namespace Advertisements;
    using Configuration::AdvertisementsConfigNode;
    registry.Class<IAdvertisementsService>("Velmora.Advertisements.IAdvertisementsService")
        .Interface<ICoreService>()
        .AsInterface()
        .Attribute(ServiceIdentifyingTypeAttribute{})
        .Attribute(ServiceInitializationConfigurationAttribute{false});
    registry.Class<AdvertisementsService>("Velmora.Advertisements.AdvertisementsService")
        .Base<CoreService>()
        .Interface<IAdvertisementsService>();
    registry.Class<AdvertisingIdentifierStatusProvider>(
        "Velmora.Advertisements.AdvertisingIdentifierStatusProvider");
    registry
        .Class<AndroidAdvertisingIdentifierStatusProvider>(
            "Velmora.Advertisements.AndroidAdvertisingIdentifierStatusProvider")
        .Base<AdvertisingIdentifierStatusProvider>();
    registry.Class<IAdvertisingIdentifierStatus>("Velmora.Advertisements.IAdvertisingIdentifierStatus")
        .AsInterface();
    registry.Class<AdvertisingIdentifierStatus>("Velmora.Advertisements.AdvertisingIdentifierStatus")
        .Interface<IAdvertisingIdentifierStatus>()
        .Field("advertisingIdentifier", &AdvertisingIdentifierStatus::advertisingIdentifier)
        .Field("errorMessage", &AdvertisingIdentifierStatus::errorMessage)
        .Field("isSupported", &AdvertisingIdentifierStatus::isSupported);
    registry.Class<AdvertisementsConfigNode>("Velmora.Advertisements.Configuration.AdvertisementsConfigNode")
        .Base<Config::ConfigNode>()
        .Field("editorAdvertisementIdentifierStatus",
               &AdvertisementsConfigNode::editorAdvertisementIdentifierStatus);
}

void RegisterPrivacy(Engine::TypeRegistry& registry) {
    using namespace Privacy;
    using Configuration::ConsentConfigNode;
    using Configuration::ConsentTypeViewConfiguration;
    registry.Enum<ConsentType>("Velmora.Privacy.ConsentType")
        .Flags()
        .Value("None", ConsentType::None)
        .Value("PrivacyPolicy", ConsentType::PrivacyPolicy)
        .Value("Analytics", ConsentType::Analytics)
        .Value("Profiling", ConsentType::Profiling)
        .Value("AdvertisingIdentifier", ConsentType::AdvertisingIdentifier)
        .Value("Over16YearsOld", ConsentType::Over16YearsOld)
        .Value("All", ConsentType::All);
    registry.Enum<ConsentStatus>("Velmora.Privacy.ConsentStatus")
        .Value("Unknown", ConsentStatus::Unknown)
        .Value("Granted", ConsentStatus::Granted)
        .Value("Denied", ConsentStatus::Denied);

    registry.Class<IConsentService>("Velmora.Privacy.IConsentService")
        .Interface<ICoreService>()
        .AsInterface()
        .Attribute(ServiceIdentifyingTypeAttribute{})
        .Attribute(ServiceInitializationConfigurationAttribute{false});
    registry.Class<ConsentService>("Velmora.Privacy.ConsentService")
        .Base<CoreService>()
        .Interface<IConsentService>()
        .Attribute(InitializeAfterServicesAttribute{"Velmora.Metadata.IApplicationMetadataService",
                                                    "Velmora.Data.IDataService"});

    registry.Class<IConsentView>("Velmora.Privacy.IConsentView").AsInterface();
    registry.Class<PrivacyPolicyView>("Velmora.Privacy.PrivacyPolicyView").Interface<IConsentView>();
    registry.Class<AdvertisingIdentifierConsentView>("Velmora.Privacy.AdvertisingIdentifierConsentView")
        .Interface<IConsentView>();
    registry.Class<PrivacyPolicyViewController>("Velmora.Privacy.PrivacyPolicyViewController")
        .Base<Engine::Component>();

    registry.Class<Data::IConsentStatusData>("Velmora.Privacy.Data.IConsentStatusData").AsInterface();
    registry
        .Class<Data::StoredSettingsConsentStatusData>("Velmora.Privacy.Data.StoredSettingsConsentStatusData")
        .Interface<Data::IConsentStatusData>();
    registry
        .Class<Data::IAdvertisingIdentifierStatusData>(
            "Velmora.Privacy.Data.IAdvertisingIdentifierStatusData")
        .AsInterface();
    registry
        .Class<AndroidAdvertisingIdentifierStatusData>(
            "Velmora.Privacy.AndroidAdvertisingIdentifierStatusData")
        .Interface<Data::IAdvertisingIdentifierStatusData>();

    registry.Class<ConsentTypeViewConfiguration>("Velmora.Privacy.Configuration.ConsentTypeViewConfiguration")
        .Field("consentType", &ConsentTypeViewConfiguration::consentType)
        .Field("consentViewTypeName", &ConsentTypeViewConfiguration::consentViewTypeName)
        .Field("askForConsentAutomatically", &ConsentTypeViewConfiguration::askForConsentAutomatically);
    registry.Class<ConsentConfigNode>("Velmora.Privacy.Configuration.ConsentConfigNode")
        .Base<Config::ConfigNode>()
        .Field("consentTypeViewConfigurations", &ConsentConfigNode::consentTypeViewConfigurations)
        .Field("consentManagementViewTypeName", &ConsentConfigNode::consentManagementViewTypeName)
        .Field("consentStatusDataTypeName", &ConsentConfigNode::consentStatusDataTypeName)
        .Field("maskAdvertisingIdentifierValueWhenNotRequired",
               &ConsentConfigNode::maskAdvertisingIdentifierValueWhenNotRequired)
        .Field("editorAdvertisingIdentifierConsentStatus",
               &ConsentConfigNode::editorAdvertisingIdentifierConsentStatus);
    registry.Class<PrivacyPolicyViewConfigNode>("Velmora.Privacy.PrivacyPolicyViewConfigNode")
        .Base<Config::ConfigNode>()
        .Field("termsOfServiceUrl", &PrivacyPolicyViewConfigNode::termsOfServiceUrl)
        .Field("privacyPolicyUrl", &PrivacyPolicyViewConfigNode::privacyPolicyUrl)
        .Field("localizedUrls", &PrivacyPolicyViewConfigNode::localizedUrls)
        .Field("companyIndex", &PrivacyPolicyViewConfigNode::companyIndex)
        .Field("pauseEngineWhenDisplayingPopup", &PrivacyPolicyViewConfigNode::pauseEngineWhenDisplayingPopup)
        .Field("useLocalizationModule", &PrivacyPolicyViewConfigNode::useLocalizationModule)
        .Field("popupTitleKey", &PrivacyPolicyViewConfigNode::popupTitleKey)
        .Field("popupContentKey", &PrivacyPolicyViewConfigNode::popupContentKey)
        .Field("privacyPolicyButtonLabelKey", &PrivacyPolicyViewConfigNode::privacyPolicyButtonLabelKey)
        .Field("termsOfServiceButtonLabelKey", &PrivacyPolicyViewConfigNode::termsOfServiceButtonLabelKey)
        .Field("acknowledgeButtonLabelKey", &PrivacyPolicyViewConfigNode::acknowledgeButtonLabelKey)
        .Field("cancelMessageKey", &PrivacyPolicyViewConfigNode::cancelMessageKey)
        .Field("popupTitleText", &PrivacyPolicyViewConfigNode::popupTitleText)
        .Field("popupContentText", &PrivacyPolicyViewConfigNode::popupContentText)
        .Field("privacyPolicyButtonLabelText", &PrivacyPolicyViewConfigNode::privacyPolicyButtonLabelText)
        .Field("termsOfServiceButtonLabelText", &PrivacyPolicyViewConfigNode::termsOfServiceButtonLabelText)
        .Field("acknowledgeButtonLabelText", &PrivacyPolicyViewConfigNode::acknowledgeButtonLabelText)
        .Field("cancelMessageText", &PrivacyPolicyViewConfigNode::cancelMessageText);
}

} // namespace

void RegisterServicesTypes(Engine::TypeRegistry& registry) {
    // Registration order is start order among services without a requirement list: localisation,
    // input, activity, assets.
    Localization::RegisterLocalizationTypes(registry);
    Input::RegisterInputTypes(registry);
    RegisterActivityTypes(registry);
    Assets::RegisterAssetsTypes(registry);
    RegisterMetadata(registry);
    RegisterAdvertisements(registry);
    RegisterPrivacy(registry);
    Firebase::RegisterFirebaseTypes(registry);
}

} // namespace Velmora
