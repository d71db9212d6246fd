#pragma once

#include "platform/native/NativeWorker.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Platform::Vendors {

// The callbacks of the install-attribution SDK, called from its own thread.
struct ConversionListener {
    std::function<void(std::string)> onConversionDataSuccess;
    std::function<void(std::string)> onConversionDataFail;
    std::function<void(std::string)> onAppOpenAttribution;
    std::function<void(std::string)> onAppOpenAttributionFailure;
};

class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;
    virtual void InitSdk(const std::string& devKey, const std::string& appId, ConversionListener listener) = 0;
    virtual void SetCustomerUserId(const std::string& id) = 0;
    virtual void StartSdk() = 0;
    virtual void SetAdditionalData(const std::map<std::string, std::string>& data) = 0;
    // The SDK's own device identifier.
    virtual std::string GetAttributionId() const = 0;
    // A callback's JSON object text as a dictionary (values as text); throws on anything else.
    virtual std::map<std::string, std::string> ConversionDataToDictionary(const std::string& text) const = 0;
    virtual void AttributeAndOpenStore(const std::string& appId, const std::string& campaign,
                                       const std::map<std::string, std::string>& parameters) = 0;
    virtual void UpdateServerUninstallToken(const std::string& token) = 0;
};

// How the simulated SDK answers. The program keeps the default: organic, 2 s after the start.
struct AttributionScript {
    double answerSeconds = 2;
    // The conversion data sent; none with a failure text or with `never`.
    std::string conversionData = R"({"af_status":"Organic"})";
    std::optional<std::string> failure;
    bool never = false;
    std::string deviceId = "simulated-attribution-id";
};

// Delays on the plug-ins' clock; calls are journaled in the current native registry under ClassPath.
class SimulatedAttributionSdk final : public IAttributionSdk {
public:
    static constexpr const char* ClassPath = "vendor.attribution.Sdk";

    explicit SimulatedAttributionSdk(AttributionScript script = {});
    ~SimulatedAttributionSdk() override;
    void SetScript(AttributionScript script);

    void InitSdk(const std::string& devKey, const std::string& appId, ConversionListener listener) override;
    void SetCustomerUserId(const std::string& id) override;
    void StartSdk() override;
    void SetAdditionalData(const std::map<std::string, std::string>& data) override;
    std::string GetAttributionId() const override;
    std::map<std::string, std::string> ConversionDataToDictionary(const std::string& text) const override;
    void AttributeAndOpenStore(const std::string& appId, const std::string& campaign,
                               const std::map<std::string, std::string>& parameters) override;
    void UpdateServerUninstallToken(const std::string& token) override;

    std::map<std::string, std::string> AdditionalData() const;
    std::string CustomerUserId() const;

private:
    mutable std::mutex mutex_;
    AttributionScript script_;
    std::shared_ptr<ConversionListener> listener_;
    std::map<std::string, std::string> additionalData_;
    std::string customerUserId_;
    bool started_ = false;
    Native::NativeWorker worker_;
};

} // namespace Platform::Vendors
