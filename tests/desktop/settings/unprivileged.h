// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <exception>
#include <functional>
#include <thread>

// Runs work on a thread of its own that has given up every capability, so that file
// permission bits bind even when the tests run as root (root's CAP_DAC_OVERRIDE ignores
// them). On Linux capabilities belong to a thread: the raw capset call changes only the
// calling thread, which ends with the work, and the rest of the test process keeps its
// own. Returns false when the thread could not give them up; rethrows what work throws.
inline bool RunUnprivileged(const std::function<void()> &work)
{
    bool dropped = false;
    std::exception_ptr failure;
    std::thread worker([&] {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
        if (syscall(SYS_capset, &header, none) != 0)
            return;
        __user_cap_data_struct now[_LINUX_CAPABILITY_U32S_3] = {};
        if (syscall(SYS_capget, &header, now) != 0)
            return;
        for (const __user_cap_data_struct &word : now) {
            if (word.effective != 0 || word.permitted != 0)
                return;
        }
        dropped = true;
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    });
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
    return dropped;
}
