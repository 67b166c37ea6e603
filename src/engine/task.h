#pragma once
// Coroutine tasks that run on the main thread, driven by the frame loop:
//   Task Blink() { co_await Delay(0.5f); ...; co_await NextFrame(); ...; co_await OtherTask(); }
// A task does nothing until it is started (Component::StartCoroutine, or awaited by another task). A started task
// resumes only from World::Tick, so game state is never touched from another thread.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct Task {
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    // What the innermost suspended frame waits for.
    double wakeAt = -1;                 // frame time to resume at, or -1
    bool nextFrame = false;             // resume on the next tick
    std::function<bool()> until;        // resume when it returns true
    std::coroutine_handle<> continuation;  // the task awaiting this one
    promise_type* root = this;          // the outermost task; it tracks the innermost waiting frame
    Handle leaf;                        // set on the root: the frame to resume

    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept {
        auto& p = h.promise();
        if (p.continuation) {
          // Hand the root back to the awaiting frame.
          p.root->leaf = Handle::from_address(p.continuation.address());
          return p.continuation;
        }
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  Task() = default;
  explicit Task(Handle h) : h_(h) {}
  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  ~Task() {
    if (h_) h_.destroy();
  }

  bool done() const { return !h_ || h_.done(); }
  Handle release() { return std::exchange(h_, {}); }

  // Awaiting a task runs it as a child of the awaiting one.
  bool await_ready() const noexcept { return done(); }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
    auto& pp = parent.promise();
    auto& cp = h_.promise();
    cp.continuation = parent;
    cp.root = pp.root;
    pp.root->leaf = h_;
    return h_;
  }
  void await_resume() noexcept {}

 private:
  Handle h_;
};

// Frame time as seen by tasks; implemented by the world.
double TaskClockNow();

struct Delay {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept {
    auto& p = h.promise();
    p.root->leaf = h;
    p.wakeAt = TaskClockNow() + seconds;
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept {
    auto& p = h.promise();
    p.root->leaf = h;
    p.nextFrame = true;
  }
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Task::Handle h) {
    auto& p = h.promise();
    p.root->leaf = h;
    p.until = condition;
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
