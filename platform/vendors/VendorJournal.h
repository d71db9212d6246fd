#pragma once

#include <initializer_list>
#include <string>

namespace Platform::Vendors {

// Records a call into a vendor SDK in the current native registry's journal, beside the bridge's calls,
// so one ordered record shows both.
void JournalVendorCall(const char* classPath, const char* method, std::initializer_list<std::string> args = {});

} // namespace Platform::Vendors
