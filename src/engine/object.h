#pragma once
// The object tree: named GameObjects with ordered children and components, placed by a rect in the
// 1280x720 reference canvas. Components follow the usual lifecycle:
//   Awake     once, when the object is first active in a live tree (for a new scene: every Awake before any Start)
//   OnEnable  each time the component becomes enabled and active in the hierarchy
//   Start     once, before the component's first Update
//   Update    every frame while enabled and active
//   OnDisable each time it stops being enabled and active (also before destruction)
//   OnDestroy once, when destroyed (only if it had awoken)
// Ref<T> is a weak reference that reads as null once its object is destroyed; static Instance fields and stored
// scene references use it, so an instance whose scene has been left counts as none.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Component;
class World;
struct TaskHandle;

// Everything that can be destroyed hands out a life token; weak references watch it.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;
  // Objects and components come from free lists by size, kept for reuse: a scene load frees and makes
  // thousands of them of a few sizes. Made and destroyed on the main thread only, as all game state is.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;
  // Made on first use: most objects of a screen are never watched, and a scene load makes thousands.
  std::weak_ptr<char> LifeToken() const {
    if (!life_) life_ = std::make_shared<char>(0);
    return life_;
  }

 private:
  mutable std::shared_ptr<char> life_;
};

// Room for the object tree's own small arrays (an object's children and components, the scene's roots) from the
// objects' free lists: a scene load frees and makes thousands of them along with the objects.
template <class T>
struct TreeAllocator {
  using value_type = T;
  TreeAllocator() = default;
  template <class U>
  TreeAllocator(const TreeAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(Object::operator new(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { Object::operator delete(p, n * sizeof(T)); }
  friend bool operator==(const TreeAllocator&, const TreeAllocator&) { return true; }
};
// The objects or components an object owns, in order.
template <class T>
using TreeList = std::vector<std::unique_ptr<T>, TreeAllocator<std::unique_ptr<T>>>;

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) token_ = static_cast<const Object*>(p)->LifeToken();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { *this = Ref(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> token_;
};

struct Vec2 {
  float x = 0, y = 0;
  bool operator==(const Vec2&) const = default;
};

// Local placement: x, y of the top-left corner relative to the parent's top-left corner; w, h the size.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  bool operator==(const Rect&) const = default;
};

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return owner_; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Calls fn after the given seconds of frame time, unless this component is destroyed first.
  void Invoke(std::function<void()> fn, float seconds);
  // Named delayed calls, so a screen can cancel or test for one call among several.
  void Invoke(std::string name, std::function<void()> fn, float seconds);
  void CancelInvoke();
  void CancelInvoke(std::string_view name);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view name) const;

  // Runs a coroutine owned by this component; it stops when the component is destroyed.
  void StartCoroutine(struct Task task);
  void StopAllCoroutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update(float /*dt*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // OnEnable ran and OnDisable has not
  bool scheduled_ = false;       // it has had a delayed call or a coroutine
  int updateSlot_ = -1;          // its place in the world's list of components to update, while listed
  int lifeSlot_ = -1;            // its place in the list of components waiting to wake ...
  std::uint16_t lifeList_ = 0;   // ... which list: 0 none, 1 waiting, 2 + n the n-th batch being woken
};

class GameObject : public Object {
 public:
  // A new object under parent; with no parent it becomes a root of the active scene.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void SetActive(bool on);
  // Scheduled for destruction at the end of the frame; hidden from drawing, input and layout meanwhile.
  bool pendingDestroy() const { return pendingDestroy_; }

  GameObject* parent() const { return parent_; }
  void SetParent(GameObject* newParent);
  const TreeList<GameObject>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  GameObject* GetChild(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  std::size_t GetSiblingIndex() const;
  void SetAsLastSibling();
  void SetAsFirstSibling();
  void SetSiblingIndex(std::size_t index);

  // Direct child by name (first match); path "a/b/c" walks children.
  GameObject* Find(std::string_view name) const;
  GameObject* FindPath(std::string_view path) const;
  // Depth-first search of the whole subtree, this object excluded.
  GameObject* FindDeep(std::string_view name) const;
  // "Root/Child/..." from the scene roots (persistent roots included).
  static GameObject* FindGlobal(std::string_view path);
  // The path from the root, for error messages and tree dumps.
  std::string Path() const;
  // The root of this object's tree (itself when it has no parent).
  GameObject* Root();

  Rect rect;
  Vec2 scale{1, 1};
  // Position of the top-left corner and size in the reference canvas, parents' offsets and scales applied.
  Rect WorldRect() const;

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const TreeList<Component>& components() const { return components_; }
  void RemoveComponent(Component* c);

  // Destroy at the end of the frame (or at once when no frame or event is running).
  static void Destroy(GameObject* obj);
  static void Destroy(Component* c);
  static void DestroyImmediate(GameObject* obj);
  // Destroys every child (the usual way to clear a panel before refilling it).
  void DestroyChildren();
  // Keeps a root object (and its subtree) when scenes change.
  static void DontDestroyOnLoad(GameObject* obj);
  bool persistent() const;

 private:
  friend class World;
  explicit GameObject(std::string name) : name_(std::move(name)) {}
  void AttachComponent(std::unique_ptr<Component> c);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }
  std::unique_ptr<GameObject> DetachFromParent();

  std::string name_;
  bool active_ = true;
  bool pendingDestroy_ = false;
  bool keepOnLoad_ = false;  // a root kept across scene loads
  bool dying_ = false;       // its teardown has begun
  GameObject* parent_ = nullptr;
  TreeList<GameObject> children_;
  TreeList<Component> components_;
};

// A template object: a builder that makes a fresh copy under a parent. Rows copied under panels use these.
using Prefab = std::function<GameObject*(GameObject* parent)>;
// Builds a copy under parent and brings it to life (Awake, OnEnable) before returning it.
GameObject* Instantiate(const Prefab& prefab, GameObject* parent);

}  // namespace engine
