/*
 * Turns advert displays, fills and failures into analytics events, leaving banners out, and
 * reports devices whose screen is not tablet-sized. Displays and fills are logged at once if the
 * analytics service exists. A failure first goes through a coroutine that probes a web address, so
 * that adverts failing for lack of a connection are not logged as ad_fail.
 */
#include "sdk/ads/AnalyticsTracker.h"

#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/text/Parse.h"
#include "engine/threads/MainThread.h"
#include "platform/native/JClass.h"
#include "platform/native/JObject.h"
#include "platform/native/JavaException.h"
#include "sdk/ads/ZVSDK.h"
#include "sdk/core/locator/Core.h"
#include "sdk/services/firebase/IFirebaseService.h"

#include <cmath>
#include <memory>

namespace Quarlo::VarozIrivez {

using Velmora::Core;
using Velmora::Firebase::IFirebaseService;

namespace {
constexpr const char* DefaultProbeUrl = "https://www.wikipedia.org/";
constexpr double DefaultProbeTimeout = 5;
} // namespace

void AnalyticsTracker::TrackDisplay(AdType type, const std::string& placement) {
    if (type == AdType::banner) return;
    auto analytics = Core::GetService<IFirebaseService>();
    if (!analytics) return;
    analytics->LogEvent("ad", {{"ad_type", ToString(type)}, {"ad_location", placement}});
    // A rewarded display yields two events, "ad" and "ad_video"; an interstitial yields only the
    // first.
    if (type == AdType::rewarded) analytics->LogEvent("ad_video", {{"ad_location", placement}});
}

void AnalyticsTracker::TrackFill(AdType type) {
    if (type == AdType::banner) return;
    if (auto analytics = Core::GetService<IFirebaseService>()) analytics->LogEvent("ad_fill", {{"ad_type", ToString(type)}});
}

void AnalyticsTracker::TrackAdFail(AdType type, const std::string& placement) {
    if (type == AdType::banner) return;
    StartCoroutine(AdFailRoutine(type, placement));
}

// The placement is taken by value because the routine outlives the call to TrackAdFail; a
// reference could dangle after the first suspension.
Engine::Routine AnalyticsTracker::AdFailRoutine(AdType type, std::string placement) {
    co_await Engine::WaitForEndOfFrame();
    Engine::HttpRequest request;
    request.url = ZVSDK::GetLocalParameter(ProbeUrlKey);
    if (request.url.empty()) request.url = DefaultProbeUrl;
    request.timeoutSeconds = DefaultProbeTimeout;
    // A configured timeout replaces the default of 5 seconds only if it parses and is above zero,
    // so empty text or "0" keeps the default.
    double timeout = 0;
    if (Engine::Invariant::TryParse(ZVSDK::GetLocalParameter(ProbeTimeoutKey), timeout) ==
            Engine::Invariant::ParseResult::Ok &&
        timeout > 0)
        request.timeoutSeconds = timeout;

    // The answer comes on a pool thread; the routine polls it on the main thread.
    struct Probe {
        std::atomic<bool> done{false};
        Engine::HttpResponse response;
    };
    // Shared with the callback, so the probe stays alive for a late answer even if the routine is
    // destroyed while waiting.
    auto probe = std::make_shared<Probe>();
    Engine::Http::SendAsync(request, [probe](Engine::HttpResponse response) {
        probe->response = std::move(response);
        // The release store comes after the response is written and pairs with the acquire load in
        // the polling loop; once the routine sees done, it also sees the complete response.
        probe->done.store(true, std::memory_order_release);
    });
    // Polled frame by frame: no callable lives in the suspended frame's awaiter.
    while (!probe->done.load(std::memory_order_acquire))
        co_await Engine::NextFrame();
    const Engine::HttpResponse& response = probe->response;
    // Statuses 200 to 399 count as connected, so a redirect such as 302 passes while 404 or a
    // transport error ends the routine without an event.
    if (!response.error.empty() || response.status < 200 || response.status >= 400) {
        Engine::Log::Warning("No internet connection");
        co_return;
    }
    if (auto analytics = Core::GetService<IFirebaseService>())
        analytics->LogEvent("ad_fail", {{"ad_type", ToString(type)}, {"ad_location", placement}});
}

// Divides each side's pixels by its own density to get inches, then applies Pythagoras: 2400 x
// 1080 pixels at 400 dpi is 6 x 2.7 inches, a diagonal of about 6.6.
std::optional<double> AnalyticsTracker::ScreenDiagonalInches() {
    using namespace Platform::Native;
    try {
        JClass player("com.quarlo.platform.Player");
        JObject activity = player.GetStatic("currentActivity").AsObject();
        JObject metrics = activity.Call("getDisplayMetrics").AsObject();
        double width = metrics.Get("widthPixels").AsInt();
        double height = metrics.Get("heightPixels").AsInt();
        double xdpi = metrics.Get("xdpi").AsFloat();
        double ydpi = metrics.Get("ydpi").AsFloat();
        metrics.Release();
        activity.Release();
        player.Release();
        // Zero, negative or non-finite densities are rejected before they are used as divisors.
        if (!(std::isfinite(xdpi) && std::isfinite(ydpi) && xdpi > 0 && ydpi > 0)) return std::nullopt;
        double diagonal = std::sqrt(std::pow(height / ydpi, 2) + std::pow(width / xdpi, 2));
        if (!std::isfinite(diagonal)) return std::nullopt;
        return diagonal;
    } catch (const JavaException& e) {
        Engine::Log::Warning(std::string("AnalyticsTracker :: display metrics cannot be read :: ") + e.what());
        return std::nullopt;
    }
}

void AnalyticsTracker::TrackNoTablet() {
    auto diagonal = ScreenDiagonalInches();
    // Exactly 7 inches already counts as a tablet. An unreadable diagonal does not, so no_tablet
    // is logged for that device as well.
    bool tablet = diagonal && *diagonal >= 7;
    if (tablet) return;
    if (auto analytics = Core::GetService<IFirebaseService>()) analytics->LogEventOnce("no_tablet");
}

} // namespace Quarlo::VarozIrivez
