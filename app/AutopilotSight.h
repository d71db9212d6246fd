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
    };
    // A place that takes items off a stack: a drop zone with its storages, or a grabbing stockpile.
    struct Sink {
        Engine::Vector3 position;
        std::vector<int> kinds; // kinds it takes now (storages not full, stockpiles with room)
        // Kinds of its storages that are full: entering offers a free level for an advert.
        std::vector<int> fullKinds;
    };
    struct Station {
        Engine::Vector3 position;
    };
    // The buy button's look, as the player reads it.
    enum class Face { None, Buy, Advert, NoMoney, NoAdvert, Max };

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

    // The upgrade window of a station; which one, when the window tells (an index into stations).
    bool upgradePanel = false;
    int panelStation = -1;
    Face face = Face::None;
    int price = 0;
    Engine::Vector2 buyButton;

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
