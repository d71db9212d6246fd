#pragma once

#include "engine/content/ResourceArchive.h"
#include "engine/events/Event.h"
#include "sdk/services/assets/AssetRequest.h"

namespace Velmora::Assets {

class IBundleRequest : public virtual IAssetRequest {
public:
    virtual Engine::ResourceArchivePtr Bundle() const = 0;
    virtual void SetBundle(Engine::ResourceArchivePtr bundle) = 0;
    virtual Engine::Event<IBundleRequest&>& ProgressUpdated() = 0;
    virtual Engine::Event<IBundleRequest&>& Finished() = 0;
};

class BundleRequest : public AssetRequestWithEvents<IBundleRequest> {
public:
    Engine::ResourceArchivePtr Bundle() const override { return bundle; }
    void SetBundle(Engine::ResourceArchivePtr value) override { bundle = std::move(value); }

private:
    Engine::ResourceArchivePtr bundle;
};

using BundleRequestPtr = std::shared_ptr<BundleRequest>;

} // namespace Velmora::Assets
