/*
 * Ends a load request through Finish or CancelDownload. Both store the outcome and return to idle
 * first, then move progress to 1 and raise the finished event last, so listeners read final
 * values.
 */
#include "sdk/services/assets/AssetRequest.h"

#include "sdk/core/logging/Log.h"

namespace Velmora::Assets {

void AssetRequest::SetProgress(float value) {
    progress = value;
    RaiseProgressUpdated();
}

void AssetRequest::Finish(bool success) {
    if (isDone) return;
    isSuccessful = success;
    if (success) {
        Log::Info("Asset request has been completed.");
    } else if (error.empty()) {
        // Without an error text the status is replaced too, so a caller with a specific code must
        // set the text before finishing.
        error = "Unknown texture request error.";
        statusCode = AssetsRequestStatusCode::UnknownError;
        Log::Error("Asset request finished with an unknown error.");
    } else {
        Log::ErrorFormat("Asset request finished with an error: \"{0}\".", error);
    }
    // Done before the progress event, so a listener sees the request finished at 1.
    isDone = true;
    state = AssetRequestState::Idle;
    SetProgress(1.f);
    RaiseFinished();
}

void AssetRequest::CancelDownload() {
    // A request that is already loading from disk is refused here as well.
    if (state != AssetRequestState::Downloading || isDone) {
        Log::Warning("Cannot cancel request which is currently not downloading file.");
        return;
    }
    if (FileDownloadRequest) FileDownloadRequest->CancelDownload();
    isSuccessful = false;
    error = "Client closed the request.";
    statusCode = AssetsRequestStatusCode::ClientClosedRequest;
    isDone = true;
    state = AssetRequestState::Idle;
    SetProgress(1.f);
    RaiseFinished();
}

} // namespace Velmora::Assets
