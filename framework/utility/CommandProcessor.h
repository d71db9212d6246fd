/*
 * Queues commands as they are executed and undoes them from the front of the queue.
 */
#pragma once

#include <cstddef>
#include <deque>
#include <memory>

namespace Tavrin {

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute() = 0;
    virtual void Undo() = 0;
};

// Runs commands and undoes the oldest first.
class CommandProcessor {
public:
    explicit CommandProcessor(std::size_t capacity = 0) { (void)capacity; }

    void Process(std::shared_ptr<ICommand> command) {
        if (!command) return;
        // Queued before it runs, so a command that processes another from inside Execute still
        // stands ahead of it.
        commands.push_back(command);
        command->Execute();
    }
    void Undo() {
        if (commands.empty()) return;
        std::shared_ptr<ICommand> oldest = std::move(commands.front());
        // Removed before its Undo runs, so a nested Undo reaches the next command.
        commands.pop_front();
        oldest->Undo();
    }

    std::deque<std::shared_ptr<ICommand>> commands;
};

} // namespace Tavrin
