#include "engine/worker_pool.h"

#include <exception>

#include <openssl/crypto.h>

#include "engine/log.h"

namespace engine {

WorkerPool::WorkerPool(int threads, std::size_t maxQueued) : maxQueued_(maxQueued < 1 ? 1 : maxQueued) {
  if (threads < 1) threads = 1;
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Loop(); });
}

WorkerPool::~WorkerPool() {
  Drain();
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

WorkerPool& WorkerPool::Instance() {
  // Destroyed at exit after draining; the log and settings it may use are never destroyed.
  static WorkerPool pool(2);
  return pool;
}

void WorkerPool::Run(std::function<void()> job) {
  if (!job) return;
  std::function<void()> dropped;
  {
    std::lock_guard lock(mutex_);
    if (queue_.size() >= maxQueued_) {
      dropped = std::move(queue_.front());
      queue_.pop_front();
    }
    queue_.push_back(std::move(job));
  }
  wake_.notify_one();
  // Released and logged outside the lock: what the job captured may be large.
  if (dropped) {
    dropped = nullptr;
    LogDebug("the background queue is full (", maxQueued_, " jobs): the oldest waiting one was dropped");
  }
}

std::size_t WorkerPool::Close(std::chrono::milliseconds budget) {
  const auto deadline = std::chrono::steady_clock::now() + budget;
  if (WaitIdle(budget / 2)) return 0;
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(queue_);
    closing_ = running_ > 0;
    if (running_ == 0) idle_.notify_all();
  }
  const std::size_t count = dropped.size();
  dropped.clear();
  std::unique_lock lock(mutex_);
  idle_.wait_until(lock, deadline, [this] { return queue_.empty() && running_ == 0; });
  return count;
}

void WorkerPool::Drain() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
}

bool WorkerPool::WaitIdle(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return idle_.wait_for(lock, timeout, [this] { return queue_.empty() && running_ == 0; });
}

std::size_t WorkerPool::Busy() const {
  std::lock_guard lock(mutex_);
  return queue_.size() + running_;
}

void WorkerPool::Loop() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping with nothing left
      job = std::move(queue_.front());
      queue_.pop_front();
      ++running_;
    }
    try {
      job();
    } catch (const std::exception& e) {
      LogError("background job failed: ", e.what());
    } catch (...) {
      LogError("background job failed with an unknown error");
    }
    job = nullptr;  // release what the job captured before counting it done
    // Uploads use OpenSSL, which keeps per-thread state. OpenSSL's own exit handler runs before this pool's
    // threads end, so that state would outlive its cleanup; free it after every job instead (it is rebuilt
    // lazily by the next job that needs it).
    OPENSSL_thread_stop();
    {
      std::lock_guard lock(mutex_);
      --running_;
      if (running_ == 0) closing_ = false;
      if (queue_.empty() && running_ == 0) idle_.notify_all();
    }
  }
}

}  // namespace engine
