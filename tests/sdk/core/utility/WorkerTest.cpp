/*
 * Checks how the worker orders, merges, refuses and aborts tasks, using a task type that writes
 * its name to a journal when it executes or aborts. Drain plays the part of the work being done:
 * it marks the current task successful and steps a frame until the worker is idle. The tasks hold
 * a plain pointer to the fixture's journal, which therefore has to outlive them; the workers are
 * locals of the tests for that reason.
 */
#include "sdk/core/utility/Worker.h"

#include "tests/sdk/core/CoreFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using Velmora::Worker::Task;

// A task that finishes the frame after it started, naming itself in the journal. "x" and "-x"
// cancel each other; tasks of one name are the same.
class NamedTask : public Task {
public:
    NamedTask(std::string name, std::vector<std::string>* journal, bool valid = true)
        : name(std::move(name)), journal_(journal), valid_(valid) {}
    void Execute() override {
        Task::Execute();
        journal_->push_back(name);
    }
    void Abort() override {
        Task::Abort();
        journal_->push_back("aborted " + name);
    }
    bool IsValidTask() const override { return valid_; }
    bool WouldCancel(const Task& other) const override {
        // The unchecked casts hold because these workers are given no other kind of task.
        const auto& o = static_cast<const NamedTask&>(other);
        // Either task may be the one with the minus sign, so both directions are compared.
        return o.name == "-" + name || name == "-" + o.name;
    }
    bool IsTheSameAs(const Task& other) const override { return static_cast<const NamedTask&>(other).name == name; }
    std::string name;

private:
    std::vector<std::string>* journal_;
    bool valid_;
};

class WorkerTest : public CoreTests::CoreFixture {
protected:
    // Runs frames, finishing whatever task is running each frame, until the worker is idle.
    void Drain(Velmora::Worker::Worker<NamedTask>& worker) {
        // The queue is checked too, since the worker may have nothing running while tasks still
        // wait. After 50 rounds the loop gives up, and a stuck task then shows as a journal
        // mismatch.
        for (int i = 0; i < 50 && (worker.IsRunning() || worker.Tasks().Count() > 0); ++i) {
            if (auto current = worker.CurrentTask()) current->Success();
            world.StepFrames(1);
        }
    }
    std::shared_ptr<NamedTask> Make(std::string name, bool valid = true) {
        return std::make_shared<NamedTask>(std::move(name), &journal, valid);
    }
    std::vector<std::string> journal;
};

TEST_F(WorkerTest, QueuedTasksCollapseAndCancelBeforeTheyRun) {
    Start("");
    struct Case {
        std::string name;
        std::vector<std::string> tasks;
        std::vector<std::string> ran;
    };
    // In the first case the second A matches the one already queued, so the B between them is
    // dropped as well and A runs once. In the second, x and -x remove each other and only y is
    // left.
    const Case cases[] = {
        {"A, B, A collapses to A", {"A", "B", "A"}, {"A"}},
        {"a cancelling pair", {"x", "-x", "y"}, {"y"}},
        {"plain order", {"a", "b"}, {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        Velmora::Worker::Worker<NamedTask> worker;
        worker.Lock(); // queue everything before the first task starts
        // Registration succeeds even for a task that merges with or cancels a queued one; false is
        // kept for refusals.
        for (const std::string& name : c.tasks)
            EXPECT_TRUE(worker.RegisterTask(Make(name)));
        world.StepFrames(2);
        EXPECT_TRUE(journal.empty());
        worker.Unlock();
        Drain(worker);
        EXPECT_EQ(journal, c.ran);
    }
}

TEST_F(WorkerTest, DuplicatesAreRefusedAndInvalidTasksAborted) {
    Start("");
    Velmora::Worker::Worker<NamedTask> worker;
    auto first = Make("first");
    EXPECT_TRUE(worker.RegisterTask(first));
    EXPECT_EQ(journal, std::vector<std::string>{"first"}); // started at once
    // The same as the running task with nothing queued: refused silently.
    EXPECT_FALSE(worker.RegisterTask(Make("first")));
    auto queued = Make("second");
    EXPECT_TRUE(worker.RegisterTask(queued));
    // This is the very object already in the queue, not just one of the same name, and the refusal
    // is logged.
    EXPECT_FALSE(worker.RegisterTask(queued));
    EXPECT_TRUE(log.Contains("Task already registered!"));
    // Validity does not matter at registration. When its turn comes the task is aborted without
    // being executed, so the journal gets "aborted broken" and no plain "broken".
    EXPECT_TRUE(worker.RegisterTask(Make("broken", false)));
    Drain(worker);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "aborted broken"}));
    EXPECT_EQ(worker.CurrentTask(), nullptr);
}

TEST_F(WorkerTest, WithoutALoopHostTasksWait) {
    Velmora::Worker::Worker<NamedTask> worker;
    // Has to be written before the first registration, so that the core does not start by itself
    // and give the worker a host.
    root.Write("content/resources/Core/config.json", R"({"servicesFacade": {"initializeCoreAutomatically": false}})");
    EXPECT_TRUE(worker.RegisterTask(Make("later")));
    EXPECT_TRUE(log.Contains("Worker has no engine-loop host to run its tasks on; they stay queued."));
    EXPECT_EQ(worker.Tasks().Count(), 1u);
    Start("");
    worker.TryRunTasks();
    Drain(worker);
    EXPECT_EQ(journal, std::vector<std::string>{"later"});
}

} // namespace
