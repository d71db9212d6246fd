/*
 * Plays member tweens along one timeline. The building calls add entries with a start time and
 * grow duration; Startup sorts them, and Render turns eased progress into a time that RenderTo
 * hands to the members through Goto, so they follow the sequence and not the engine's clock.
 * lastTime_ tells forward from backward play, and lastLoop_ reveals a loop change.
 */
#include "engine/tween/SequenceNode.h"

#include "engine/log/Log.h"
#include "engine/tween/TweenNodes.h"

#include <algorithm>
#include <string>

namespace Engine {

SequenceNode::SequenceNode() {
    // Render multiplies the eased progress by duration, so any other curve would bend the timing
    // of all members.
    ease = Ease::Linear;
}

bool SequenceNode::Editable(const char* what) const {
    if (dead()) return false;
    if (started()) {
        Log::Warning(std::string("Sequence.") + what + " ignored: the sequence is already running");
        return false;
    }
    return true;
}

bool SequenceNode::Insert(float at, const std::shared_ptr<TweenNode>& member) {
    return Insert(at, member, false);
}

bool SequenceNode::Insert(float at, const std::shared_ptr<TweenNode>& member, bool extend) {
    if (!Editable("Insert")) return false;
    if (!member || member->dead() || member.get() == this) {
        Log::Warning("Sequence: a missing or finished tween can't be added");
        return false;
    }
    if (member->owner() || member->started()) {
        Log::Warning("Sequence: a tween that already runs or belongs to a sequence can't be added");
        return false;
    }
    // An endless member has an infinite FullDuration, which would make the sequence's duration
    // infinite too.
    if (member->LoopCount() < 0) {
        Log::Warning("Sequence: a member can't loop endlessly; it plays once");
        member->loops = 1;
    }
    at = at > 0 ? at : 0;
    member->SetOwner(this);
    // Play refuses an owned tween, so a pause left set here could not be lifted through the
    // member's handle.
    member->paused = false;
    entries_.push_back({at, member});
    lastStart_ = at;
    const float end = at + member->FullDuration();
    // In a 5 s sequence, a 2 s tween inserted at 1 leaves the duration at 5; appended, it starts
    // at 5 and makes it 7.
    duration = extend ? end : std::max(duration, end);
    return true;
}

bool SequenceNode::AppendInterval(float seconds) {
    if (!Editable("AppendInterval")) return false;
    // lastStart_ stays, so a Join after the gap still pairs with the member before it.
    if (seconds > 0) duration += seconds;
    return true;
}

bool SequenceNode::PrependInterval(float seconds) {
    if (!Editable("PrependInterval")) return false;
    if (seconds <= 0) return true;
    for (Entry& e : entries_)
        e.start += seconds;
    lastStart_ += seconds;
    duration += seconds;
    return true;
}

bool SequenceNode::AppendCallback(std::function<void()> callback) {
    if (!Editable("AppendCallback")) return false;
    auto node = std::make_shared<CallNode>(std::move(callback));
    node->SetOwner(this);
    // The duration does not grow, so a tween appended next starts at this same moment, after the
    // callback in the stable order.
    entries_.push_back({duration, std::move(node)});
    lastStart_ = duration;
    return true;
}

bool SequenceNode::Startup() {
    // Earlier members render first, so a later one on the same property reads its start from them.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.start < b.start; });
    return true;
}

void SequenceNode::Render(float k, int loop, float) {
    const float time = Mathf::Clamp01(k) * duration;
    if (!rendered_) {
        rendered_ = true;
        lastLoop_ = loop;
        // A value below any real time makes the next pass run forward, even after a rewind from a
        // later time.
        lastTime_ = -1.f;
    }
    if (loop != lastLoop_) {
        // Finish the loop that ended in its own direction, then start the new one.
        const bool wasForward = !(loopType == LoopType::Yoyo && (lastLoop_ & 1));
        RenderTo(wasForward ? duration : 0.f);
        if (dead()) return;
        // A yoyo goes on from where the loop ended. Other types rewind, last member first, so that
        // the earliest start value of a shared property is written last.
        if (loopType != LoopType::Yoyo) {
            for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
                if (!it->node->dead()) it->node->Rewind();
            lastTime_ = -1.f;
        }
        lastLoop_ = loop;
    }
    RenderTo(time);
}

void SequenceNode::RenderTo(float time) {
    const bool forward = time >= lastTime_;
    lastTime_ = time;
    if (forward) {
        for (size_t i = 0; i < entries_.size(); ++i) {
            TweenNode& m = *entries_[i].node;
            const float start = entries_[i].start;
            if (m.dead() || time < start) continue;
            const float span = m.FullDuration();
            const float target = std::min(time - start, span);
            // Resting members are skipped, so their OnUpdate doesn't fire again. The last test
            // lets a zero-length member complete again after a rewind, when position and target
            // are both 0.
            if (!m.started() || m.position() != target || (target >= span && !m.complete())) m.Goto(target);
            if (dead()) return;
        }
        return;
    }
    // Backwards runs in reverse order, so the earliest member has the last word on a shared
    // property.
    for (size_t i = entries_.size(); i-- > 0;) {
        TweenNode& m = *entries_[i].node;
        const float start = entries_[i].start;
        if (m.dead() || !m.started()) continue;
        if (time < start) {
            // Passed backwards entirely: show its start; it plays (and calls) again next time.
            if (m.position() > 0 || m.complete()) m.Rewind();
            continue;
        }
        const float target = std::min(time - start, m.FullDuration());
        if (m.position() != target) m.Goto(target);
        if (dead()) return;
    }
}

void SequenceNode::RewindValues() {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (!it->node->dead()) it->node->Rewind();
    rendered_ = false;
}

// Members end without their OnKill. The entries stay, because a member's callback can kill the
// sequence while RenderTo is still walking them.
void SequenceNode::OnDied() {
    for (Entry& e : entries_)
        e.node->Die(false);
}

void SequenceNode::ReleaseResources() {
    TweenNode::ReleaseResources();
    for (Entry& e : entries_)
        e.node->ReleaseResources();
    entries_.clear();
}

} // namespace Engine
