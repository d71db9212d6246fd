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

// The station the player stands at, when the window does not tell: the nearest one (of a kind).
const Sight::Station* StationHere(const Sight& sight, const Sight::Station::Kind* kind = nullptr) {
    const Sight::Station* best = nullptr;
    for (const auto& s : sight.stations)
        if ((!kind || s.kind == *kind) && (!best || Ground(s.position, sight.player) < Ground(best->position, sight.player)))
            best = &s;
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

int AutopilotBrain::KnownPrice(const Vector3& station, int upgrade) const {
    for (const Price& p : prices_)
        if (SamePlace(p.position, station) && p.upgrade == upgrade) return p.price;
    return -1;
}

AutopilotBrain::Place& AutopilotBrain::Remember(const Vector3& station) {
    for (Place& p : places_)
        if (SamePlace(p.position, station)) return p;
    places_.emplace_back().position = station;
    return places_.back();
}

const AutopilotBrain::Place* AutopilotBrain::PlaceAt(const Vector3& station) const {
    for (const Place& p : places_)
        if (SamePlace(p.position, station)) return &p;
    return nullptr;
}

AutopilotBrain::Price& AutopilotBrain::RememberPrice(const Vector3& station, int upgrade, int tab) {
    for (Price& p : prices_)
        if (SamePlace(p.position, station) && p.upgrade == upgrade) {
            p.tab = tab;
            return p;
        }
    Price& added = prices_.emplace_back();
    added.position = station;
    added.upgrade = upgrade;
    added.tab = tab;
    return added;
}

// The cheapest level it can pay for at a place in sight that is not left alone, of the places that
// rank first.
const AutopilotBrain::Price* AutopilotBrain::CheapestAffordable(const Sight& sight) const {
    const Price* best = nullptr;
    int bestRank = 0;
    const bool saving = SavesForSecurity(sight);
    for (const auto& station : sight.stations) {
        const Place* place = PlaceAt(station.position);
        if (place && place->blockedUntil > sight.now) continue;
        const int rank = Rank(sight, station);
        if (saving && rank < kSecurityRank) continue;
        for (const Price& p : prices_) {
            if (!SamePlace(p.position, station.position) || p.price < 0 || p.price == kMaxed) continue;
            if (p.price > sight.money) continue;
            // Between equal prices the nearer place, the one it walks to counted nearer: one level
            // sold at two places about as far would otherwise have it turn between them.
            const bool better =
                !best || rank > bestRank ||
                (rank == bestRank &&
                 (p.price < best->price ||
                  (p.price == best->price && Cost(sight, p.position) < Cost(sight, best->position))));
            if (better) {
                best = &p;
                bestRank = rank;
            }
        }
    }
    return best;
}

// The nearest place whose window it has not seen yet.
const AutopilotBrain::Place* AutopilotBrain::NearestUnknown(const Sight& sight) const {
    const Place* best = nullptr;
    for (const auto& station : sight.stations) {
        const Place* p = PlaceAt(station.position);
        if (!p || p->seen || p->blockedUntil > sight.now) continue;
        if (!best || Ground(p->position, sight.player) < Ground(best->position, sight.player)) best = p;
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

// The nearest place with items that some place takes (items nothing takes would stay on the stack
// for good), of the kind already carried while some place takes that: a kind put over another
// could hold it on the stack when its storage fills. Machines a production worker serves are left
// to it.
const Sight::Source* AutopilotBrain::SourceFor(const Sight& sight) const {
    const Sight::Source* best = nullptr;
    for (const auto& source : sight.sources) {
        if (source.count <= 0 || Refused(source.position, sight.now) || !AnySinkTakes(sight, source.kind)) continue;
        if (source.machine && sight.machinesStaffed) continue;
        if (!sight.carried.empty() && source.kind >= 0 && source.kind != sight.carried.back() &&
            AnySinkTakes(sight, sight.carried.back()))
            continue;
        if (!best || Cost(sight, source.position) < Cost(sight, best->position)) best = &source;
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
                                     : StationHere(sight, &sight.panelKind);
    if (!here) return std::nullopt;
    Place& place = Remember(here->position);
    place.seen = true;
    place.worker = here->worker;
    int openTab = -1;
    for (size_t i = 0; i < sight.tabs.size(); ++i)
        if (sight.tabs[i].open) openTab = static_cast<int>(i);
    if (openTab >= 0 && std::find(place.tabsSeen.begin(), place.tabsSeen.end(), openTab) == place.tabsSeen.end())
        place.tabsSeen.push_back(openTab);
    // The window shows every offer of the place (of its open tab): what it showed before and no
    // longer does is forgotten.
    std::erase_if(prices_, [&](const Price& p) {
        return SamePlace(p.position, here->position) && p.tab == openTab &&
               std::none_of(sight.offers.begin(), sight.offers.end(),
                            [&](const Sight::Offer& o) { return o.upgrade == p.upgrade; });
    });
    for (const Sight::Offer& offer : sight.offers)
        RememberPrice(here->position, offer.upgrade, openTab).price = offer.face == Sight::Face::Max ? kMaxed : offer.price;
    if (panelSince_ < 0) panelSince_ = sight.now;
    const bool settled = sight.now - panelSince_ >= kSettleSeconds && sight.now - lastTap_ >= kTapGapSeconds;

    // Every tab is looked at once before anything is bought, so that the cheapest level is known.
    const Sight::Tab* unseen = nullptr;
    for (size_t i = 0; i < sight.tabs.size() && !unseen; ++i)
        if (std::find(place.tabsSeen.begin(), place.tabsSeen.end(), static_cast<int>(i)) == place.tabsSeen.end())
            unseen = &sight.tabs[i];
    const Price* cheapest = CheapestAffordable(sight);
    const Sight::Offer* buy = nullptr;
    const Sight::Tab* tab = unseen;
    if (!unseen && cheapest && SamePlace(cheapest->position, here->position)) {
        if (cheapest->tab == openTab || cheapest->tab < 0) {
            for (const Sight::Offer& offer : sight.offers)
                if (offer.upgrade == cheapest->upgrade && offer.face == Sight::Face::Buy && offer.price <= sight.money)
                    buy = &offer;
        } else if (cheapest->tab < static_cast<int>(sight.tabs.size())) {
            tab = &sight.tabs[static_cast<size_t>(cheapest->tab)];
        }
    }
    const bool advertWanted = !unseen && !cheapest && sight.now - lastAdvert_ >= kAdvertGapSeconds;
    const Sight::Offer* advert = nullptr;
    for (const Sight::Offer& offer : sight.offers)
        if (advertWanted && !advert && offer.face == Sight::Face::Advert) advert = &offer;
    // No advert on these buttons now: the next look waits a while.
    if (advertWanted && !advert && !sight.offers.empty()) nextAdvertLook_ = sight.now + kAdvertLookSeconds;
    // Nothing more to do here: a window with an exit button is closed by it.
    const bool leave = !buy && !advert && !tab && sight.hasExitButton && ExitDue(sight.now);
    if (!buy && !advert && !tab && !leave) return std::nullopt;
    if (!settled) return Rest();
    lastTap_ = sight.now;
    if (buy) return Tap(buy->button, Press::Buy);
    if (tab) return Tap(tab->button, Press::Tab);
    if (leave) {
        exitPressedAt_ = sight.now;
        return Tap(sight.exitButton, Press::Exit);
    }
    lastAdvert_ = sight.now;
    return Tap(advert->button, Press::AdvertBuy);
}

// The nearest customer at the front of a queue no worker serves, whose items some place takes, of
// the kind already carried while some place takes that.
const Sight::Customer* AutopilotBrain::CustomerFor(const Sight& sight) const {
    const Sight::Customer* best = nullptr;
    for (const auto& c : sight.customers) {
        if (c.workersQueue || c.items <= 0 || !AnySinkTakes(sight, c.kind)) continue;
        if (!sight.carried.empty() && sight.carried.back() != c.kind && AnySinkTakes(sight, sight.carried.back())) continue;
        if (!best || Cost(sight, c.handOver) < Cost(sight, best->handOver)) best = &c;
    }
    return best;
}

AutopilotBrain::Intent AutopilotBrain::Serve(const Sight& sight, const Sight::Customer& customer) {
    serving_ = true;
    if (stepOutUntil_ >= sight.now) {
        Intent out = WalkTo(sight, stepOutTo_);
        if (out.kind != Intent::Kind::Rest) return out;
        stepOutUntil_ = -1;
    }
    Intent walk = WalkTo(sight, customer.handOver);
    if (walk.kind != Intent::Kind::Rest) {
        handOverSince_ = -1;
        return walk;
    }
    if (handOverSince_ < 0 || sight.carried.size() != carriedAtHandOver_) {
        handOverSince_ = sight.now;
        carriedAtHandOver_ = sight.carried.size();
    } else if (sight.now - handOverSince_ > kHandOverSeconds) {
        // The stack had no room as the grab box came in: out of the trigger, and back in.
        float dx = customer.handOver.x - customer.position.x, dz = customer.handOver.z - customer.position.z;
        const float length = std::sqrt(dx * dx + dz * dz);
        if (length > 1e-3f) {
            dx /= length;
            dz /= length;
        } else {
            dx = 0;
            dz = -1;
        }
        stepOutTo_ = {customer.handOver.x + dx * kStepOutDistance, customer.handOver.y,
                      customer.handOver.z + dz * kStepOutDistance};
        stepOutUntil_ = sight.now + 1.5;
        handOverSince_ = -1;
        return WalkTo(sight, stepOutTo_);
    }
    return Rest();
}

AutopilotBrain::Intent AutopilotBrain::LeaveTheBank(const Sight& sight) {
    if (!sight.carried.empty()) {
        if (const Sight::Sink* sink = SinkFor(sight)) return Exchange(sight, sink->position);
        if (const Sight::Sink* offer = FullSinkFor(sight)) return Exchange(sight, offer->position);
        // Nothing takes what is left: it goes with the player.
    }
    return WalkTo(sight, sight.exit);
}

// The exit button is pressed once a showing; pressed again when the window is still there a while
// later (the press missed it).
bool AutopilotBrain::ExitDue(double now) const { return exitPressedAt_ < 0 || now - exitPressedAt_ >= kExitRetrySeconds; }

void AutopilotBrain::StartOver(long long bank) {
    const double lastAdvert = lastAdvert_;
    *this = AutopilotBrain();
    bank_ = bank;
    lastAdvert_ = lastAdvert;
}

int AutopilotBrain::Rank(const Sight& sight, const Sight::Station& station) {
    if (station.security && sight.securityWarning) return kSecurityRank;
    return station.worker ? 1 : 0;
}

bool AutopilotBrain::SavesForSecurity(const Sight& sight) const {
    if (!sight.securityWarning) return false;
    for (const auto& station : sight.stations) {
        if (!station.security) continue;
        const Place* place = PlaceAt(station.position);
        if (place && place->blockedUntil > sight.now) continue;
        for (const Price& p : prices_)
            if (SamePlace(p.position, station.position) && p.price >= 0 && p.price != kMaxed) return true;
    }
    return false;
}

std::optional<AutopilotBrain::Intent> AutopilotBrain::Robbery(const Sight& sight) {
    const bool held = sight.robbery || sight.hostage;
    if (held_ && !held) {
        // Nothing was exchanged, sold or opened while it lasted: what was given up on is tried again.
        refused_.clear();
        for (Place& place : places_) place.blockedUntil = 0;
        standingSince_ = atStationSince_ = handOverSince_ = stepOutUntil_ = -1;
        mode_ = sight.carried.empty() ? Mode::Filling : Mode::Delivering;
    }
    held_ = held;
    if (!sight.policeButton) {
        policeSince_ = -1;
        return std::nullopt;
    }
    if (policeSince_ < 0) policeSince_ = sight.now;
    if (sight.now - policeSince_ < kSettleSeconds || sight.now - policePressed_ < kPoliceRetrySeconds)
        return std::nullopt;
    policePressed_ = sight.now;
    return Tap(sight.policeAt, Press::Police);
}

AutopilotBrain::Intent AutopilotBrain::Decide(const AutopilotSight& sight) {
    if (!sight.hasPlayer) return Rest();
    if (sight.bank != bank_) StartOver(sight.bank);
    if (sight.advertOnScreen) {
        // The game stands still under an advert: touch nothing, and let the windows settle afresh after.
        if (offerSince_ >= 0) offerSince_ = sight.now;
        if (panelSince_ >= 0) panelSince_ = sight.now;
        return Rest();
    }
    // Out of one bank and into the next the player walks by itself.
    if (sight.walkingByItself) return Rest();
    if (auto intent = Robbery(sight)) return *intent;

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

    const bool leaving = sight.exitComplete && sight.hasExit;
    if (!sight.upgradePanel) {
        panelSince_ = -1;
        exitPressedAt_ = -1;
    } else if (leaving) {
        // Nothing more is bought in this bank; a window with an exit button is closed by it.
        if (sight.hasExitButton && ExitDue(sight.now)) {
            if (panelSince_ < 0) panelSince_ = sight.now;
            if (sight.now - panelSince_ < kSettleSeconds || sight.now - lastTap_ < kTapGapSeconds) return Rest();
            exitPressedAt_ = sight.now;
            lastTap_ = sight.now;
            return Tap(sight.exitButton, Press::Exit);
        }
    } else {
        atStationSince_ = -1;
        if (auto intent = UpgradeWindow(sight)) return *intent;
    }
    if (leaving) return LeaveTheBank(sight);
    for (const auto& station : sight.stations)
        Remember(station.position).worker = station.worker;

    // A station to buy at comes first; one that never opens its window is left alone for a while.
    if (const Price* buy = CheapestAffordable(sight)) {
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

    // With empty hands, a full storage's zone comes next: it offers a free level, which makes room
    // for the player and the workers alike.
    if (sight.carried.empty() && mode_ == Mode::Filling)
        if (const Sight::Sink* offer = NearestSink(sight, [](const Sight::Sink& s) { return !s.fullKinds.empty(); }))
            return Exchange(sight, offer->position);
    // With empty hands and nothing affordable, a station's button is looked at now and then for an
    // advert that gives the level, unless one was watched lately.
    if (sight.carried.empty() && !sight.stations.empty() && sight.now >= nextAdvertLook_ &&
        sight.now - lastAdvert_ >= kAdvertGapSeconds) {
        const Sight::Station* station = StationHere(sight);
        if (Ground(station->position, sight.player) > kArriveDistance) return WalkTo(sight, station->position);
        if (atStationSince_ < 0) atStationSince_ = sight.now;
        if (sight.now - atStationSince_ <= 2) return Rest();
        nextAdvertLook_ = sight.now + kAdvertLookSeconds;
        atStationSince_ = -1;
    }

    // A station whose window it has not seen yet is looked at first, so that it knows which level
    // is the cheapest.
    if (const Place* unknown = NearestUnknown(sight)) {
        if (Ground(unknown->position, sight.player) > kArriveDistance) return WalkTo(sight, unknown->position);
        // Standing there opens nothing: look again later.
        if (atStationSince_ < 0) atStationSince_ = sight.now;
        if (sight.now - atStationSince_ <= 2) return Rest();
        Remember(unknown->position).blockedUntil = sight.now + 30;
        atStationSince_ = -1;
    }

    const bool full = sight.capacity > 0 && static_cast<int>(sight.carried.size()) >= sight.capacity;
    // A customer waiting at the front is served while the stack has room; what it handed over is
    // carried off once nobody else waits.
    if (mode_ == Mode::Filling && !full)
        if (const Sight::Customer* customer = CustomerFor(sight)) return Serve(sight, *customer);
    if (serving_) {
        serving_ = false;
        handOverSince_ = stepOutUntil_ = -1;
        if (!sight.carried.empty()) mode_ = Mode::Delivering;
    }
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
