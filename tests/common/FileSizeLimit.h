#pragma once
// For tests of writes that fail as on a full disk.

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace testing_common {

// Runs `write` while no write may reach past byte `bytes` of any file: such a write fails with
// EFBIG, or ends short, as on a full disk, where it would otherwise end the process with
// SIGXFSZ.
inline void WithFileSizeLimit(rlim_t bytes, const std::function<void()>& write) {
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limited{bytes, old.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    write();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
}

} // namespace testing_common
