#pragma once

#include "engine/tween/Tween.h"

#include <functional>

namespace Engine {

class SequenceNode;

// Handle of a sequence: a timeline of tweens played as one tween. Build it in the frame it is
// made (before it first runs); a tween added to it belongs to it from then on.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<SequenceNode> node);

    // After everything so far.
    Sequence& Append(const Tween& tween);
    // Together with the member added last.
    Sequence& Join(const Tween& tween);
    // At a time from the sequence's start.
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // A gap before everything so far.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);

private:
    SequenceNode* Seq() const;
};

} // namespace Engine
