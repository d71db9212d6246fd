#pragma once

#include "engine/core/Component.h"
#include "engine/events/Event.h"

#include <string_view>

namespace Velmora::Privacy {

// The scene object through which the native popup reports that it was closed.
class PrivacyPolicyViewController : public Engine::Component {
public:
    Engine::Event<> PopupClosed;

    // The popup's message; its text is not read.
    void NativePopupClosed(std::string_view message);

    bool OnMessage(std::string_view method, std::string_view argument) override;
};

} // namespace Velmora::Privacy
