/*
 * Worker threads sleep on one condition variable and take jobs from the front of a deque that,
 * with the ending flag, is guarded by one mutex. Draining raises the flag and wakes them all, and
 * a worker leaves when it finds the flag up and the deque empty.
 */
#include "server/work_pool.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace cloud {

WorkPool::WorkPool(int threads, int niceness) {
    const int n = threads > 0 ? threads : 1;
    threads_.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        threads_.emplace_back([this, niceness] {
            if (niceness > 0)
                setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)),
                            getpriority(PRIO_PROCESS, 0) + niceness);
            work();
        });
}

WorkPool::~WorkPool() {
    drain();
}

void WorkPool::push(std::function<void()> job) {
    {
        std::lock_guard guard(lock_);
        if (!ending_) {
            jobs_.push_back(std::move(job));
            ready_.notify_one();
            return;
        }
    }
    // Runs outside the lock, so a job that itself pushes cannot deadlock on lock_.
    job();
}

void WorkPool::drain() {
    {
        std::lock_guard guard(lock_);
        ending_ = true;
    }
    ready_.notify_all();
    for (auto& t : threads_)
        if (t.joinable()) t.join();
}

void WorkPool::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock guard(lock_);
            ready_.wait(guard, [this] { return ending_ || !jobs_.empty(); });
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}

}  // namespace cloud
