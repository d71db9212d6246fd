#pragma once

#include "platform/device/IReviewService.h"

#include <cstdint>
#include <set>

namespace Platform {

// The simulated store: by default every request gives fresh review information and every launch with
// it succeeds (the flow "shows" as a log line). Launching with information it did not hand out, or
// launching it twice, answers InvalidRequest. Outcomes are scriptable; calls are counted.
class SimulatedReviewService final : public IReviewService {
public:
    Engine::Task<ReviewFlowRequest> RequestReviewFlow() override;
    Engine::Task<ReviewErrorCode> LaunchReviewFlow(ReviewInfo info) override;

    // The answer of every following request, respectively launch (NoError: the normal behaviour).
    void SetRequestOutcome(ReviewErrorCode code) { requestOutcome_ = code; }
    void SetLaunchOutcome(ReviewErrorCode code) { launchOutcome_ = code; }

    int RequestCount() const { return requests_; }
    int LaunchCount() const { return launches_; }
    // Launches that answered NoError.
    int ShownCount() const { return shown_; }

private:
    ReviewErrorCode requestOutcome_ = ReviewErrorCode::NoError;
    ReviewErrorCode launchOutcome_ = ReviewErrorCode::NoError;
    uint64_t nextToken_ = 1;
    std::set<uint64_t> issued_; // handed out and not launched yet
    int requests_ = 0;
    int launches_ = 0;
    int shown_ = 0;
};

} // namespace Platform
