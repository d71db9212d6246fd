/*
 * Builds a static-call entry with its own copy of the arguments and moves it into the journal of
 * whichever native registry is current at that moment.
 */
#include "platform/vendors/VendorJournal.h"

#include "platform/native/NativeRegistry.h"

namespace Platform::Vendors {

void JournalVendorCall(const char* classPath, const char* method, std::initializer_list<std::string> args) {
    Native::NativeCall call;
    call.kind = Native::NativeCallKind::StaticCall;
    call.classPath = classPath;
    call.method = method;
    call.args.assign(args.begin(), args.end());
    Native::NativeRegistry::Current().journal().Record(std::move(call));
}

} // namespace Platform::Vendors
