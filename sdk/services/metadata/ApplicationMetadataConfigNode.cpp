/*
 * Replaces an outdated default report endpoint in a loaded node and tells the caller whether
 * anything changed.
 */
#include "sdk/services/metadata/ApplicationMetadataConfigNode.h"

namespace Velmora::Metadata::Configuration {

bool ApplicationMetadataConfigNode::UpgradeVersion() {
    // The comparison is exact, so a custom endpoint is kept. A second call returns false, because
    // the node then holds the current default.
    if (advertisingAttributionReportEndpoint != FormerDefaultAdvertisingAttributionReportEndpoint)
        return false;
    advertisingAttributionReportEndpoint = DefaultAdvertisingAttributionReportEndpoint;
    return true;
}

} // namespace Velmora::Metadata::Configuration
