#pragma once
// The live world: scene roots, the frame clock and everything the frame loop drives (component lifecycle,
// updates, delayed calls, coroutines, per-frame systems such as tweens, end-of-frame destruction), plus scenes
// registered by name. One world per process; tests reset it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/task.h"

namespace engine {

class World {
 public:
  // Inline: objects and components reach it on every make, destroy and change.
  static World& Get() {
    static World world;
    return world;
  }
  // Destroys every object (persistent ones too), clears timers and scenes' state; registered scene builders stay.
  static void Reset();
  // Raised at the start of Reset, before anything is destroyed; per-frame systems drop state of the old world.
  // Its listeners stay across resets.
  Event<> resetting;

  // ---- frame loop ----
  // Advances the frame clock by dt seconds and runs one frame.
  void Tick(float dt);
  double time() const { return time_; }
  float deltaTime() const { return deltaTime_; }
  long long frameCount() const { return frameCount_; }
  // Runs several frames of at most `step` seconds until `seconds` have passed (timers land exactly).
  void Advance(double seconds, float step = 1.0f / 60.0f);

  // Per-frame systems (tweens, animation players, particles) run after coroutines, each frame.
  using Ticker = std::function<void(float dt)>;
  int AddTicker(Ticker t);
  void RemoveTicker(int id);

  // ---- scenes ----
  using SceneBuilder = std::function<void()>;
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  // The registered names in alphabetical order (tools that visit every scene, error messages).
  std::vector<std::string> SceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : scenes_) names.push_back(name);
    return names;
  }
  // Destroys the scene's objects but those kept across loads, builds the named scene and raises the events.
  // Called from inside a frame or an input event it happens once that frame or event has finished.
  // An unknown name is logged as an error and the current scene stays.
  void LoadScene(const std::string& name);
  const std::string& activeSceneName() const { return activeScene_; }
  const std::string& pendingSceneName() const { return pendingScene_; }
  Event<const std::string&> sceneLoaded;
  Event<const std::string&, const std::string&> activeSceneChanged;  // old, new

  // ---- tree ----
  const TreeList<GameObject>& roots() const { return roots_; }
  // Runs fn with the world marked busy, so scene loads and destruction wait until it returns (input dispatch).
  void Dispatch(const std::function<void()>& fn);
  // Brings newly built objects to life: Awake of every pending component, then OnEnable.
  void FlushLifecycle();

  // ---- internals used by GameObject and Component ----
  void AddRoot(std::unique_ptr<GameObject> obj);
  std::unique_ptr<GameObject> TakeRoot(GameObject* obj);
  void MarkPending(Component* c);
  void QueueDestroy(GameObject* obj);
  void QueueDestroy(Component* c);
  void DestroyNow(GameObject* obj);
  void DestroyComponentNow(Component* c);
  void NotifyActiveChanged(GameObject* obj);
  void AddInvoke(Component* owner, std::string name, std::function<void()> fn, double at);
  void CancelInvokes(const Component* owner, std::string_view name, bool all);
  bool HasInvoke(const Component* owner, std::string_view name, bool any) const;
  void AddTask(Component* owner, Task task);
  void StopTasks(const Component* owner);
  bool busy() const { return busy_ > 0; }
  // Bumped whenever an object is created, destroyed, reparented or reordered, or a component is added or
  // removed: whoever keeps a flattened copy of the tree (updates, layout, the painter) rebuilds it then.
  std::uint64_t treeVersion() const { return treeVersion_; }
  void TreeChanged() { ++treeVersion_; }
  void ComponentGone(Component* c);

 private:
  World() = default;
  ~World();
  void RebuildUpdateList();
  void CompactUpdateList();  // closes the gaps of components taken off it
  void EndOfFrame();
  void RunInvokes();
  void RunTasks();
  void DoLoadScene(const std::string& name);
  void ForgetComponent(const Component* c);
  void TearDown(GameObject* obj);  // OnDisable/OnDestroy of a subtree, deepest first

  struct Invocation {
    Component* owner;
    std::weak_ptr<char> life;
    std::string name;
    std::function<void()> fn;
    double at;
    long long seq;
  };
  struct Running {
    Component* owner;
    std::weak_ptr<char> life;
    Task::Handle root;
    bool started = false;
  };

  // The components of the tree that still have a Start or an Update to run, in update order (parents before
  // children), rebuilt when the tree changes; a component destroyed meanwhile leaves a null in its place.
  // Declared before roots_, so it outlives them.
  std::vector<Component*> updateList_;
  std::uint64_t updateListVersion_ = ~std::uint64_t{0};
  std::uint64_t treeVersion_ = 0;
  int listUsers_ = 0;  // frames walking updateList_ (a frame may run inside another's update)
  // Components made since the last flush, and the batches being woken; a component destroyed meanwhile leaves a
  // null in its place. Those of inactive objects are in neither: activation wakes them.
  std::vector<Component*> pending_;
  std::vector<std::vector<Component*>> batches_;  // kept with their room between flushes
  std::size_t batchDepth_ = 0;                    // how many of them are being woken
  TreeList<GameObject> roots_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<Invocation> invokes_;
  std::vector<Running> tasks_;
  std::map<int, Ticker> tickers_;
  int lastTicker_ = 0;
  long long invokeSeq_ = 0;
  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::string activeScene_;
  std::string pendingScene_;
  double time_ = 0;
  float deltaTime_ = 0;
  long long frameCount_ = 0;
  int busy_ = 0;
  bool tearingDown_ = false;
};

// Shorthands.
inline World& TheWorld() { return World::Get(); }
inline void LoadScene(const std::string& name) { World::Get().LoadScene(name); }

}  // namespace engine
