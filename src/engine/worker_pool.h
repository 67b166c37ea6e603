#pragma once
// A small pool of threads for fire-and-forget jobs that never touch game state (uploads). A job that throws is
// caught and logged; the pool carries on. The game drains it on exit so that queued uploads still go out.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
 public:
  explicit WorkerPool(int threads = 2);
  ~WorkerPool();  // drains, then stops the threads
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // The game's pool (two threads), started on first use.
  static WorkerPool& Instance();

  void Run(std::function<void()> job);
  // Waits until every job queued so far (and any they queue) has finished. New jobs may still be run afterwards.
  void Drain();
  // Waits at most `timeout` for the pool to be idle; true when it is.
  bool WaitIdle(std::chrono::milliseconds timeout);
  // Jobs queued or running.
  std::size_t Busy() const;

 private:
  void Loop();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> queue_;
  std::size_t running_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace engine
