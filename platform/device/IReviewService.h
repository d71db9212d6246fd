#pragma once

#include "engine/threads/Task.h"

#include <cstdint>

namespace Platform {

enum class ReviewErrorCode {
    NoError = 0,
    InvalidRequest,      // a launch with review information that no request gave, or that was used
    PlayStoreNotFound,   // no store app on the device
    ErrorRequestingFlow, // the store could not prepare a review flow
    ErrorLaunchingFlow,  // the store could not show the flow
};

// The enumerator's name, as callers log it: "PlayStoreNotFound"; "Unknown" outside the enumeration.
const char* ReviewErrorCodeName(ReviewErrorCode code);

// What a review-flow request hands to the launch. Opaque to callers.
struct ReviewInfo {
    uint64_t token = 0;
};

struct ReviewFlowRequest {
    ReviewErrorCode error = ReviewErrorCode::NoError;
    ReviewInfo info; // meaningful when error is NoError
};

// The store's in-app review flow. Both steps answer on a later frame, on the main thread, never
// within the call. Main thread only.
class IReviewService {
public:
    virtual ~IReviewService() = default;

    virtual Engine::Task<ReviewFlowRequest> RequestReviewFlow() = 0;
    virtual Engine::Task<ReviewErrorCode> LaunchReviewFlow(ReviewInfo info) = 0;
};

} // namespace Platform
