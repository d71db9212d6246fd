#include "app/AutopilotBrain.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace bankfloor {

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Sight = AutopilotSight;

float Ground(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

bool Takes(const Sight::Sink& sink, int kind) {
    return std::find(sink.kinds.begin(), sink.kinds.end(), kind) != sink.kinds.end();
}

bool SamePlace(const Vector3& a, const Vector3& b) { return Ground(a, b) < 0.01f && std::fabs(a.y - b.y) < 0.01f; }

// The station the player stands at, when the window does not tell: the nearest one.
const Sight::Station* StationHere(const Sight& sight) {
    const Sight::Station* best = nullptr;
    for (const auto& s : sight.stations)
        if (!best || Ground(s.position, sight.player) < Ground(best->position, sight.player)) best = &s;
    return best;
}

} // namespace

AutopilotBrain::Intent AutopilotBrain::Tap(Vector2 point, Press press) {
    Intent intent;
    intent.kind = Intent::Kind::Tap;
    intent.point = point;
    intent.press = press;
    return intent;
}

int AutopilotBrain::KnownPrice(const Vector3& station) const {
    for (const Known& k : known_)
        if (SamePlace(k.position, station)) return k.price;
    return -1;
}

AutopilotBrain::Known& AutopilotBrain::Remember(const Vector3& station) {
    for (Known& k : known_)
        if (SamePlace(k.position, station)) return k;
    known_.push_back({station});
    return known_.back();
}

const AutopilotBrain::Known* AutopilotBrain::CheapestAffordable(const Sight& sight) const {
    const Known* best = nullptr;
    for (const auto& station : sight.stations) {
        for (const Known& k : known_) {
            if (!SamePlace(k.position, station.position) || k.price < 0 || k.price == kMaxed) continue;
            if (k.price > sight.money || k.blockedUntil > sight.now) continue;
            if (!best || k.price < best->price) best = &k;
        }
    }
    return best;
}

const AutopilotBrain::Known* AutopilotBrain::NearestUnknown(const Sight& sight) const {
    const Known* best = nullptr;
    for (const auto& station : sight.stations) {
        for (const Known& k : known_) {
            if (!SamePlace(k.position, station.position) || k.price >= 0 || k.blockedUntil > sight.now) continue;
            if (!best || Ground(k.position, sight.player) < Ground(best->position, sight.player)) best = &k;
        }
    }
    return best;
}

// How far a place is, the place it is walking to counted nearer: two places about as far do not
// take turns as the target, which would leave the stick swinging between them.
float AutopilotBrain::Cost(const Sight& sight, const Vector3& place) const {
    return Ground(place, sight.player) - (SamePlace(place, target_) ? kKeepTargetDistance : 0.f);
}

bool AutopilotBrain::AnySinkTakes(const Sight& sight, int kind) const {
    for (const auto& sink : sight.sinks)
        if (kind < 0 || Takes(sink, kind)) return true;
    return false;
}

// The nearest place, not refused now, for which `fits` holds.
template <class Fits> const Sight::Sink* AutopilotBrain::NearestSink(const Sight& sight, Fits fits) const {
    const Sight::Sink* best = nullptr;
    for (const auto& sink : sight.sinks) {
        if (!fits(sink) || Refused(sink.position, sight.now)) continue;
        if (!best || Cost(sight, sink.position) < Cost(sight, best->position)) best = &sink;
    }
    return best;
}

static bool CarriesAnyOf(const Sight& sight, const std::vector<int>& kinds) {
    return std::any_of(sight.carried.begin(), sight.carried.end(),
                       [&](int kind) { return std::find(kinds.begin(), kinds.end(), kind) != kinds.end(); });
}

// The nearest place that takes the top item; else the nearest that takes any item carried.
const Sight::Sink* AutopilotBrain::SinkFor(const Sight& sight) const {
    if (sight.carried.empty()) return nullptr;
    if (const Sight::Sink* top = NearestSink(sight, [&](const Sight::Sink& s) { return Takes(s, sight.carried.back()); }))
        return top;
    return NearestSink(sight, [&](const Sight::Sink& s) { return CarriesAnyOf(sight, s.kinds); });
}

// The nearest place holding a full storage of a carried kind.
const Sight::Sink* AutopilotBrain::FullSinkFor(const Sight& sight) const {
    return NearestSink(sight, [&](const Sight::Sink& s) { return CarriesAnyOf(sight, s.fullKinds); });
}

// The nearest place with items that some place takes; else the nearest with any items.
const Sight::Source* AutopilotBrain::SourceFor(const Sight& sight) const {
    const Sight::Source* best = nullptr;
    for (int pass = 0; pass < 2 && !best; ++pass) {
        for (const auto& source : sight.sources) {
            if (source.count <= 0 || Refused(source.position, sight.now) ||
                (pass == 0 && !AnySinkTakes(sight, source.kind)))
                continue;
            if (!best || Cost(sight, source.position) < Cost(sight, best->position)) best = &source;
        }
    }
    return best;
}

AutopilotBrain::Intent AutopilotBrain::WalkTo(const Sight& sight, const Vector3& target) {
    const float distance = Ground(target, sight.player);
    if (!SamePlace(target, target_)) {
        target_ = target;
        bestDistance_ = distance;
        bestAt_ = sight.now;
        sidestepUntil_ = -1;
    }
    if (distance <= kArriveDistance) return Rest();
    if (distance < bestDistance_ - 0.2f) {
        bestDistance_ = distance;
        bestAt_ = sight.now;
    } else if (sight.now - bestAt_ > 1.5 && sidestepUntil_ < sight.now) {
        // No headway: something is in the way; step aside for a moment, the other way next time.
        sidestepUntil_ = sight.now + 0.7;
        sidestepSign_ = -sidestepSign_;
        bestAt_ = sight.now + 0.7;
    }
    float dx = (target.x - sight.player.x) / distance, dz = (target.z - sight.player.z) / distance;
    if (sidestepUntil_ >= sight.now) {
        const float sx = -dz * static_cast<float>(sidestepSign_), sz = dx * static_cast<float>(sidestepSign_);
        dx = sx;
        dz = sz;
    }
    Vector2 stick{dx * sight.cameraRight.x + dz * sight.cameraRight.z,
                  dx * sight.cameraForward.x + dz * sight.cameraForward.z};
    const float length = std::sqrt(stick.x * stick.x + stick.y * stick.y);
    if (length <= 0) return Rest();
    // Slower on the last metre, so the player stops inside the place rather than beyond it.
    const float tilt = std::clamp(distance, 0.4f, 1.f) / length;
    Intent intent;
    intent.kind = Intent::Kind::Walk;
    intent.stick = {stick.x * tilt, stick.y * tilt};
    return intent;
}

bool AutopilotBrain::Refused(const Vector3& place, double now) const {
    for (const Refusal& r : refused_)
        if (r.until > now && SamePlace(r.position, place)) return true;
    return false;
}

AutopilotBrain::Intent AutopilotBrain::Exchange(const Sight& sight, const Vector3& place) {
    Intent intent = WalkTo(sight, place);
    if (intent.kind != Intent::Kind::Rest) {
        standingSince_ = -1;
        return intent;
    }
    if (standingSince_ < 0 || !SamePlace(place, standingAt_) || sight.carried.size() != carriedWhenStanding_) {
        standingAt_ = place;
        standingSince_ = sight.now;
        carriedWhenStanding_ = sight.carried.size();
    } else if (sight.now - standingSince_ > kNoExchangeSeconds) {
        std::erase_if(refused_, [&](const Refusal& r) { return r.until <= sight.now; });
        refused_.push_back({place, sight.now + kRefusedSeconds});
        standingSince_ = -1;
    }
    return intent;
}

std::optional<AutopilotBrain::Intent> AutopilotBrain::UpgradeWindow(const Sight& sight) {
    const Sight::Station* here = sight.panelStation >= 0 && sight.panelStation < static_cast<int>(sight.stations.size())
                                     ? &sight.stations[static_cast<size_t>(sight.panelStation)]
                                     : StationHere(sight);
    if (!here) return std::nullopt;
    Known& known = Remember(here->position);
    known.price = sight.face == Sight::Face::Max ? kMaxed : sight.price;
    if (panelSince_ < 0) panelSince_ = sight.now;
    const bool settled = sight.now - panelSince_ >= kSettleSeconds && sight.now - lastTap_ >= kTapGapSeconds;
    const Known* cheapest = CheapestAffordable(sight);
    const bool buy = sight.face == Sight::Face::Buy && sight.price <= sight.money &&
                     (!cheapest || cheapest->price >= sight.price);
    const bool advertWanted = !cheapest && sight.now - lastAdvert_ >= kAdvertGapSeconds;
    const bool advert = advertWanted && sight.face == Sight::Face::Advert;
    // No advert on this button now: the next look waits a while.
    if (advertWanted && !advert && sight.face != Sight::Face::None) nextAdvertLook_ = sight.now + kAdvertLookSeconds;
    if (!buy && !advert) return std::nullopt;
    if (!settled) return Rest();
    lastTap_ = sight.now;
    if (buy) return Tap(sight.buyButton, Press::Buy);
    lastAdvert_ = sight.now;
    return Tap(sight.buyButton, Press::AdvertBuy);
}

AutopilotBrain::Intent AutopilotBrain::Decide(const Sight& sight) {
    if (!sight.hasPlayer) return Rest();
    if (sight.advertOnScreen) {
        // The game stands still under an advert: touch nothing, and let the windows settle afresh after.
        if (offerSince_ >= 0) offerSince_ = sight.now;
        if (panelSince_ >= 0) panelSince_ = sight.now;
        return Rest();
    }

    if (!sight.offerPanel) {
        offerSince_ = -1;
        offerAnswered_ = false;
    } else if (!offerAnswered_) {
        if (offerSince_ < 0) offerSince_ = sight.now;
        if (sight.now - offerSince_ < kSettleSeconds) return Rest();
        offerAnswered_ = true;
        if (!sight.offerAdvertLook) return Tap(sight.refuseButton, Press::OfferRefuse);
        lastAdvert_ = sight.now;
        return Tap(sight.acceptButton, Press::OfferAccept);
    }

    if (!sight.upgradePanel) {
        panelSince_ = -1;
    } else {
        atStationSince_ = -1;
        if (auto intent = UpgradeWindow(sight)) return *intent;
    }
    for (const auto& station : sight.stations)
        Remember(station.position);

    // A station to buy at comes first; one that never opens its window is left alone for a while.
    if (const Known* buy = CheapestAffordable(sight)) {
        if (Ground(buy->position, sight.player) <= kArriveDistance && !sight.upgradePanel) {
            if (atStationSince_ < 0) atStationSince_ = sight.now;
            if (sight.now - atStationSince_ > 2) {
                Remember(buy->position).blockedUntil = sight.now + 10;
                atStationSince_ = -1;
            }
            return Rest();
        }
        return WalkTo(sight, buy->position);
    }

    // With empty hands and nothing affordable, a station's button is looked at now and then for an
    // advert that gives the level, unless one was watched lately.
    if (sight.carried.empty() && !sight.stations.empty() && sight.now >= nextAdvertLook_ &&
        sight.now - lastAdvert_ >= kAdvertGapSeconds && !CheapestAffordable(sight)) {
        const Sight::Station* station = StationHere(sight);
        if (Ground(station->position, sight.player) > kArriveDistance) return WalkTo(sight, station->position);
        if (atStationSince_ < 0) atStationSince_ = sight.now;
        if (sight.now - atStationSince_ <= 2) return Rest();
        nextAdvertLook_ = sight.now + kAdvertLookSeconds;
        atStationSince_ = -1;
    }

    // A station whose price it has not read yet is looked at first, so that it knows which level is
    // the cheapest.
    if (const Known* unknown = NearestUnknown(sight)) {
        if (Ground(unknown->position, sight.player) > kArriveDistance) return WalkTo(sight, unknown->position);
        // Standing there opens nothing: look again later.
        if (atStationSince_ < 0) atStationSince_ = sight.now;
        if (sight.now - atStationSince_ <= 2) return Rest();
        Remember(unknown->position).blockedUntil = sight.now + 30;
        atStationSince_ = -1;
    }

    const bool full = sight.capacity > 0 && static_cast<int>(sight.carried.size()) >= sight.capacity;
    const Sight::Source* source = SourceFor(sight);
    if (mode_ == Mode::Filling && !sight.carried.empty() && (full || !source)) mode_ = Mode::Delivering;
    if (mode_ == Mode::Delivering && sight.carried.empty()) mode_ = Mode::Filling;

    if (mode_ == Mode::Delivering) {
        if (const Sight::Sink* sink = SinkFor(sight)) return Exchange(sight, sink->position);
        // Nothing takes what is carried: fill up what room is left; else go to a full storage of a
        // carried kind, whose zone offers a free level; else wait.
        if (!full && source) return Exchange(sight, source->position);
        if (const Sight::Sink* offer = FullSinkFor(sight)) return Exchange(sight, offer->position);
        if (!sight.sinks.empty()) return WalkTo(sight, sight.sinks.front().position);
        return Rest();
    }
    if (source && !full) return Exchange(sight, source->position);
    // Wait for the machines at the nearest place that hands items out.
    const Sight::Source* wait = nullptr;
    for (const auto& s : sight.sources)
        if (AnySinkTakes(sight, s.kind) &&
            (!wait || Ground(s.position, sight.player) < Ground(wait->position, sight.player)))
            wait = &s;
    if (wait) return WalkTo(sight, wait->position);
    return Rest();
}

} // namespace bankfloor
