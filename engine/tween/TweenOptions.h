#pragma once

#include <optional>

namespace Engine {

// What a tween does at the end of each loop but the last.
enum class LoopType {
    Restart,     // jumps back to the start value
    Yoyo,        // plays backwards, then forwards again
    Incremental, // goes on from the end value by the same change
};

// How a rotation tween reaches its end angles.
enum class RotateMode {
    Fast,          // the shortest way to the end orientation
    FastBeyond360, // through the Euler angles as given, so 360 turns once
    LocalAxisAdd,  // adds the angles about the object's own axes (relative)
    WorldAxisAdd,  // adds the angles about the parent's axes (relative)
};

// The one axis a look-at tween may turn about; None turns freely.
enum class AxisConstraint { None, X, Y, Z };

enum class PathType { Linear, CatmullRom };

struct PathOptions {
    PathType type = PathType::CatmullRom;
    // Samples per segment for the length table that makes the speed along the path even.
    int resolution = 10;
    // When set, the object faces the point this far ahead on the path (a fraction of its length).
    std::optional<float> lookAhead;
};

} // namespace Engine
