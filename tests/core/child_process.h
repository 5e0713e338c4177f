#pragma once

// Runs a piece of a test in a child process, so that what it changes (limits,
// its user) stays there. POSIX only.

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace elnuv::test {

// The user "nobody", which root becomes to see what a plain user may do.
inline constexpr uid_t kNobody = 65534;

// The child's answer: true when `task` returned true.
template <typename Task> bool inChild(Task task) {
    const pid_t pid = fork();
    if (pid == 0)
        _exit(task() ? 1 : 0);
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1)
        << "child ended by signal " << WTERMSIG(status) << " or status " << WEXITSTATUS(status);
    return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

// As inChild, but without root's rights: root, to whom access() allows every
// write, becomes nobody; anyone else stays who they are.
template <typename Task> bool inChildWithoutRoot(Task task) {
    return inChild([&] {
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 ||
             setresuid(kNobody, kNobody, kNobody) != 0))
            _exit(2);
        return task();
    });
}

} // namespace elnuv::test
