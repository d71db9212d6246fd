/*
 * Serves two strings fixed at construction as readable fields; any other field name is passed to
 * the base class.
 */
#include "platform/plugins/RemoteConfigEntry.h"

#include "platform/plugins/RemoteConfigPlugin.h"

namespace Platform::Plugins {

RemoteConfigEntry::RemoteConfigEntry(std::string key, std::string value)
    : NativeInstance(RemoteConfigPlugin::EntryClass), key_(std::move(key)), value_(std::move(value)) {}

Native::JValue RemoteConfigEntry::Get(std::string_view field) {
    if (field == "key") return key_;
    if (field == "value") return value_;
    return NativeInstance::Get(field);
}

} // namespace Platform::Plugins
