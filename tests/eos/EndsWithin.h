// A call that must end: run on a thread of its own and waited for a bounded time. A call
// still running then cannot be stopped, so the test process ends at once and names it, in
// place of a test that hangs until the runner's timeout.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <string>
#include <thread>

inline void EndsWithin(std::chrono::milliseconds limit, const std::string& name, const std::function<void()>& call) {
    std::packaged_task<void()> task(call);
    std::future<void> ended = task.get_future();
    std::thread running(std::move(task));
    if (ended.wait_for(limit) == std::future_status::timeout) {
        std::fprintf(stderr, "%s: still running after %lld ms\n", name.c_str(), static_cast<long long>(limit.count()));
        std::fflush(stderr);
        std::_Exit(1);
    }
    running.join();
    ended.get();  // passes on what the call threw
}
