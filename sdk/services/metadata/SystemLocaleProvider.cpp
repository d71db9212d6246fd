/*
 * Keeps one process-wide culture and region behind a mutex and fills them from Java's default
 * locale. Initialize reads the country and language codes, looks up matching values and stores
 * them through the setters; the getters return copies or a fallback while nothing is stored.
 */
#include "sdk/services/metadata/SystemLocaleProvider.h"

#include "platform/native/JClass.h"
#include "platform/native/JavaException.h"
#include "sdk/core/logging/Log.h"

#include <mutex>
#include <optional>

namespace Velmora::Metadata {

using Globalization::CultureInfo;
using Globalization::RegionInfo;

namespace {

constexpr const char* kLocaleClass = "java.util.Locale";

// An empty optional means that nothing has been stored yet, which is what sends the getters to
// their fallbacks.
struct Values {
    std::mutex mutex;
    std::optional<CultureInfo> culture;
    std::optional<RegionInfo> region;
};

// A function-local static is built on first use and in a thread-safe way, so callers do not depend
// on the order in which other statics are initialised.
Values& State() {
    static Values values;
    return values;
}

} // namespace

CultureInfo SystemLocaleProvider::CultureInfo() {
    Values& v = State();
    std::lock_guard lock(v.mutex);
    // Inside the class the name CultureInfo means this method, so the type has to be written with
    // its namespace. The same holds for RegionInfo.
    return v.culture ? *v.culture : Globalization::CultureInfo::InvariantCulture();
}

void SystemLocaleProvider::SetCultureInfo(const Globalization::CultureInfo& culture) {
    Values& v = State();
    std::lock_guard lock(v.mutex);
    v.culture = culture;
}

// The inner block releases the mutex before the fallback runs, so the process's region is looked
// up without the lock.
RegionInfo SystemLocaleProvider::RegionInfo() {
    {
        Values& v = State();
        std::lock_guard lock(v.mutex);
        if (v.region) return *v.region;
    }
    return Globalization::RegionInfo::CurrentRegion();
}

void SystemLocaleProvider::SetRegionInfo(const Globalization::RegionInfo& region) {
    Values& v = State();
    std::lock_guard lock(v.mutex);
    v.region = region;
}

void SystemLocaleProvider::ResetForTests() {
    Values& v = State();
    std::lock_guard lock(v.mutex);
    v.culture.reset();
    v.region.reset();
}

// Takes no lock itself: the setters lock the same non-recursive mutex and would deadlock under an
// outer one. Culture and region are stored in separate steps, so a reader on another thread may
// see one before the other.
void SystemLocaleProvider::Initialize() {
    using Platform::Native::JObject;
    std::string country;
    std::string language;
    try {
        Platform::Native::JClass localeClass(kLocaleClass);
        JObject locale = localeClass.CallStatic("getDefault").AsObject();
        // Java gave no default locale, so both values come from the process and the lookups below
        // are skipped.
        if (!locale) {
            localeClass.Release();
            SetCultureInfo(Globalization::CultureInfo::CurrentCulture());
            SetRegionInfo(Globalization::RegionInfo::CurrentRegion());
            return;
        }
        // The codes are copied into C++ strings before the Java objects are released, as the
        // lookups further down still need them.
        country = locale.Call("getCountry").AsString();
        language = locale.Call("getLanguage").AsString();
        locale.Release();
        localeClass.Release();
    } catch (const Platform::Native::JavaException& e) {
        // A start hook has nobody to hand the failure to: treat it as a device without a default locale.
        Log::WarningFormat("{0} could not read the device locale ({1}: {2}); the process locale is used.",
                           "SystemLocaleProvider", e.javaClass(), e.message());
        SetCultureInfo(Globalization::CultureInfo::CurrentCulture());
        SetRegionInfo(Globalization::RegionInfo::CurrentRegion());
        return;
    }

    // An unknown or empty country finds no region, and the process's region is stored instead.
    std::optional<Globalization::RegionInfo> region = Globalization::RegionInfo::GetRegionInfo(country);
    SetRegionInfo(region ? *region : Globalization::RegionInfo::CurrentRegion());

    // The most specific culture is tried first: "de" and "AT" give "de-AT", and if that is
    // unknown, "de" alone is tried. If both fail, the stored culture stays as it was.
    std::optional<Globalization::CultureInfo> culture =
        Globalization::CultureInfo::GetCultureInfo(language + "-" + country);
    if (!culture) culture = Globalization::CultureInfo::GetCultureInfo(language);
    if (culture) SetCultureInfo(*culture);
}

} // namespace Velmora::Metadata
