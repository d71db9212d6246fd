/*
 * Turns per-frame snapshots and event notes into finished robberies and running totals, and
 * formats both for the log. Observe opens a record when the robbery flag rises, adds to it each
 * frame and closes it when the flag falls, choosing the ending then. PolicePressed must be told of
 * a press before the frame that answers it.
 */
#include "app/RobberyWatch.h"

#include <algorithm>
#include <cstdio>

namespace bankfloor {

namespace {

// A press on the police button with no advert to watch calls the police as its tap lands.
constexpr double kTapAnswerSeconds = 1;

const char* HowName(RobberyEnd::How how) {
    switch (how) {
    case RobberyEnd::How::Repelled: return "repelled";
    case RobberyEnd::How::Police: return "police";
    case RobberyEnd::How::Lost: return "lost";
    }
    return "lost";
}

} // namespace

std::string RobberyFields(int safety, const RobberyTotals& t) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, " safety %d robberies %d/%d/%d taken %d", safety, t.repelled, t.police, t.lost,
                  t.taken);
    return buffer;
}

std::string RobberyLine(const RobberyEnd& e) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "robbery %d min %.2f game %.1f safety %d %s after %.1f s taken %d player %s",
                  e.number, e.minutes, e.gameTime, e.safety, HowName(e.how), e.seconds, e.taken,
                  e.playerHeld ? "held" : "free");
    return buffer;
}

// Forgets adverts shown earlier, so only one shown after this press can rule out the immediate
// answer.
void RobberyWatch::PolicePressed(double unscaled) {
    policePressedAt_ = unscaled;
    shownSincePress_ = false;
}

std::optional<RobberyEnd> RobberyWatch::Observe(const Frame& frame, const Told& told) {
    // On the first frame there is no earlier balance, so the difference used below is 0.
    const int before = balance_.value_or(frame.balance);
    balance_ = frame.balance;
    shownSincePress_ = shownSincePress_ || told.advertShown;

    if (frame.inProgress && !current_) current_ = Robbery{frame.time, frame.unscaled, frame.safety, 0, false};
    std::optional<RobberyEnd> ended;
    // Runs before the end is handled, so what the events told in the last frame still counts.
    if (current_) {
        current_->taken += told.deducted;
        current_->repelled = current_->repelled || told.repelled;
    }
    if (current_ && !frame.inProgress) {
        Robbery& r = *current_;
        RobberyEnd end;
        end.number = ++number_;
        end.minutes = frame.unscaled / 60;
        end.gameTime = frame.time;
        end.safety = r.safety;
        end.seconds = frame.time - r.startedAt;
        // A press made before the next frame steps can bear the same clock value as the robbery's
        // start, hence >=.
        const bool pressed = policePressedAt_ >= r.startedUnscaled;
        // Repelling wins even if the police were called too.
        if (r.repelled) {
            end.how = RobberyEnd::How::Repelled;
        } else if (pressed && (told.granted || (!shownSincePress_ && frame.unscaled - policePressedAt_ <= kTapAnswerSeconds))) {
            end.how = RobberyEnd::How::Police;
        } else {
            // With 1000 before, 700 now and 100 drained by events this frame, another 200 is
            // added. With 150 taken, no drain and the balance up from 1000 to 1050, 100 remains.
            end.how = RobberyEnd::How::Lost;
            // All thieves done, the rest of what they came for goes at once, or what they took
            // beyond it comes back: the balance moved by more than this frame's drain.
            r.taken = std::max(0, r.taken + (before - frame.balance) - told.deducted);
        }
        end.taken = r.taken;
        end.playerHeld = frame.playerHeld;
        ++(end.how == RobberyEnd::How::Repelled ? totals_.repelled
           : end.how == RobberyEnd::How::Police ? totals_.police
                                                : totals_.lost);
        totals_.taken += r.taken;
        current_.reset();
        ended = end;
    }
    // current_ is already reset here, so the frame in which a robbery ends counts too if the
    // player is still held.
    if (!current_ && frame.scene && frame.playerHeld) ++totals_.heldAfter;
    return ended;
}

} // namespace bankfloor
