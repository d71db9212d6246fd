#include "platform/device/SimulatedReviewService.h"

#include "engine/log/Log.h"
#include "engine/threads/TaskCompletionSource.h"
#include "platform/device/NextFrame.h"

namespace Platform {

namespace {

// The answer is decided now but delivered on a later frame; the callback holds only the task, so it
// is safe if this service is replaced meanwhile.
template <class T> Engine::Task<T> AnswerNextFrame(T value) {
    Engine::TaskCompletionSource<T> source;
    DeferToNextFrame([source, value]() mutable { source.TrySetResult(value); });
    return source.GetTask();
}

} // namespace

Engine::Task<ReviewFlowRequest> SimulatedReviewService::RequestReviewFlow() {
    ++requests_;
    ReviewFlowRequest answer{requestOutcome_, {}};
    if (answer.error == ReviewErrorCode::NoError) {
        answer.info.token = nextToken_++;
        issued_.insert(answer.info.token);
    }
    return AnswerNextFrame(answer);
}

Engine::Task<ReviewErrorCode> SimulatedReviewService::LaunchReviewFlow(ReviewInfo info) {
    ++launches_;
    ReviewErrorCode answer = ReviewErrorCode::InvalidRequest;
    if (issued_.erase(info.token) == 1) answer = launchOutcome_;
    if (answer == ReviewErrorCode::NoError) {
        ++shown_;
        Engine::Log::Info("Store review flow shown (simulated)");
    }
    return AnswerNextFrame(answer);
}

} // namespace Platform
