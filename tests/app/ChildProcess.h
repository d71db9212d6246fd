#pragma once

#include <functional>
#include <optional>
#include <sys/wait.h>
#include <type_traits>
#include <unistd.h>

namespace AppTests {

// Runs `body` in a forked child, as a process of its own (a run is the whole life of a program: one
// type registry, one service core), and hands its result back through a pipe. Empty when the child
// wrote nothing back (it died first); its wait status in `status`.
template <class T> std::optional<T> InChild(const std::function<T()>& body, int* status = nullptr) {
    static_assert(std::is_trivially_copyable_v<T>, "the result crosses a pipe");
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const T result = body();
        const ssize_t written = write(fds[1], &result, sizeof result);
        _exit(written == static_cast<ssize_t>(sizeof result) ? 0 : 1);
    }
    close(fds[1]);
    T result{};
    const ssize_t got = read(fds[0], &result, sizeof result);
    close(fds[0]);
    int s = 0;
    waitpid(child, &s, 0);
    if (status) *status = s;
    if (got != static_cast<ssize_t>(sizeof result)) return std::nullopt;
    return result;
}

} // namespace AppTests
