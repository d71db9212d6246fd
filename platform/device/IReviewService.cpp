/*
 * Maps each review error code to a fixed string literal, so callers may keep the pointer and never
 * free it.
 */
#include "platform/device/IReviewService.h"

namespace Platform {

const char* ReviewErrorCodeName(ReviewErrorCode code) {
    switch (code) {
    case ReviewErrorCode::NoError:
        return "NoError";
    case ReviewErrorCode::InvalidRequest:
        return "InvalidRequest";
    case ReviewErrorCode::PlayStoreNotFound:
        return "PlayStoreNotFound";
    case ReviewErrorCode::ErrorRequestingFlow:
        return "ErrorRequestingFlow";
    case ReviewErrorCode::ErrorLaunchingFlow:
        return "ErrorLaunchingFlow";
    }
    // Reached only by a value cast from outside the enumerators.
    return "Unknown";
}

} // namespace Platform
