#pragma once

namespace Velmora::Utility {

// The root a relative path of the file utility is resolved against.
enum class TargetDirectory {
    Global = 0, // the path is used unchanged
    DataPath = 1,
    PersistentDataPath = 2,
    Cache = 3,           // the temporary cache
    StreamingAssets = 4, // read-only
};

} // namespace Velmora::Utility
