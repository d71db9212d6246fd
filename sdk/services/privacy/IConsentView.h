#pragma once

#include "engine/threads/Task.h"
#include "sdk/services/privacy/ConsentState.h"
#include "sdk/services/privacy/ConsentType.h"
#include "sdk/services/privacy/ConsentViewResult.h"

#include <vector>

namespace Velmora::Privacy {

// Something that asks the player (or the platform) for consent. The consent service makes a new view
// object by type name for every showing and applies the states it answers, one per type it was shown.
class IConsentView {
public:
    virtual ~IConsentView() = default;
    virtual ConsentType SupportedConsentTypes() const = 0;
    virtual Engine::Task<ConsentViewResult> Show(const std::vector<ConsentState>& consentsStates) = 0;
};

} // namespace Velmora::Privacy
