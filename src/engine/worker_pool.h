#pragma once
// A small pool of threads for fire-and-forget jobs that never touch game state (uploads). A job that throws is
// caught and logged; the pool carries on. The queue is bounded: a job queued while it is full pushes out the
// oldest waiting one. On exit the game gives the jobs a short time to finish (Close), then gives up the rest, so a
// server that hangs cannot hold the exit.
#include <atomic>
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
  static constexpr std::size_t kMaxQueued = 256;

  explicit WorkerPool(int threads = 2, std::size_t maxQueued = kMaxQueued);
  ~WorkerPool();  // drains, then stops the threads
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // The game's pool (two threads), started on first use.
  static WorkerPool& Instance();

  // Queues a job; when maxQueued jobs wait already, the oldest waiting one is dropped (logged).
  void Run(std::function<void()> job);
  // Waits at most `budget` in all: first for every job to finish; after half of it, the jobs still waiting are
  // dropped and closing() turns true, so that running jobs that watch it give up. Returns how many jobs were
  // dropped. closing() turns false again once nothing runs.
  std::size_t Close(std::chrono::milliseconds budget);
  // True while Close is giving up on the running jobs.
  const std::atomic<bool>& closing() const { return closing_; }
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
  std::size_t maxQueued_;
  std::atomic<bool> closing_{false};
  std::vector<std::thread> threads_;
};

}  // namespace engine
