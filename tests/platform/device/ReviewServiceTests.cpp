/*
 * Tests when and how a simulated review service answers its two-step flow: a request yields
 * information, and a launch spends it. Answers are delayed, so a test asks, steps a frame or
 * drains the main thread queue, and only then reads the result. Most tests script outcomes on the
 * fixture's service while a TestWorld supplies the frames; the last one has no world and drains
 * the queue by hand.
 */
#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/threads/MainThread.h"
#include "platform/device/Device.h"
#include "platform/device/SimulatedReviewService.h"
#include "tests/testkit/LogCapture.h"
#include "tests/testkit/TestWorld.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace {

using namespace Platform;
using E = ReviewErrorCode;

// Asks for the review flow in its first Update, as the game's rating prompt does from a routine.
class Asker : public Engine::Component {
public:
    // Both fields hold -1 until the event happens. Update uses the first as its guard, so the
    // request is made once however many frames run.
    int64_t askedIn = -1;
    int64_t answeredIn = -1;
    void Update() override {
        if (askedIn >= 0) return;
        askedIn = Engine::Time::frameCount();
        // The continuation captures this component, so the component has to stay alive until the
        // answer arrives.
        Device::Review().RequestReviewFlow().Then(
            [this](const auto&) { answeredIn = Engine::Time::frameCount(); });
    }
};

class ReviewServiceTest : public ::testing::Test {
protected:
    void TearDown() override { Device::ResetForTests(); }
    Testkit::TestWorld tw;
    // The same object that Device::Review() returns, kept by its concrete type to reach the
    // scripting and counting methods.
    SimulatedReviewService& review = Device::Emplace<SimulatedReviewService>();
};

TEST_F(ReviewServiceTest, ARequestMadeInAFrameIsAnsweredInTheNextFrame) {
    Asker& asker = tw.Create("rating").AddComponent<Asker>();
    tw.StepFrames(1);
    ASSERT_GE(asker.askedIn, 0);
    // The asking frame has fully ended here, and the answer must still be outstanding.
    EXPECT_EQ(asker.answeredIn, -1);
    tw.StepFrames(1);
    EXPECT_EQ(asker.answeredIn, asker.askedIn + 1);
}

TEST_F(ReviewServiceTest, RequestThenLaunchSucceedsFrameByFrame) {
    Testkit::LogCapture log;
    auto request = Device::Review().RequestReviewFlow();
    EXPECT_FALSE(request.IsCompleted());
    tw.StepFrames(1);
    ASSERT_TRUE(request.IsCompleted());
    ASSERT_EQ(request.Result().error, E::NoError);

    auto launch = Device::Review().LaunchReviewFlow(request.Result().info);
    EXPECT_FALSE(launch.IsCompleted());
    tw.StepFrames(1);
    ASSERT_TRUE(launch.IsCompleted());
    EXPECT_EQ(launch.Result(), E::NoError);
    EXPECT_EQ(review.ShownCount(), 1);
    EXPECT_TRUE(log.Contains("review flow shown"));
}

TEST_F(ReviewServiceTest, ScriptedAndInvalidOutcomes) {
    // Steps one frame and then reads the result. It uses EXPECT because a gtest ASSERT can't be
    // used in a function that returns a value.
    auto answer = [&](auto task) {
        tw.StepFrames(1);
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    };
    review.SetRequestOutcome(E::PlayStoreNotFound);
    EXPECT_EQ(answer(review.RequestReviewFlow()).error, E::PlayStoreNotFound);
    // The next request has to succeed, because the launches below need real information.
    review.SetRequestOutcome(E::NoError);

    const ReviewInfo info = answer(review.RequestReviewFlow()).info;
    // The failed launch still uses up the information, which is why repeating it with the outcome
    // back at NoError gives InvalidRequest.
    review.SetLaunchOutcome(E::ErrorLaunchingFlow);
    EXPECT_EQ(answer(review.LaunchReviewFlow(info)), E::ErrorLaunchingFlow);
    review.SetLaunchOutcome(E::NoError);
    // Information is good for one launch, and only information this store handed out counts.
    EXPECT_EQ(answer(review.LaunchReviewFlow(info)), E::InvalidRequest);
    EXPECT_EQ(answer(review.LaunchReviewFlow(ReviewInfo{999})), E::InvalidRequest);
    EXPECT_EQ(answer(review.LaunchReviewFlow(ReviewInfo{})), E::InvalidRequest);

    // Two requests, one failed and one good. Four launches: the scripted failure, the reuse, the
    // unknown 999 and the empty one. Refused launches are counted too, but none is shown.
    EXPECT_EQ(review.RequestCount(), 2);
    EXPECT_EQ(review.LaunchCount(), 4);
    EXPECT_EQ(review.ShownCount(), 0);
    EXPECT_STREQ(ReviewErrorCodeName(E::PlayStoreNotFound), "PlayStoreNotFound");
}

TEST(ReviewServiceWithoutWorldTest, AnswersThroughTheMainThreadQueueAfterTwoDrains) {
    Engine::MainThread::ResetForTests();
    Engine::MainThread::Record();
    SimulatedReviewService review;
    auto request = review.RequestReviewFlow();
    // A request made before its own frame's drain would be answered in that same frame if one
    // drain were enough. Waiting for the second keeps the answer in a later frame.
    Engine::MainThread::Drain(); // possibly the drain of the asking frame
    EXPECT_FALSE(request.IsCompleted());
    Engine::MainThread::Drain();
    EXPECT_TRUE(request.IsCompleted());
    Engine::MainThread::ResetForTests();
}

} // namespace
