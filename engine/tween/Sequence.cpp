/*
 * Forwards each building call to the sequence's node and returns the handle for chaining. On an
 * empty handle or a dead node the calls do nothing; once the node has started, it refuses edits
 * itself with a warning.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceNode.h"

namespace Engine {

Sequence::Sequence(std::shared_ptr<SequenceNode> node) : Tween(std::move(node)) {}

SequenceNode* Sequence::Seq() const {
    // The unchecked cast relies on node_ having come in through the constructor, which takes only
    // a SequenceNode.
    return static_cast<SequenceNode*>(Live());
}

Sequence& Sequence::Append(const Tween& tween) {
    if (SequenceNode* s = Seq()) s->Append(tween.node());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (SequenceNode* s = Seq()) s->Join(tween.node());
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (SequenceNode* s = Seq()) s->Insert(atSeconds, tween.node());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceNode* s = Seq()) s->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (SequenceNode* s = Seq()) s->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (SequenceNode* s = Seq()) s->AppendCallback(std::move(callback));
    return *this;
}

} // namespace Engine
