#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace bankfloor {

// What the autopilot sees of the bank in one frame: where things are on the floor, what the player
// carries, and what the screens show. Item kinds are the game's item type numbers.
struct AutopilotSight {
    // A place on the floor that hands items out (a giving stockpile or a pile).
    struct Source {
        Engine::Vector3 position;
        int kind = -1; // -1: any (a pile holds what it was given)
        int count = 0;
        bool machine = false; // a machine's output
    };
    // A place that takes items off a stack: a drop zone with its storages, or a grabbing stockpile.
    struct Sink {
        Engine::Vector3 position;
        std::vector<int> kinds; // kinds it takes now (storages not full, stockpiles with room)
        // Kinds of its storages that are full: entering offers a free level for an advert.
        std::vector<int> fullKinds;
    };
    // A place that sells upgrades when the player stands in it: a single upgrade's station, a hub
    // of cards or a shop of tabbed rows.
    struct Station {
        enum class Kind { Single, Hub, Shop };
        Engine::Vector3 position;
        bool worker = false; // it sells a worker
        Kind kind = Kind::Single;
        bool security = false; // it sells "Security"
    };
    // The buy button's look, as the player reads it.
    enum class Face { None, Buy, Advert, NoMoney, NoAdvert, Max };
    // A buy button of the open window and the upgrade it sells (-1: not told).
    struct Offer {
        int upgrade = -1;
        Face face = Face::None;
        int price = 0;
        Engine::Vector2 button;
    };
    // A tab of the open window; the open one shows its rows as the offers.
    struct Tab {
        Engine::Vector2 button;
        bool open = false;
    };
    // A customer standing at the front of its queue with items to hand over.
    struct Customer {
        Engine::Vector3 handOver; // the middle of its hand-over trigger
        Engine::Vector3 position;
        int items = 0;
        int kind = -1; // of its top item
        bool workersQueue = false; // its queue ends at a hired worker's post
    };

    double now = 0; // unscaled seconds
    bool advertOnScreen = false;

    bool hasPlayer = false;
    Engine::Vector3 player;
    int capacity = 0;
    std::vector<int> carried; // bottom first

    std::vector<Source> sources;
    std::vector<Sink> sinks;
    std::vector<Station> stations;
    int money = 0;

    std::vector<Customer> customers;
    // A production worker is at work: the machines' outputs are its to carry.
    bool machinesStaffed = false;

    // The upgrade window of a station, hub or shop (its kind); which one, when the window tells (an
    // index into stations), else the nearest of its kind.
    bool upgradePanel = false;
    Station::Kind panelKind = Station::Kind::Single;
    int panelStation = -1;
    std::vector<Offer> offers;
    std::vector<Tab> tabs;
    bool hasExitButton = false;
    Engine::Vector2 exitButton;

    // The bank shown (any number that changes with it), its exit and whether the exit's label shows
    // the count complete; while the player walks by itself (out of a bank and into the next) the
    // joystick has no say.
    long long bank = 0;
    bool hasExit = false;
    Engine::Vector3 exit;
    bool exitComplete = false;
    bool walkingByItself = false;

    // A robbery as the screens show it: its banner, the police call button (on its police face) and
    // the player held as a hostage; and the security bar's warning look.
    bool robbery = false;
    bool policeButton = false;
    Engine::Vector2 policeAt;
    bool hostage = false;
    bool securityWarning = false;

    // The storage's offer of a free level.
    bool offerPanel = false;
    bool offerAdvertLook = false;
    Engine::Vector2 acceptButton;
    Engine::Vector2 refuseButton;

    // The main camera's ground axes, which the joystick's axes follow.
    Engine::Vector3 cameraRight{1, 0, 0};
    Engine::Vector3 cameraForward{0, 0, 1};
};

} // namespace bankfloor
