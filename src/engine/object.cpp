/*
 * Hands out memory for engine objects from per-size free lists, and keeps the tree of game objects
 * and the components attached to them. A parent owns its children through unique_ptr and the World
 * owns the roots, so moving an object means taking its owning pointer from one list and putting it
 * in another. Code here that links, unlinks or reorders children tells the World afterwards
 * through TreeChanged. Whether an object is active is not stored but worked out by walking up the
 * parents, so operations that may change it compare the answer before and after. Delayed calls,
 * coroutines, waking and queued destruction are passed on to the World.
 */
#include "engine/object.h"

#include "engine/world.h"

namespace engine {

// ---- Object storage ----

namespace {

// Under the address sanitizer every object is freed for real, so a use after destruction is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// This test has its own nested #if because a preprocessor without __has_feature could not parse it
// as part of the #elif.
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

// Free lists of blocks in sizes of 16 bytes up to 1 KB, carved from chunks that are never given back (the
// game's peak of objects is reused scene after scene). Larger objects go to the general allocator.
class ObjectStore {
 public:
  static constexpr std::size_t kGranule = 16, kLargest = 1024, kChunk = 16 * 1024;

  void* Take(std::size_t size) {
    // Rounds up to whole granules and counts from zero: 40 bytes give 55 / 16 - 1 = 2, the list of
    // 48-byte blocks. A size of 0 would wrap below zero, so callers must keep it out.
    const std::size_t k = (size + kGranule - 1) / kGranule - 1;
    if (!free_[k]) Carve(k);
    Block* b = free_[k];
    free_[k] = b->next;
    return b;
  }
  // The size must round to the same list as the one given to Take, because the block itself
  // records nothing about its size.
  void Give(void* p, std::size_t size) {
    const std::size_t k = (size + kGranule - 1) / kGranule - 1;
    auto* b = static_cast<Block*>(p);
    b->next = free_[k];
    free_[k] = b;
  }

 private:
  // The link lies in the free block's own memory, so the lists cost no extra space, and whatever
  // the object held there is overwritten once it is given back.
  struct Block {
    Block* next;
  };
  void Carve(std::size_t k) {
    const std::size_t block = (k + 1) * kGranule;
    const std::size_t count = std::max<std::size_t>(4, kChunk / block);
    auto* chunk = static_cast<std::byte*>(::operator new(block * count));
    // Pushing from the last block to the first leaves the lowest address on top, so later Takes
    // walk up through the chunk.
    for (std::size_t i = count; i-- > 0;) Give(chunk + i * block, block);
  }
  // List k holds blocks of (k + 1) * 16 bytes, from 16 in list 0 to 1024 in list 63.
  Block* free_[kLargest / kGranule] = {};
};

ObjectStore& Store() {
  static ObjectStore* store = new ObjectStore;  // outlives every object, the world's included
  return *store;
}

}  // namespace

void* Object::operator new(std::size_t size) {
  if (!kPooled || size == 0 || size > ObjectStore::kLargest) return ::operator new(size);
  return Store().Take(size);
}

// The virtual destructor makes the compiler pass the size of the real type, even through a base
// pointer. The test below must match the one in operator new, or a block would go back to the
// wrong allocator.
void Object::operator delete(void* p, std::size_t size) noexcept {
  if (!p) return;
  if (!kPooled || size == 0 || size > ObjectStore::kLargest) {
    ::operator delete(p);
    return;
  }
  Store().Give(p, size);
}

// ---- Component ----

Component::~Component() { World::Get().ComponentGone(this); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

// Before Awake, or under an inactive object, only the flag changes and no callback runs.
void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (!awoken_ || !owner_ || !owner_->activeInHierarchy()) return;
  if (on && !enableNotified_) {
    // Set before the callback, so an OnEnable that disables its own component gets a matching
    // OnDisable at once.
    enableNotified_ = true;
    OnEnable();
  } else if (!on && enableNotified_) {
    enableNotified_ = false;
    OnDisable();
  }
}

void Component::Invoke(std::function<void()> fn, float seconds) { Invoke(std::string(), std::move(fn), seconds); }

void Component::Invoke(std::string name, std::function<void()> fn, float seconds) {
  // The delay becomes a fixed moment on the world's clock: 0.5 seconds asked for at time 10 falls
  // due at 10.5.
  World::Get().AddInvoke(this, std::move(name), std::move(fn), World::Get().time() + seconds);
}

void Component::CancelInvoke() { World::Get().CancelInvokes(this, {}, true); }
void Component::CancelInvoke(std::string_view name) { World::Get().CancelInvokes(this, name, false); }
bool Component::IsInvoking() const { return World::Get().HasInvoke(this, {}, true); }
bool Component::IsInvoking(std::string_view name) const { return World::Get().HasInvoke(this, name, false); }

void Component::StartCoroutine(Task task) { World::Get().AddTask(this, std::move(task)); }
void Component::StopAllCoroutines() { World::Get().StopTasks(this); }

// ---- GameObject ----

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  // The constructor is private, which make_unique could not reach.
  std::unique_ptr<GameObject> obj(new GameObject(std::move(name)));
  GameObject* raw = obj.get();
  if (parent) {
    raw->parent_ = parent;
    if (parent->children_.empty()) parent->children_.reserve(4);  // skips the regrowth through 1 and 2
    parent->children_.push_back(std::move(obj));
    World::Get().TreeChanged();
  } else {
    World::Get().AddRoot(std::move(obj));
  }
  return raw;
}

GameObject::~GameObject() {
  // Children go first so that their components never see a half-destroyed parent.
  children_.clear();
  // Cleared by hand because members left to themselves are destroyed in reverse order of
  // declaration, which would take components_ before children_.
  components_.clear();
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (!g->active_) return false;
  return true;
}

void GameObject::SetActive(bool on) {
  if (active_ == on) return;
  const bool wasActive = activeInHierarchy();
  active_ = on;
  // Under an inactive parent both answers are false, so switching the object on or off there
  // notifies nobody.
  if (wasActive != activeInHierarchy()) World::Get().NotifyActiveChanged(this);
}

// The caller receives the only owner of the object; letting the result go destroys it with its
// subtree.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
  if (!parent_) return World::Get().TakeRoot(this);
  auto& sib = parent_->children_;
  for (auto it = sib.begin(); it != sib.end(); ++it) {
    if (it->get() == this) {
      // Taken out before the erase, which would otherwise destroy this object in the middle of its
      // own method.
      std::unique_ptr<GameObject> me = std::move(*it);
      sib.erase(it);
      parent_ = nullptr;
      World::Get().TreeChanged();
      return me;
    }
  }
  return nullptr;
}

// The object goes last among its new siblings. Its rect stays as it was and now counts from the
// new parent, so its place on the canvas may change.
void GameObject::SetParent(GameObject* newParent) {
  if (newParent == parent_) return;
  for (GameObject* g = newParent; g; g = g->parent_)
    if (g == this) return;  // never under its own subtree
  const bool wasActive = activeInHierarchy();
  std::unique_ptr<GameObject> me = DetachFromParent();
  if (!me) return;
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(std::move(me));
    World::Get().TreeChanged();
  } else {
    World::Get().AddRoot(std::move(me));
  }
  if (wasActive != activeInHierarchy()) World::Get().NotifyActiveChanged(this);
}

std::size_t GameObject::GetSiblingIndex() const {
  const auto& sib = parent_ ? parent_->children_ : World::Get().roots();
  for (std::size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return i;
  // 0 also stands for an object missing from its list.
  return 0;
}

// The index is the final place: in A B C D, moving A to 2 leaves B C D after the erase, then gives
// B C A D. Roots are not reordered.
void GameObject::SetSiblingIndex(std::size_t index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  const std::size_t from = GetSiblingIndex();
  if (index >= sib.size()) index = sib.size() - 1;
  if (from == index) return;
  std::unique_ptr<GameObject> me = std::move(sib[from]);
  sib.erase(sib.begin() + static_cast<std::ptrdiff_t>(from));
  sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(index), std::move(me));
  World::Get().TreeChanged();
}

void GameObject::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->children_.size() - 1);
}
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

GameObject* GameObject::Find(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

// Empty parts are skipped, so "a//b/" equals "a/b" and an empty path gives this object. Only the
// first child of each name is followed, with no turning back if the rest of the path fails there.
GameObject* GameObject::FindPath(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty() && cur) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    cur = part.empty() ? cur : cur->Find(part);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<GameObject*>(cur);
}

GameObject* GameObject::FindDeep(std::string_view name) const {
  for (auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (auto* f = c->FindDeep(name)) return f;
  }
  return nullptr;
}

GameObject* GameObject::FindGlobal(std::string_view path) {
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (auto& r : World::Get().roots()) {
    if (r->name_ != first || r->pendingDestroy_) continue;
    if (slash == std::string_view::npos) return r.get();
    // Unlike FindPath, this goes on to the next root of the same name when the rest of the path is
    // not found.
    if (auto* f = r->FindPath(path.substr(slash + 1))) return f;
  }
  return nullptr;
}

GameObject* GameObject::Root() {
  GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g;
}

std::string GameObject::Path() const {
  std::string p = name_;
  for (const GameObject* g = parent_; g; g = g->parent_) p = g->name_ + "/" + p;
  return p;
}

Rect GameObject::WorldRect() const {
  // Scale shrinks or grows an object around its centre, and carries over to its children.
  float px = 0, py = 0, kx = 1, ky = 1;
  if (parent_) {
    const Rect pr = parent_->WorldRect();
    px = pr.x;
    py = pr.y;
    // The parent's final size over its unscaled size holds its own scale and those of its
    // ancestors; a side of zero gives no ratio, so 1 is used.
    kx = parent_->rect.w != 0 ? pr.w / parent_->rect.w : 1;
    ky = parent_->rect.h != 0 ? pr.h / parent_->rect.h : 1;
  }
  const float x = px + rect.x * kx, y = py + rect.y * ky;
  const float w = rect.w * kx, h = rect.h * ky;
  const float w2 = w * scale.x, h2 = h * scale.y;
  // A 200x100 parent at 0,0 with scale 0.5 becomes 100x50 at 50,25. Its child at 20,10 sized 40x20
  // then gets kx = ky = 0.5 and lands at 60,30 sized 20x10.
  return Rect{x + (w - w2) / 2, y + (h - h2) / 2, w2, h2};
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
  c->owner_ = this;
  Component* raw = c.get();
  if (components_.empty()) components_.reserve(2);  // a button or a panel with a script: one allocation
  components_.push_back(std::move(c));
  World::Get().TreeChanged();
  World::Get().MarkPending(raw);
}

void GameObject::RemoveComponent(Component* c) { World::Get().DestroyComponentNow(c); }

void GameObject::Destroy(GameObject* obj) {
  if (obj) World::Get().QueueDestroy(obj);
}
void GameObject::Destroy(Component* c) {
  if (c) World::Get().QueueDestroy(c);
}
void GameObject::DestroyImmediate(GameObject* obj) {
  if (obj) World::Get().DestroyNow(obj);
}

void GameObject::DestroyChildren() {
  // Pointers are copied first because Destroy may act at once outside a frame, which would change
  // children_ during the loop.
  std::vector<GameObject*> kids;
  for (auto& c : children_) kids.push_back(c.get());
  for (auto* k : kids) Destroy(k);
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  GameObject* root = obj;
  while (root->parent_) root = root->parent_;
  // The mark goes on the root, the one place persistent() reads, so marking a child keeps its
  // whole tree.
  root->keepOnLoad_ = true;
}

bool GameObject::persistent() const {
  const GameObject* root = this;
  while (root->parent_) root = root->parent_;
  return root->keepOnLoad_;
}

GameObject* Instantiate(const Prefab& prefab, GameObject* parent) {
  GameObject* obj = prefab ? prefab(parent) : nullptr;
  // Runs after the builder has returned, so components left waiting by it wake with the whole copy
  // in place.
  World::Get().FlushLifecycle();
  return obj;
}

}  // namespace engine
