#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "tests/testkit/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Callbacks that reach back into their own tween or its target while it runs.
TEST(TweenReentrancyTest, ACallbackMayReplaceItselfAndKeepUsingWhatItCaptured) {
    Testkit::TestWorld tw;
    Transform& tr = tw.Create("mover").transform();
    std::vector<std::string> seen;
    Tween t = Tweens::LocalMoveX(tr, 10, 1);
    // Run-once pattern: the callback drops itself, then reads its own (heap-held) capture.
    const std::string label = "first update of a long-named tween";
    t.OnUpdate([t, label, &seen]() mutable {
        t.OnUpdate(nullptr);
        seen.push_back(label);
    });
    t.OnComplete([t, label, &seen]() mutable {
        t.OnComplete([] {});
        seen.push_back(label + " done");
    });
    tw.RunFor(1.5);
    EXPECT_EQ(seen, (std::vector<std::string>{label, label + " done"}));
}

TEST(TweenReentrancyTest, AStartCallbackThatDestroysTheTargetEndsTheTweenBeforeItWrites) {
    Testkit::TestWorld tw;
    GameObject& go = tw.Create("popup");
    int updates = 0;
    Tween t =
        Tweens::LocalMoveX(go.transform(), 10, 1).OnStart([&go] { DestroyImmediate(go); }).OnUpdate([&] {
            ++updates;
        });
    tw.RunFor(0.5);
    EXPECT_EQ(updates, 0);
    EXPECT_FALSE(t.IsActive());
}

TEST(TweenReentrancyTest, KillingWithCompletionFromItsOwnUpdateCompletesOnce) {
    // Both ways of ending it early with completion: the handle, and the per-target call.
    for (const bool byTarget : {false, true}) {
        SCOPED_TRACE(byTarget ? "by target" : "by handle");
        Testkit::TestWorld tw;
        Transform& tr = tw.Create("bar").transform();
        int completions = 0, kills = 0;
        Tween t = Tweens::LocalMoveX(tr, 10, 1);
        t.OnUpdate([&] {
             // Still true once completed: the call comes back while the completion runs.
             if (tr.localPosition().x < 5) return;
             if (byTarget)
                 Tweens::Kill(tr, true);
             else
                 t.Kill(true);
         })
            .OnComplete([&] { ++completions; })
            .OnKill([&] { ++kills; });
        tw.RunFor(1.5);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(kills, 1);
        EXPECT_EQ(tr.localPosition().x, 10.f);
        EXPECT_FALSE(t.IsActive());
    }
}

} // namespace
