#pragma once

#include "engine/events/Event.h"
#include "sdk/services/assets/AssetsRequestStatusCode.h"
#include "sdk/services/assets/IAssetFileDownloadRequest.h"

#include <memory>
#include <string>

namespace Velmora::Assets {

// What every load request of the assets service offers its caller.
class IAssetRequest {
public:
    virtual ~IAssetRequest() = default;
    virtual AssetRequestState State() const = 0;
    virtual bool IsDone() const = 0;
    virtual bool IsSuccessful() const = 0;
    virtual const std::string& Error() const = 0;
    virtual void SetError(std::string value) = 0;
    virtual int StatusCode() const = 0;
    virtual void SetStatusCode(int value) = 0;
    virtual float Progress() const = 0;
    virtual void CancelDownload() = 0;
};

// Base of the texture and archive requests: the state a request goes through and its one ending.
// A request finishes once: a done request ignores Finish and CancelDownload.
class AssetRequest : public virtual IAssetRequest {
public:
    // The download that feeds this request, when one was needed.
    std::shared_ptr<IAssetFileDownloadRequest> FileDownloadRequest;

    AssetRequestState State() const override { return state; }
    void SetState(AssetRequestState value) { state = value; }
    bool IsDone() const override { return isDone; }
    bool IsSuccessful() const override { return isSuccessful; }
    const std::string& Error() const override { return error; }
    void SetError(std::string value) override { error = std::move(value); }
    int StatusCode() const override { return statusCode; }
    void SetStatusCode(int value) override { statusCode = value; }
    float Progress() const override { return progress; }
    // Raises the request's ProgressUpdated.
    virtual void SetProgress(float value);
    // Does not set StatusCode on success: the caller sets it first. Raises Finished.
    virtual void Finish(bool success);
    // Only while downloading: finishes the request at once with status 499 and raises Finished.
    void CancelDownload() override;

protected:
    virtual void RaiseProgressUpdated() {}
    virtual void RaiseFinished() {}

    AssetRequestState state = AssetRequestState::Idle;
    bool isDone = false;
    bool isSuccessful = false;
    std::string error;
    int statusCode = AssetsRequestStatusCode::Success;
    float progress = 0.f;
};

// A load request with its events, each carrying the request as its interface (ITextureRequest,
// IBundleRequest).
template <class Interface> class AssetRequestWithEvents : public AssetRequest, public virtual Interface {
public:
    Engine::Event<Interface&>& ProgressUpdated() override { return progressUpdated; }
    Engine::Event<Interface&>& Finished() override { return finished; }

protected:
    void RaiseProgressUpdated() override { progressUpdated.Raise(*this); }
    void RaiseFinished() override { finished.Raise(*this); }

private:
    Engine::Event<Interface&> progressUpdated;
    Engine::Event<Interface&> finished;
};

} // namespace Velmora::Assets
