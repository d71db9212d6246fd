#pragma once

#include "app/AutopilotSight.h"

#include <optional>
#include <vector>

namespace bankfloor {

// The autopilot's decisions, frame by frame, from what it sees: it fills its stack at the places
// that hand items out and at the customers waiting at the front of a queue no worker serves,
// carries the stack to a place that takes its top item, buys the cheapest upgrade it can afford (a
// worker's first, "Security" before everything while the security bar warns) at the stations, hubs
// and shops, answers the advert offers as a new player would, calls the police when a robbery shows
// the button and plays on as a hostage, and once its bank's exit shows the count complete, delivers
// its load and walks out into the next bank, where it starts over. It only ever rests, tilts the
// joystick or taps a point of the screen.
class AutopilotBrain {
public:
    enum class Press { None, Buy, AdvertBuy, OfferAccept, OfferRefuse, Tab, Exit, Police };
    struct Intent {
        enum class Kind { Rest, Walk, Tap };
        Kind kind = Kind::Rest;
        Engine::Vector2 stick; // Walk: the joystick's reading, length up to 1
        Engine::Vector2 point; // Tap: screen pixels
        Press press = Press::None;
    };

    // A window is tapped once it has been on screen this long (it slides in first).
    static constexpr double kSettleSeconds = 0.5;
    // Two taps on the buy button lie further apart than the button's guard against double taps.
    static constexpr double kTapGapSeconds = 0.4;
    // A station's advert is watched only when none was in this time.
    static constexpr double kAdvertGapSeconds = 120;
    // When it may watch one, it looks at a station's button this often.
    static constexpr double kAdvertLookSeconds = 60;
    // Near enough to a place to stand in it.
    static constexpr float kArriveDistance = 0.3f;
    // A place that should take or give items but has done neither for this long is left alone for
    // kRefusedSeconds (a storage that is full, a pile that is not handing out).
    static constexpr double kNoExchangeSeconds = 3;
    static constexpr double kRefusedSeconds = 20;
    // A place must be this much nearer than the one it walks to, to be walked to instead.
    static constexpr float kKeepTargetDistance = 1;

    // Standing in a customer's hand-over trigger while nothing comes over this long, it steps this
    // far out and back in (the trigger hands items over as the grab box enters it).
    static constexpr double kHandOverSeconds = 1;
    static constexpr float kStepOutDistance = 1.5f;
    // A window still there this long after its exit button was pressed gets another press.
    static constexpr double kExitRetrySeconds = 2;

    // The police button is pressed again when it still shows this long after a press (its advert
    // was not shown or failed).
    static constexpr double kPoliceRetrySeconds = 5;

    Intent Decide(const AutopilotSight& sight);

    // The price last read at a station (by its position) for an upgrade; -1 when never read.
    int KnownPrice(const Engine::Vector3& station, int upgrade = -1) const;

private:
    enum class Mode { Filling, Delivering };
    // A place that sells, as far as it has been seen.
    struct Place {
        Engine::Vector3 position;
        bool worker = false;
        bool seen = false; // its window has been open
        std::vector<int> tabsSeen;
        double blockedUntil = 0;
    };
    // The price of an upgrade at a place (in a tab of its window, -1 without tabs).
    struct Price {
        Engine::Vector3 position;
        int upgrade = -1;
        int tab = -1;
        int price = -1; // kMaxed: nothing more to buy
    };
    static constexpr int kMaxed = 1 << 30;

    Place& Remember(const Engine::Vector3& station);
    Price& RememberPrice(const Engine::Vector3& station, int upgrade, int tab);
    const Place* PlaceAt(const Engine::Vector3& station) const;
    const Price* CheapestAffordable(const AutopilotSight& sight) const;
    const Place* NearestUnknown(const AutopilotSight& sight) const;
    const AutopilotSight::Customer* CustomerFor(const AutopilotSight& sight) const;
    Intent Serve(const AutopilotSight& sight, const AutopilotSight::Customer& customer);
    // Its load delivered, into the exit.
    Intent LeaveTheBank(const AutopilotSight& sight);
    void StartOver(long long bank);
    bool ExitDue(double now) const;
    bool AnySinkTakes(const AutopilotSight& sight, int kind) const;
    template <class Fits> const AutopilotSight::Sink* NearestSink(const AutopilotSight& sight, Fits fits) const;
    const AutopilotSight::Sink* FullSinkFor(const AutopilotSight& sight) const;
    float Cost(const AutopilotSight& sight, const Engine::Vector3& place) const;
    const AutopilotSight::Sink* SinkFor(const AutopilotSight& sight) const;
    const AutopilotSight::Source* SourceFor(const AutopilotSight& sight) const;
    // At an open upgrade window: the tap to make, or a rest while it settles; empty to go on.
    std::optional<Intent> UpgradeWindow(const AutopilotSight& sight);
    Intent WalkTo(const AutopilotSight& sight, const Engine::Vector3& target);
    // Walks to a place that exchanges items with the stack, and watches that it does once there.
    Intent Exchange(const AutopilotSight& sight, const Engine::Vector3& place);
    bool Refused(const Engine::Vector3& place, double now) const;
    // During a robbery, the police call once its button has settled; empty to go on. When the
    // robbery is over (and the player free), the places it gave up on meanwhile are tried again.
    std::optional<Intent> Robbery(const AutopilotSight& sight);
    // Which places sell first: "Security" while the security bar warns, then workers, then the rest.
    static constexpr int kSecurityRank = 2;
    static int Rank(const AutopilotSight& sight, const AutopilotSight::Station& station);
    // While the bar warns and the price of "Security" is known, the money is kept for it.
    bool SavesForSecurity(const AutopilotSight& sight) const;
    static Intent Rest() { return {}; }
    static Intent Tap(Engine::Vector2 point, Press press);

    Mode mode_ = Mode::Filling;
    long long bank_ = 0;
    std::vector<Place> places_;
    std::vector<Price> prices_;
    double lastAdvert_ = -1e9;
    double nextAdvertLook_ = 0;
    double offerSince_ = -1;
    bool offerAnswered_ = false;
    double panelSince_ = -1;
    double lastTap_ = -1e9;
    // Walking: the closest the player came to the target, when, and a side step round an obstacle.
    Engine::Vector3 target_;
    float bestDistance_ = 0;
    double bestAt_ = 0;
    double sidestepUntil_ = -1;
    int sidestepSign_ = 1;
    // Standing at a place that exchanges items, since when, with how many carried.
    struct Refusal {
        Engine::Vector3 position;
        double until = 0;
    };
    std::vector<Refusal> refused_;
    Engine::Vector3 standingAt_;
    double standingSince_ = -1;
    size_t carriedWhenStanding_ = 0;
    // Standing at a station that opens no window.
    double atStationSince_ = -1;
    // When the open window's exit was pressed (-1: not this showing).
    double exitPressedAt_ = -1;
    // Serving a customer: since when nothing came over, and a step out of its trigger.
    bool serving_ = false;
    double handOverSince_ = -1;
    size_t carriedAtHandOver_ = 0;
    Engine::Vector3 stepOutTo_;
    double stepOutUntil_ = -1;
    // A robbery (or the player held) seen; the police button shown since, pressed at.
    bool held_ = false;
    double policeSince_ = -1;
    double policePressed_ = -1e9;
};

} // namespace bankfloor
