/*
 * Runs jobs on real threads and checks what becomes of queued ones when the pool is drained,
 * overfilled, closed or destroyed. Jobs report through atomics or a locked vector, and totals are
 * read once the pool has gone idle or been destroyed. Where a test needs a busy worker, it holds
 * the worker on a gate or a loop until the queue is as wanted.
 */
#include "engine/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>
#include <stdexcept>

#include "engine/log.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// Polls for at least 30 seconds before giving up. The last call counts a condition that came true
// during the final sleep.
bool WaitUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 30000 && !done(); ++i) std::this_thread::sleep_for(1ms);
  return done();
}

TEST(WorkerPool, DrainWaitsForEveryQueuedJob) {
  WorkerPool pool(3);
  std::atomic<int> done{0};
  for (int i = 0; i < 100; ++i) pool.Run([&] { ++done; });
  pool.Drain();
  EXPECT_EQ(done.load(), 100);
  EXPECT_EQ(pool.Busy(), 0u);
}

TEST(WorkerPool, JobsQueuedByJobsAreDrainedToo) {
  WorkerPool pool(1);
  std::atomic<int> done{0};
  // The only worker is busy with this job, so Run must queue the inner one and return; waiting for
  // it here would never end.
  pool.Run([&] {
    pool.Run([&] { ++done; });
    ++done;
  });
  pool.Drain();
  EXPECT_EQ(done.load(), 2);
}

TEST(WorkerPool, AFailingJobIsLoggedAndThePoolCarriesOn) {
  LogCapture log;
  WorkerPool pool(1);
  std::atomic<int> done{0};
  pool.Run([] { throw std::runtime_error("upload refused"); });
  // An int carries no message, so this failure is logged as an unknown error.
  pool.Run([] { throw 42; });
  pool.Run([&] { ++done; });
  pool.Drain();
  EXPECT_EQ(done.load(), 1);
  EXPECT_TRUE(log.HasError("upload refused"));
  EXPECT_TRUE(log.HasError("unknown error"));
}

TEST(WorkerPool, WaitIdleReportsARunningJob) {
  WorkerPool pool(1);
  std::promise<void> release;
  auto gate = release.get_future().share();
  pool.Run([gate] { gate.wait(); });
  EXPECT_FALSE(pool.WaitIdle(20ms));  // the job cannot finish before the gate opens
  EXPECT_EQ(pool.Busy(), 1u);
  release.set_value();
  EXPECT_TRUE(pool.WaitIdle(30s));
}

TEST(WorkerPool, DestructionFinishesQueuedJobs) {
  // Declared outside the block so that it outlives the pool, whose destructor still runs jobs that
  // write to it.
  std::atomic<int> done{0};
  {
    WorkerPool pool(2);
    for (int i = 0; i < 20; ++i) pool.Run([&] {
        std::this_thread::sleep_for(1ms);
        ++done;
      });
  }
  EXPECT_EQ(done.load(), 20);
}

TEST(WorkerPool, AFullQueuePushesOutItsOldestWaitingJob) {
  LogCapture log;
  WorkerPool pool(1, 3);
  std::promise<void> release;
  auto gate = release.get_future().share();
  std::vector<int> ran;
  std::mutex m;
  std::atomic<bool> started{false};
  pool.Run([gate, &started] {
    started = true;
    gate.wait();
  });
  ASSERT_TRUE(WaitUntil([&] { return started.load(); }));  // the blocker runs; nothing waits yet
  // Jobs 1 to 3 fill the queue, 4 pushes out 1 and 5 pushes out 2. The single worker then runs 3,
  // 4 and 5 in order.
  for (int i = 1; i <= 5; ++i) pool.Run([&, i] {
      std::lock_guard lock(m);
      ran.push_back(i);
    });
  EXPECT_EQ(pool.Busy(), 4u);  // the running one and the three newest
  release.set_value();
  pool.Drain();
  EXPECT_EQ(ran, (std::vector<int>{3, 4, 5}));
  EXPECT_TRUE(log.HasDebug("the oldest waiting one was dropped"));
}

TEST(WorkerPool, CloseGivesUpWaitingJobsAndStopsRunningOnesThatWatch) {
  WorkerPool pool(1);
  std::atomic<int> waitingRan{0};
  std::atomic<bool> sawClosing{false};
  pool.Run([&] {
    while (!pool.closing()) std::this_thread::sleep_for(1ms);  // a transfer that only ends when told
    sawClosing = true;
  });
  for (int i = 0; i < 4; ++i) pool.Run([&] { ++waitingRan; });
  // The four waiting jobs are dropped and counted; the running one is not in the count and ends by
  // seeing closing() turn true.
  EXPECT_EQ(pool.Close(200ms), 4u);
  EXPECT_TRUE(pool.WaitIdle(30s));
  EXPECT_TRUE(sawClosing.load());
  EXPECT_EQ(waitingRan.load(), 0);
  // Closed and idle, the pool runs new jobs as before.
  EXPECT_TRUE(WaitUntil([&] { return !pool.closing(); }));
  pool.Run([&] { ++waitingRan; });
  pool.Drain();
  EXPECT_EQ(waitingRan.load(), 1);
  EXPECT_EQ(pool.Close(200ms), 0u);
}

TEST(WorkerPool, TheGamesPoolIsOneInstance) {
  EXPECT_EQ(&WorkerPool::Instance(), &WorkerPool::Instance());
  std::atomic<bool> ran{false};
  WorkerPool::Instance().Run([&] { ran = true; });
  WorkerPool::Instance().Drain();
  EXPECT_TRUE(ran.load());
}

}  // namespace
}  // namespace engine
