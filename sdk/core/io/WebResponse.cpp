#include "sdk/core/io/WebResponse.h"

#include "engine/net/Http.h"

namespace Velmora::Web {

std::optional<std::string> WebResponse::Header(std::string_view name) const {
    return Engine::FindHeader(headers, name);
}

} // namespace Velmora::Web
