#include "sdk/ads/RegisterAdsTypes.h"

namespace Quarlo::VarozIrivez {

void RegisterAdsTypes(Engine::TypeRegistry& registry) {
    (void)registry; // the layer's classes register here as they are built
}

} // namespace Quarlo::VarozIrivez
