#pragma once

#include "engine/core/Routine.h"
#include "engine/events/Event.h"

#include <memory>

namespace Engine {

// A background operation of the engine (a scene load, an archive load): progress from 0 to 1, done
// once, then `completed` is raised. Producers advance it; everyone else only reads.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    Event<AsyncOperation&> completed;

    // Producer side. Progress only grows and stays below 1 until Complete.
    void SetProgress(float progress) {
        if (!done_ && progress > progress_ && progress < 1.f) progress_ = progress;
    }
    void Complete() {
        if (done_) return;
        progress_ = 1.f;
        done_ = true;
        completed.Raise(*this);
    }

private:
    float progress_ = 0.f;
    bool done_ = false;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

// A wait object that the routine scheduler asks every frame whether to keep waiting.
class CustomYieldInstruction {
public:
    virtual ~CustomYieldInstruction() = default;
    virtual bool keepWaiting() = 0;
};

// co_await Wait(instruction): resumes on the first frame whose check says to stop waiting.
inline WaitAwaiter Wait(std::shared_ptr<CustomYieldInstruction> instruction) {
    return WaitWhile([instruction = std::move(instruction)] { return instruction && instruction->keepWaiting(); });
}
inline WaitAwaiter Wait(AsyncOperationPtr operation) {
    return WaitWhile([operation = std::move(operation)] { return operation && !operation->isDone(); });
}

} // namespace Engine
