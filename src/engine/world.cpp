#include "engine/world.h"

#include <algorithm>
#include <cstdio>

#include "engine/log.h"

namespace engine {

namespace {

// isActiveAndEnabled, and with `orDoomed` also none of the objects up to the root waiting for destruction (whether
// a component updates this frame), in one climb the compiler can see.
bool Runs(const Component* c, bool orDoomed) {
  if (!c->enabled()) return false;
  for (const GameObject* g = c->gameObject(); g; g = g->parent())
    if (!g->activeSelf() || (orDoomed && g->pendingDestroy())) return false;
  return true;
}

// Whether a component's own class replaces Update or Start: one that replaces neither needs no place in the frame's
// update list, and one that replaces only Start needs it until it has started. Most components of a big screen
// (images, texts, masks) replace neither, and a frame that visits them all costs what the account is large.
// GCC tells the function a virtual call would reach; elsewhere every component counts as replacing both.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
bool ReplacesUpdate(Component* c) {
  using Fn = void (*)(Component*, float);
  return reinterpret_cast<Fn>(c->*(&Component::Update)) != reinterpret_cast<Fn>(&Component::Update);
}
bool ReplacesStart(Component* c) {
  using Fn = void (*)(Component*);
  return reinterpret_cast<Fn>(c->*(&Component::Start)) != reinterpret_cast<Fn>(&Component::Start);
}
#pragma GCC diagnostic pop
#else
bool ReplacesUpdate(Component*) { return true; }
bool ReplacesStart(Component*) { return true; }
#endif

// Visits a subtree, parents before children, skipping nothing; fn may not change the tree.
template <class F>
void Walk(GameObject* obj, const F& fn) {
  fn(obj);
  for (auto& c : obj->children()) Walk(c.get(), fn);
}

}  // namespace

double TaskClockNow() { return World::Get().time(); }

World::~World() = default;

void World::Reset() {
  World& w = Get();
  w.resetting.Invoke();
  w.tearingDown_ = true;
  while (!w.roots_.empty()) w.DestroyNow(w.roots_.back().get());
  w.tearingDown_ = false;
  for (auto& t : w.tasks_)
    if (t.root) t.root.destroy();
  w.tasks_.clear();
  w.invokes_.clear();
  w.pending_.clear();
  w.destroyQueue_.clear();
  w.componentDestroyQueue_.clear();
  w.activeScene_.clear();
  w.pendingScene_.clear();
  w.sceneLoaded.RemoveAllListeners();
  w.activeSceneChanged.RemoveAllListeners();
  w.time_ = 0;
  w.deltaTime_ = 0;
  w.frameCount_ = 0;
  w.busy_ = 0;
  w.TreeChanged();
}

// ---- frame loop ----

void World::Tick(float dt) {
  ++busy_;
  time_ += dt;
  deltaTime_ = dt;
  ++frameCount_;
  FlushLifecycle();

  // Start runs once, before the first Update, for everything live at the start of the frame; what those calls
  // build or wake waits for the next frame.
  if (updateListVersion_ != treeVersion_ && listUsers_ == 0) RebuildUpdateList();
  const std::size_t n = updateList_.size();
  std::vector<std::uint8_t> live(n);
  for (std::size_t i = 0; i < n; ++i)
    if (Component* c = updateList_[i]) live[i] = c->awoken_ && !c->owner_->pendingDestroy_;
  ++listUsers_;
  bool dropped = false;
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = live[i] ? updateList_[i] : nullptr;
    if (c && !c->started_ && Runs(c, false)) {
      c->started_ = true;
      c->Start();
      // Started, it is visited again only to update.
      if (updateList_[i] == c && !ReplacesUpdate(c)) {
        updateList_[i] = nullptr;
        c->updateSlot_ = -1;
        dropped = true;
      }
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = live[i] ? updateList_[i] : nullptr;
    if (c && c->started_ && Runs(c, true)) c->Update(dt);
  }
  --listUsers_;
  if (dropped && listUsers_ == 0) CompactUpdateList();
  RunInvokes();
  RunTasks();
  std::vector<Ticker> tickers;
  for (auto& [id, t] : tickers_) tickers.push_back(t);
  for (auto& t : tickers) t(dt);
  FlushLifecycle();
  --busy_;
  if (busy_ == 0) EndOfFrame();
}

void World::Advance(double seconds, float step) {
  const double end = time_ + seconds;
  // Guard against drift: the last step lands exactly on the end time.
  while (time_ < end - 1e-9) {
    const double left = end - time_;
    Tick(static_cast<float>(left < step ? left : step));
    if (left < step) time_ = end;
  }
}

int World::AddTicker(Ticker t) {
  tickers_[++lastTicker_] = std::move(t);
  return lastTicker_;
}
void World::RemoveTicker(int id) { tickers_.erase(id); }

void World::RunInvokes() {
  const long long lastSeq = invokeSeq_;
  for (;;) {
    // The earliest due call first; calls added while these run wait for the next frame.
    auto best = invokes_.end();
    for (auto it = invokes_.begin(); it != invokes_.end(); ++it) {
      if (it->seq > lastSeq || it->at > time_ + 1e-9) continue;
      if (best == invokes_.end() || it->at < best->at || (it->at == best->at && it->seq < best->seq)) best = it;
    }
    if (best == invokes_.end()) break;
    Invocation call = std::move(*best);
    invokes_.erase(best);
    if (!call.life.expired() && call.fn) call.fn();
  }
}

void World::AddInvoke(Component* owner, std::string name, std::function<void()> fn, double at) {
  owner->scheduled_ = true;
  invokes_.push_back({owner, owner->LifeToken(), std::move(name), std::move(fn), at, ++invokeSeq_});
}

void World::CancelInvokes(const Component* owner, std::string_view name, bool all) {
  std::erase_if(invokes_, [&](const Invocation& i) { return i.owner == owner && (all || i.name == name); });
}

bool World::HasInvoke(const Component* owner, std::string_view name, bool any) const {
  for (auto& i : invokes_)
    if (i.owner == owner && !i.life.expired() && (any || i.name == name)) return true;
  return false;
}

void World::AddTask(Component* owner, Task task) {
  if (task.done()) return;
  owner->scheduled_ = true;
  Task::Handle h = task.release();
  h.promise().root = &h.promise();
  h.promise().leaf = h;
  tasks_.push_back({owner, owner->LifeToken(), h, true});
  // Runs at once up to its first wait, like a call.
  ++busy_;
  h.resume();
  --busy_;
  if (h.done()) {
    std::erase_if(tasks_, [&](const Running& r) { return r.root == h; });
    h.destroy();
  }
  if (busy_ == 0) EndOfFrame();
}

void World::StopTasks(const Component* owner) {
  std::vector<Task::Handle> stop;
  std::erase_if(tasks_, [&](const Running& r) {
    if (r.owner != owner) return false;
    stop.push_back(r.root);
    return true;
  });
  for (auto h : stop) h.destroy();
}

void World::RunTasks() {
  std::vector<Task::Handle> roots;
  for (auto& t : tasks_) roots.push_back(t.root);
  for (auto h : roots) {
    auto it = std::find_if(tasks_.begin(), tasks_.end(), [&](const Running& r) { return r.root == h; });
    if (it == tasks_.end()) continue;
    if (it->life.expired()) {
      tasks_.erase(it);
      h.destroy();
      continue;
    }
    auto& leaf = h.promise().leaf.promise();
    bool ready = false;
    if (leaf.nextFrame) {
      ready = true;
    } else if (leaf.wakeAt >= 0) {
      ready = time_ + 1e-9 >= leaf.wakeAt;
    } else if (leaf.until) {
      ready = leaf.until();
    }
    if (!ready) continue;
    leaf.nextFrame = false;
    leaf.wakeAt = -1;
    leaf.until = nullptr;
    h.promise().leaf.resume();
    if (h.done()) {
      auto again = std::find_if(tasks_.begin(), tasks_.end(), [&](const Running& r) { return r.root == h; });
      if (again != tasks_.end()) {
        tasks_.erase(again);
        h.destroy();
      }
    }
  }
}

void World::RebuildUpdateList() {
  for (Component* c : updateList_)
    if (c) c->updateSlot_ = -1;
  updateList_.clear();
  for (auto& r : roots_)
    Walk(r.get(), [&](GameObject* g) {
      for (auto& c : g->components_) {
        if (!ReplacesUpdate(c.get()) && (c->started_ || !ReplacesStart(c.get()))) continue;
        c->updateSlot_ = static_cast<int>(updateList_.size());
        updateList_.push_back(c.get());
      }
    });
  updateListVersion_ = treeVersion_;
}

void World::CompactUpdateList() {
  std::erase(updateList_, nullptr);
  for (std::size_t i = 0; i < updateList_.size(); ++i) updateList_[i]->updateSlot_ = static_cast<int>(i);
}

void World::ComponentGone(Component* c) {
  auto forget = [c](std::vector<Component*>& list, int slot) {
    if (slot >= 0 && static_cast<std::size_t>(slot) < list.size() && list[slot] == c) list[slot] = nullptr;
  };
  forget(updateList_, c->updateSlot_);
  c->updateSlot_ = -1;
  if (c->lifeList_ == 1) forget(pending_, c->lifeSlot_);
  else if (c->lifeList_ >= 2 && c->lifeList_ - 2u < batchDepth_) forget(batches_[c->lifeList_ - 2], c->lifeSlot_);
  c->lifeList_ = 0;
}

// ---- lifecycle ----

void World::MarkPending(Component* c) {
  c->lifeList_ = 1;
  c->lifeSlot_ = static_cast<int>(pending_.size());
  pending_.push_back(c);
}

void World::FlushLifecycle() {
  // Awake may build more objects; keep going until nothing new is waiting. Components of inactive objects leave
  // the list: activating their object wakes them (NotifyActiveChanged walks the subtree), so a flush costs what
  // was made since the last one, not every hidden part built before. Awake may also build and wake objects
  // itself (a nested flush takes the next batch) or destroy what is waiting (its place turns null).
  while (!pending_.empty()) {
    const std::size_t depth = batchDepth_++;
    if (batches_.size() <= depth) batches_.emplace_back();
    std::vector<Component*>& batch = batches_[depth];  // only until Awake runs: a nested flush may move it
    batch.clear();
    const auto list = static_cast<std::uint16_t>(depth + 2);
    // Nothing runs while sorting, so siblings share their parent's answer.
    const GameObject* lastParent = nullptr;
    bool parentLive = false;
    for (Component* c : pending_) {
      if (!c) continue;
      if (c->awoken_) {
        c->lifeList_ = 0;
        continue;
      }
      const GameObject* g = c->owner_;
      if (g->parent_ != lastParent || !lastParent) {
        lastParent = g->parent_;
        parentLive = !lastParent || lastParent->activeInHierarchy();
      }
      if (g->active_ && parentLive && !g->pendingDestroy_) {
        c->lifeList_ = list;
        c->lifeSlot_ = static_cast<int>(batch.size());
        batch.push_back(c);
      } else {
        c->lifeList_ = 0;  // dormant until activated, or gone with its object
      }
    }
    pending_.clear();
    if (batch.empty()) {
      --batchDepth_;
      break;
    }
    for (std::size_t i = 0; i < batches_[depth].size(); ++i)
      if (Component* c = batches_[depth][i]; c && !c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
    for (std::size_t i = 0; i < batches_[depth].size(); ++i)
      if (Component* c = batches_[depth][i];
          c && c->enabled_ && !c->enableNotified_ && c->owner_->activeInHierarchy()) {
        c->enableNotified_ = true;
        c->OnEnable();
      }
    for (Component* c : batches_[depth])
      if (c) c->lifeList_ = 0;
    batches_[depth].clear();
    --batchDepth_;
  }
}

void World::NotifyActiveChanged(GameObject* obj) {
  if (obj->activeInHierarchy()) {
    std::vector<Ref<Component>> comps;
    Walk(obj, [&](GameObject* g) {
      if (!g->activeInHierarchy()) return;
      for (auto& c : g->components_) comps.emplace_back(c.get());
    });
    for (auto& r : comps)
      if (Component* c = r.get(); c && !c->awoken_ && c->owner_->activeInHierarchy()) {
        c->awoken_ = true;
        c->Awake();
      }
    for (auto& r : comps)
      if (Component* c = r.get(); c && c->enabled_ && !c->enableNotified_ && c->owner_->activeInHierarchy()) {
        c->enableNotified_ = true;
        c->OnEnable();
      }
  } else {
    std::vector<Ref<Component>> comps;
    Walk(obj, [&](GameObject* g) {
      for (auto& c : g->components_) comps.emplace_back(c.get());
    });
    for (auto& r : comps)
      if (Component* c = r.get(); c && c->enableNotified_) {
        c->enableNotified_ = false;
        StopTasks(c);  // a deactivated object's coroutines end
        c->OnDisable();
      }
  }
}

// ---- tree and destruction ----

void World::AddRoot(std::unique_ptr<GameObject> obj) {
  roots_.push_back(std::move(obj));
  TreeChanged();
}

std::unique_ptr<GameObject> World::TakeRoot(GameObject* obj) {
  for (auto it = roots_.begin(); it != roots_.end(); ++it)
    if (it->get() == obj) {
      auto me = std::move(*it);
      roots_.erase(it);
      TreeChanged();
      return me;
    }
  return nullptr;
}

void World::QueueDestroy(GameObject* obj) {
  if (!busy()) {
    DestroyNow(obj);
    return;
  }
  obj->pendingDestroy_ = true;
  destroyQueue_.emplace_back(obj);
}

void World::QueueDestroy(Component* c) {
  if (!busy()) {
    DestroyComponentNow(c);
    return;
  }
  componentDestroyQueue_.emplace_back(c);
}

void World::ForgetComponent(const Component* c) {
  if (!c->scheduled_) return;  // most components never asked for a delayed call or a coroutine
  CancelInvokes(c, {}, true);
  StopTasks(c);
}

void World::TearDown(GameObject* obj) {
  obj->dying_ = true;
  for (auto& ch : obj->children_) TearDown(ch.get());
  for (auto& c : obj->components_) {
    if (c->enableNotified_) {
      c->enableNotified_ = false;
      c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    ForgetComponent(c.get());
  }
}

void World::DestroyNow(GameObject* obj) {
  if (!obj || obj->dying_) return;
  Ref<GameObject> guard(obj);
  TearDown(obj);
  if (!guard) return;
  std::unique_ptr<GameObject> owned = obj->DetachFromParent();
  owned.reset();
}

void World::DestroyComponentNow(Component* c) {
  if (!c || !c->owner_) return;
  GameObject* owner = c->owner_;
  if (c->enableNotified_) {
    c->enableNotified_ = false;
    c->OnDisable();
  }
  if (c->awoken_) c->OnDestroy();
  ForgetComponent(c);
  TreeChanged();
  std::erase_if(owner->components_, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
}

void World::Dispatch(const std::function<void()>& fn) {
  ++busy_;
  fn();
  FlushLifecycle();
  --busy_;
  if (busy_ == 0) EndOfFrame();
}

void World::EndOfFrame() {
  ++busy_;
  auto comps = std::move(componentDestroyQueue_);
  componentDestroyQueue_.clear();
  for (auto& r : comps)
    if (Component* c = r.get()) DestroyComponentNow(c);
  auto objs = std::move(destroyQueue_);
  destroyQueue_.clear();
  for (auto& r : objs)
    if (GameObject* g = r.get()) DestroyNow(g);
  --busy_;
  if (!pendingScene_.empty()) {
    std::string next = std::move(pendingScene_);
    pendingScene_.clear();
    DoLoadScene(next);
  }
}

// ---- scenes ----

void World::RegisterScene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

bool World::HasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

void World::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    LogError("Scene '" + name + "' is not registered; staying in '" + activeScene_ + "'");
    return;
  }
  if (busy()) {
    pendingScene_ = name;
    return;
  }
  DoLoadScene(name);
}

void World::DoLoadScene(const std::string& name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) return;
  ++busy_;
  std::vector<GameObject*> leaving;
  for (auto& r : roots_)
    if (!r->keepOnLoad_) leaving.push_back(r.get());
  for (auto* g : leaving) DestroyNow(g);
  const std::string old = activeScene_;
  activeScene_ = name;
  SceneBuilder build = it->second;  // the builder may register scenes
  build();
  FlushLifecycle();
  sceneLoaded.Invoke(name);
  activeSceneChanged.Invoke(old, name);
  --busy_;
  if (busy_ == 0) EndOfFrame();
}

}  // namespace engine
