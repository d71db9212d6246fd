/*
 * Turns the native "NativePopupClosed" message into the PopupClosed event; a close without
 * subscribers is dropped, and other message names return false.
 */
#include "sdk/services/privacy/PrivacyPolicyViewController.h"

namespace Velmora::Privacy {

void PrivacyPolicyViewController::NativePopupClosed(std::string_view) {
    if (!PopupClosed.Empty()) PopupClosed.Raise();
}

bool PrivacyPolicyViewController::OnMessage(std::string_view method, std::string_view argument) {
    if (method != "NativePopupClosed") return false;
    NativePopupClosed(argument);
    return true;
}

} // namespace Velmora::Privacy
