#pragma once

#include "engine/events/Event.h"
#include "engine/graphics/Texture2D.h"
#include "sdk/services/assets/AssetRequest.h"

namespace Velmora::Assets {

class ITextureRequest : public virtual IAssetRequest {
public:
    virtual Engine::Texture2DPtr LoadedTexture() const = 0;
    virtual void SetLoadedTexture(Engine::Texture2DPtr texture) = 0;
    virtual Engine::Event<ITextureRequest&>& ProgressUpdated() = 0;
    virtual Engine::Event<ITextureRequest&>& Finished() = 0;
};

class TextureRequest : public AssetRequestWithEvents<ITextureRequest> {
public:
    Engine::Texture2DPtr LoadedTexture() const override { return loadedTexture; }
    void SetLoadedTexture(Engine::Texture2DPtr texture) override { loadedTexture = std::move(texture); }

private:
    Engine::Texture2DPtr loadedTexture;
};

using TextureRequestPtr = std::shared_ptr<TextureRequest>;

} // namespace Velmora::Assets
