#pragma once

#include <string>
#include <string_view>

namespace Velmora::Localization::Internal {

// The one reordering component of the localisation module, shared by the service and the label
// layout. Main thread only.
class BidiReordering {
public:
    // Opens the component (again); false, with two error lines, when it cannot be set up. Later
    // reorderings then only add the right-to-left mark.
    static bool Setup();
    // A right-to-left mark in front when the first code point is right-to-left, then logical-to-visual
    // reordering with Arabic shaping, each line on its own.
    static std::string Apply(std::string_view text);
    static std::u16string Apply(std::u16string_view text);
};

} // namespace Velmora::Localization::Internal
