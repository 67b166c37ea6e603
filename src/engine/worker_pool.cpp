#include "engine/worker_pool.h"

#include <exception>

#include <openssl/crypto.h>

#include "engine/log.h"

namespace engine {

WorkerPool::WorkerPool(int threads) {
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
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(job));
  }
  wake_.notify_one();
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
      if (queue_.empty() && running_ == 0) idle_.notify_all();
    }
  }
}

}  // namespace engine
