// Kindprozess ohne Rootrechte für Tests zu Dateirechten.
#include "support/OhneRoot.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kelvano::test {

int OhneRoot(const std::function<int()>& f) {
    // Without root, f runs in this process and its value comes back unmasked. Only the child path
    // cuts it to 0 … 255.
    if (::geteuid() != 0) return f();
    const pid_t kind = ::fork();
    if (kind < 0) return -1;
    if (kind == 0) {
        constexpr uid_t Niemand = 65534;
        // Drops groups and the gid before the uid, since after setuid they could no longer be
        // changed. Exit code 255 means the switch failed, and the parent turns it into -1.
        if (::setgroups(0, nullptr) != 0 || ::setgid(Niemand) != 0 || ::setuid(Niemand) != 0)
            ::_exit(255);
        ::_exit(f() & 0xFF);
    }
    int status = 0;
    if (::waitpid(kind, &status, 0) != kind || !WIFEXITED(status) || WEXITSTATUS(status) == 255)
        return -1;
    return WEXITSTATUS(status);
}

}  // namespace kelvano::test
