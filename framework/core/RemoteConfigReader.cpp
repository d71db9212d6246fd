/*
 * Applies remote configuration values to a system through a list of typed keys. RemoteKeys pairs
 * each name with a function that parses the text and passes the result on; RemoteConfigReader
 * subscribes to the service's load event, waits a delay that depends on the owner's place among
 * its siblings, and then runs the keys in the order they were added. ReadNow is the shared end of
 * that path and can also be called directly after Subscribe.
 */
#include "framework/core/RemoteConfigReader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "framework/core/FrameworkTypes.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "engine/reflection/TypeRegistry.h"
#include "sdk/core/locator/Core.h"
#include "sdk/services/firebase/IFirebaseRemoteConfigService.h"

#include <limits>

namespace Tavrin {

namespace {
// Culture-invariant; overflow, non-finite numbers and values below `minimum` do not parse.
template <class T> std::function<bool(const std::string&)> ParsingAtLeast(T minimum, std::function<void(T)> apply) {
    return [minimum, apply = std::move(apply)](const std::string& text) {
        T value{};
        // The negated comparison also turns away a NaN, which compares false with everything. With
        // a minimum of 1, "0" parses but is refused, and apply is not called.
        if (Engine::Invariant::TryParse(text, value) != Engine::Invariant::ParseResult::Ok || !(value >= minimum))
            return false;
        apply(value);
        return true;
    };
}
template <class T> std::function<bool(const std::string&)> Parsing(std::function<void(T)> apply) {
    // lowest() rather than min(), because min() of a float is its smallest positive normal value
    // and would shut out zero and negatives.
    return ParsingAtLeast<T>(std::numeric_limits<T>::lowest(), std::move(apply));
}
} // namespace

RemoteKeys& RemoteKeys::Int(std::string key, std::function<void(int)> apply) {
    keys_.push_back({std::move(key), "an integer", Parsing<int32_t>(std::move(apply))});
    return *this;
}
RemoteKeys& RemoteKeys::IntAtLeast(std::string key, int minimum, std::function<void(int)> apply) {
    // The second member completes the error line in ReadNow, as in "is not an integer of at least
    // 1".
    keys_.push_back({std::move(key), "an integer of at least " + std::to_string(minimum),
                     ParsingAtLeast<int32_t>(minimum, std::move(apply))});
    return *this;
}
RemoteKeys& RemoteKeys::FloatAtLeast(std::string key, float minimum, std::function<void(float)> apply) {
    keys_.push_back({std::move(key), "a number of at least " + Engine::Invariant::ToString(minimum),
                     ParsingAtLeast<float>(minimum, std::move(apply))});
    return *this;
}
RemoteKeys& RemoteKeys::Float(std::string key, std::function<void(float)> apply) {
    keys_.push_back({std::move(key), "a number", Parsing<float>(std::move(apply))});
    return *this;
}
RemoteKeys& RemoteKeys::Bool(std::string key, std::function<void(bool)> apply) {
    keys_.push_back({std::move(key), "a boolean", Parsing<bool>(std::move(apply))});
    return *this;
}

RemoteKeys& RemoteKeys::Finally(std::function<void()> done) {
    done_ = std::move(done);
    return *this;
}

RemoteConfigReader::~RemoteConfigReader() {
    // The event handler captures this reader, so it must be removed before the reader goes away.
    Unsubscribe();
}

void RemoteConfigReader::Subscribe(Engine::Component& owner, RemoteKeys keys) {
    // Drops the previous handler first; otherwise one load would start two passes over the new
    // keys.
    Unsubscribe();
    owner_ = &owner;
    keys_ = std::move(keys);
    // Taken once per reader; a missing service is reported once.
    if (!looked_) {
        looked_ = true;
        service_ = Velmora::Core::GetService<Velmora::Firebase::IFirebaseRemoteConfigService>();
        if (!service_)
            Engine::Log::Warning("No remote configuration service: " + Types().NameOf(typeid(owner)) +
                                 " keeps its scene values");
    }
    if (!service_) return;
    token_ = service_->RemoteConfigLoadingSucceeded().Add(
        &owner, [this](const Velmora::Firebase::RemoteConfigDictionary&) { OnLoaded(); });
}

void RemoteConfigReader::Unsubscribe() {
    if (service_ && token_) service_->RemoteConfigLoadingSucceeded().Remove(token_);
    // Clearing the token turns a repeated call into a no-op.
    token_ = {};
}

void RemoteConfigReader::OnLoaded() {
    if (!owner_) return;
    // Spreads the passes of sibling systems over time: index 0 waits 0 s, index 3 about 0.3 s. The
    // index is the one at load time, not at Subscribe.
    float delay = 0.1f * static_cast<float>(owner_->transform().GetSiblingIndex());
    // Hosted by the owner: a system destroyed during the wait reads nothing.
    owner_->InvokeRealtime([this] { ReadNow(); }, delay);
}

void RemoteConfigReader::ReadNow() {
    if (!service_ || !owner_) return;
    // Asks the service when the pass runs instead of keeping the dictionary the event delivered
    // before the wait.
    const Velmora::Firebase::RemoteConfigDictionary& values = service_->RemoteConfig();
    for (const RemoteKeys::Key& key : keys_.keys_) {
        auto it = values.find(key.name);
        // An absent key is no fault: its setting stays and the pass goes on.
        if (it == values.end()) continue;
        // With integer keys A, B, C and B = "abc", A has been applied already, while B, C and the
        // Finally step are left out.
        if (!key.apply(it->second)) {
            Engine::Log::Error("Remote value " + key.name + " = \"" + it->second + "\" is not " + key.kind + "; " +
                               Types().NameOf(typeid(*owner_)) + " skips the rest of this remote update");
            return;
        }
    }
    // Also reached when none of the keys is present, so the step must not assume that a value
    // changed.
    if (keys_.done_) keys_.done_();
}

} // namespace Tavrin
