/*
 * Simulates an install-attribution SDK: setters keep their state under mutex_, SDK calls are
 * written to the vendor journal, and StartSdk schedules one scripted answer on the worker. InitSdk
 * has to come before StartSdk, because the start takes the listener registered at that moment. The
 * listener gets either a failure text or the conversion data, whose JSON text
 * ConversionDataToDictionary can turn into a flat map.
 */
#include "platform/vendors/AttributionSdk.h"

#include "platform/vendors/VendorJournal.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Platform::Vendors {

SimulatedAttributionSdk::SimulatedAttributionSdk(AttributionScript script) : script_(std::move(script)) {}

SimulatedAttributionSdk::~SimulatedAttributionSdk() {
    worker_.Stop();
}

void SimulatedAttributionSdk::SetScript(AttributionScript script) {
    std::lock_guard lock(mutex_);
    script_ = std::move(script);
}

void SimulatedAttributionSdk::InitSdk(const std::string& devKey, const std::string& appId, ConversionListener listener) {
    (void)devKey; // a secret: journaled as set only
    JournalVendorCall(ClassPath, "initSDK", {"<key>", appId});
    std::lock_guard lock(mutex_);
    listener_ = std::make_shared<ConversionListener>(std::move(listener));
}

void SimulatedAttributionSdk::SetCustomerUserId(const std::string& id) {
    JournalVendorCall(ClassPath, "setCustomerUserId", {id});
    std::lock_guard lock(mutex_);
    customerUserId_ = id;
}

// A repeated start is still journaled but schedules nothing, since started_ stays set. The first
// start counts even when no listener is registered or the script says never.
void SimulatedAttributionSdk::StartSdk() {
    JournalVendorCall(ClassPath, "startSDK");
    std::shared_ptr<ConversionListener> listener;
    AttributionScript script;
    {
        std::lock_guard lock(mutex_);
        if (started_) return;
        started_ = true;
        // Copies taken under the lock let the worker answer without mutex_ and keep a later
        // SetScript or InitSdk from changing an answer already scheduled.
        listener = listener_;
        script = script_;
    }
    if (!listener || script.never) return;
    // Seconds are rounded to whole milliseconds and negative ones count as zero: 2 gives 2000, -1
    // gives 0.
    auto delay = std::chrono::milliseconds(static_cast<int64_t>(std::llround(std::max(0.0, script.answerSeconds) * 1000)));
    worker_.Schedule(delay, [listener, script] {
        if (script.failure) {
            if (listener->onConversionDataFail) listener->onConversionDataFail(*script.failure);
        } else if (listener->onConversionDataSuccess) {
            listener->onConversionDataSuccess(script.conversionData);
        }
    });
}

void SimulatedAttributionSdk::SetAdditionalData(const std::map<std::string, std::string>& data) {
    std::string text;
    // The map iterates in key order, so the journaled text does not depend on insertion order: b=2
    // added before a=1 still gives "a=1,b=2".
    for (const auto& [k, v] : data)
        text += (text.empty() ? "" : ",") + k + "=" + v;
    JournalVendorCall(ClassPath, "setAdditionalData", {text});
    std::lock_guard lock(mutex_);
    additionalData_ = data;
}

std::map<std::string, std::string> SimulatedAttributionSdk::AdditionalData() const {
    std::lock_guard lock(mutex_);
    return additionalData_;
}

std::string SimulatedAttributionSdk::CustomerUserId() const {
    std::lock_guard lock(mutex_);
    return customerUserId_;
}

std::string SimulatedAttributionSdk::GetAttributionId() const {
    std::lock_guard lock(mutex_);
    return script_.deviceId;
}

std::map<std::string, std::string> SimulatedAttributionSdk::ConversionDataToDictionary(const std::string& text) const {
    nlohmann::json json = nlohmann::json::parse(text); // throws on malformed text
    if (!json.is_object()) throw std::invalid_argument("conversion data is not a JSON object");
    std::map<std::string, std::string> out;
    // Strings lose their quotes, null becomes empty text and other values keep their JSON text:
    // {"a":"x","b":null,"c":1.5} gives x, empty text and 1.5.
    for (const auto& [key, value] : json.items())
        out[key] = value.is_string() ? value.get<std::string>() : value.is_null() ? "" : value.dump();
    return out;
}

void SimulatedAttributionSdk::AttributeAndOpenStore(const std::string& appId, const std::string& campaign,
                                                    const std::map<std::string, std::string>&) {
    JournalVendorCall(ClassPath, "attributeAndOpenStore", {appId, campaign});
}

void SimulatedAttributionSdk::UpdateServerUninstallToken(const std::string&) {
    JournalVendorCall(ClassPath, "updateServerUninstallToken", {"<token>"});
}

} // namespace Platform::Vendors
