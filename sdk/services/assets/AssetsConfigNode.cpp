/*
 * Repairs the asset settings in place and derives the variant list and the retention span from
 * them. Validate belongs before the other two: GetVariants passes on defaultVariant unchecked, and
 * the span keeps the value of its first computation.
 */
#include "sdk/services/assets/AssetsConfigNode.h"

#include "sdk/core/logging/Log.h"

#include <algorithm>

namespace Velmora::Assets::Config {

// The vector is a copy, but the variants in it are shared with the configuration.
std::vector<AssetsResourceVariantPtr> AssetsResource::GetVariants() const {
    if (!variants.empty()) return variants;
    return {defaultVariant};
}

bool AssetsConfigNode::Validate() {
    bool changed = false;
    if (timeout <= 0) {
        Log::WarningFormat("CoreAssets timeout {0} is not positive; using {1}.", timeout, DefaultTimeout);
        timeout = DefaultTimeout;
        changed = true;
    }
    if (temporaryResourcesRetention < 0) {
        Log::WarningFormat("CoreAssets temporaryResourcesRetention {0} is negative; using {1}.",
                           temporaryResourcesRetention, DefaultTemporaryResourcesRetention);
        temporaryResourcesRetention = DefaultTemporaryResourcesRetention;
        changed = true;
    }
    const auto before = resources.size();
    // Null resources go first because the loop below dereferences each one.
    std::erase(resources, nullptr);
    changed |= resources.size() != before;
    for (const AssetsResourcePtr& resource : resources) {
        if (!resource->defaultVariant) {
            resource->defaultVariant = std::make_shared<AssetsResourceVariant>();
            changed = true;
        }
        const auto count = resource->variants.size();
        std::erase(resource->variants, nullptr);
        changed |= resource->variants.size() != count;
    }
    return changed;
}

// The default of 7 days gives 168 hours; a negative value counts as zero.
std::chrono::hours AssetsConfigNode::TemporaryResourcesRetention() {
    if (!retention) retention = std::chrono::hours(24) * std::max(0, temporaryResourcesRetention);
    return *retention;
}

} // namespace Velmora::Assets::Config
