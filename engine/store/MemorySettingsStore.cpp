/*
 * Each method here holds the one mutex for its whole run and works on a single map from key to a
 * variant of int, float or string, so calls from several threads run one after another. A Set
 * replaces value and type together; a Get copies the value out before the lock is released.
 */
#include "engine/store/MemorySettingsStore.h"

#include <cmath>

namespace Engine {

int MemorySettingsStore::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // Nothing is converted: after SetFloat("v", 2.f) this pointer is null and GetInt gives the
    // default.
    const int* v = std::get_if<int>(&it->second);
    return v != nullptr ? *v : defaultValue;
}

void MemorySettingsStore::SetInt(std::string_view key, int value) {
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(std::string(key), Value(value));
}

float MemorySettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    // SetFloat stores NaN and infinity unchanged and they are filtered only here, so HasKey still
    // reports such a key.
    return v != nullptr && std::isfinite(*v) ? *v : defaultValue;
}

void MemorySettingsStore::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(std::string(key), Value(value));
}

std::string MemorySettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v != nullptr ? *v : std::string(defaultValue);
}

void MemorySettingsStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(std::string(key), Value(std::string(value)));
}

bool MemorySettingsStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void MemorySettingsStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    // A missing key is no error.
    if (it != values_.end()) values_.erase(it);
}

void MemorySettingsStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
}

} // namespace Engine
