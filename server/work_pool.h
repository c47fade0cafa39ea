// A fixed set of threads taking jobs in the order they were given.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace cloud {

class WorkPool {
  public:
    // niceness above 0 lowers the threads' CPU priority (Linux keeps it per thread).
    explicit WorkPool(int threads, int niceness = 0);
    ~WorkPool();
    WorkPool(const WorkPool&) = delete;
    WorkPool& operator=(const WorkPool&) = delete;

    void push(std::function<void()> job);
    // Runs what is queued, then ends the threads; later pushes run on the caller's thread.
    void drain();

  private:
    void work();

    std::mutex lock_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    bool ending_ = false;
};

}  // namespace cloud
