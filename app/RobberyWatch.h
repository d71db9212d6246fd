#pragma once

#include <optional>
#include <string>

namespace bankfloor {

// The robberies of a run so far: how each ended, the money the robbers took, and the frames the
// player spent held as a hostage while no robbery was under way.
struct RobberyTotals {
    int repelled = 0; // by the guards
    int police = 0;   // ended by the police, called by the player
    int lost = 0;     // the robbers got away (ended any other way)
    int taken = 0;
    int heldAfter = 0;
};

// One robbery that has ended.
struct RobberyEnd {
    enum class How { Repelled, Police, Lost };
    int number = 0;      // counted from 1 in the run
    double minutes = 0;  // unscaled clock at its end
    double gameTime = 0; // game clock at its end
    int safety = 0;      // the safety level at its start
    How how = How::Lost;
    double seconds = 0; // its length in game time
    int taken = 0;
    bool playerHeld = false; // the player still a hostage once it was over
};

// " safety 1 robberies 1/0/2 taken 800": the safety level, then robberies repelled / ended by the
// police / lost and the money taken.
std::string RobberyFields(int safety, const RobberyTotals& totals);
// "robbery 2 min 9.50 game 531.2 safety 1 police after 14.2 s taken 0 player free"
std::string RobberyLine(const RobberyEnd& end);

// Follows the robberies frame by frame: one starts and ends with the game's robbery flag; the
// guards' repelling and the drain are told by the robbery's events, and a police call by the
// player's press on the police button answered at once or by its advert's reward.
class RobberyWatch {
public:
    // What the game shows after a frame.
    struct Frame {
        double time = 0;     // game clock
        double unscaled = 0; // unscaled clock
        bool scene = false;  // the scene has robberies
        bool inProgress = false;
        int safety = 0;
        int balance = 0;
        bool playerHeld = false;
    };
    // What the game's events told during the frame.
    struct Told {
        int deducted = 0;
        bool repelled = false, advertShown = false, granted = false;
    };

    // The player pressed the police button (unscaled clock).
    void PolicePressed(double unscaled);
    // After every frame: the robbery that ended in it.
    std::optional<RobberyEnd> Observe(const Frame& frame, const Told& told);
    const RobberyTotals& totals() const { return totals_; }

private:
    struct Robbery {
        double startedAt = 0, startedUnscaled = 0;
        int safety = 0, taken = 0;
        bool repelled = false;
    };

    RobberyTotals totals_;
    std::optional<Robbery> current_;
    int number_ = 0;
    std::optional<int> balance_; // after the last frame
    double policePressedAt_ = -1e9;
    bool shownSincePress_ = false;
};

} // namespace bankfloor
