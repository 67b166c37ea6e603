#include "engine/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>

#include "engine/log.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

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

TEST(WorkerPool, TheGamesPoolIsOneInstance) {
  EXPECT_EQ(&WorkerPool::Instance(), &WorkerPool::Instance());
  std::atomic<bool> ran{false};
  WorkerPool::Instance().Run([&] { ran = true; });
  WorkerPool::Instance().Drain();
  EXPECT_TRUE(ran.load());
}

}  // namespace
}  // namespace engine
