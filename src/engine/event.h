#pragma once
// A multicast event: listeners run in the order they were added. Listeners may be added or removed while the
// event is being raised; a listener added during a raise runs from the next raise on.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using Handle = std::uint64_t;

  Handle AddListener(Listener fn) {
    listeners_.push_back({++lastHandle_, std::move(fn)});
    return lastHandle_;
  }
  void RemoveListener(Handle h) {
    for (auto& l : listeners_)
      if (l.handle == h) l.fn = nullptr;
    Compact();
  }
  void RemoveAllListeners() {
    for (auto& l : listeners_) l.fn = nullptr;
    Compact();
  }
  std::size_t ListenerCount() const {
    std::size_t n = 0;
    for (auto& l : listeners_) n += l.fn ? 1 : 0;
    return n;
  }
  void Invoke(Args... args) {
    ++raising_;
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
      // Copy: the listener may remove itself (or everything) while it runs.
      Listener fn = listeners_[i].fn;
      if (fn) fn(args...);
    }
    --raising_;
    Compact();
  }

 private:
  struct Entry {
    Handle handle;
    Listener fn;
  };
  void Compact() {
    if (raising_ > 0) return;
    std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
  }
  std::vector<Entry> listeners_;
  Handle lastHandle_ = 0;
  int raising_ = 0;
};

}  // namespace engine
