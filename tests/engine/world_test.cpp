// The object tree, component lifecycle, scenes and the frame loop, as the game's screens rely on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/world.h"

using namespace engine;

namespace {

std::vector<std::string> journal;

struct Probe : Component {
  std::string tag;
  explicit Probe(std::string t) : tag(std::move(t)) {}
  void Awake() override { journal.push_back(tag + ".Awake"); }
  void OnEnable() override { journal.push_back(tag + ".OnEnable"); }
  void Start() override { journal.push_back(tag + ".Start"); }
  void Update(float) override { journal.push_back(tag + ".Update"); }
  void OnDisable() override { journal.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { journal.push_back(tag + ".OnDestroy"); }
};

struct WorldTest : ::testing::Test {
  void SetUp() override {
    World::Reset();
    journal.clear();
  }
  void TearDown() override { World::Reset(); }
};

}  // namespace

TEST_F(WorldTest, NewSceneAwakesEverythingBeforeAnyStart) {
  World::Get().RegisterScene("Two", [] {
    GameObject::Create("A")->AddComponent<Probe>("a");
    GameObject* b = GameObject::Create("B");
    b->AddComponent<Probe>("b");
    GameObject::Create("C", b)->AddComponent<Probe>("c");
  });
  World::Get().LoadScene("Two");
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "b.Awake", "c.Awake", "a.OnEnable", "b.OnEnable",
                                               "c.OnEnable"}));
  journal.clear();
  World::Get().Tick(0.016f);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "b.Start", "c.Start", "a.Update", "b.Update",
                                               "c.Update"}));
  EXPECT_EQ(World::Get().activeSceneName(), "Two");
}

TEST_F(WorldTest, InactiveObjectWakesWhenFirstActivated) {
  GameObject* g = GameObject::Create("Popup");
  g->SetActive(false);
  g->AddComponent<Probe>("p");
  World::Get().FlushLifecycle();
  World::Get().Tick(0.1f);
  EXPECT_TRUE(journal.empty());
  g->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  journal.clear();
  g->SetActive(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"p.OnDisable"}));
}

// Hidden parts leave the waiting list at the first flush and still wake however they come to show: their object
// or an ancestor activated, or moved under an active parent; one destroyed while hidden never wakes.
TEST_F(WorldTest, HiddenPartsWakeWhenTheyFirstShowAfterLaterFlushes) {
  GameObject* tile = GameObject::Create("Tile");
  GameObject* marker = GameObject::Create("Marker", tile);
  marker->AddComponent<Probe>("marker");
  tile->AddComponent<Probe>("tile");
  tile->SetActive(false);
  GameObject* loose = GameObject::Create("Loose", tile);
  loose->AddComponent<Probe>("loose");
  GameObject* gone = GameObject::Create("Gone", tile);
  gone->AddComponent<Probe>("gone");
  World::Get().FlushLifecycle();
  for (int i = 0; i < 3; ++i)
    Instantiate([i](GameObject*) { return GameObject::Create("Later" + std::to_string(i)); }, nullptr);
  EXPECT_TRUE(journal.empty());
  GameObject::DestroyImmediate(gone);
  loose->SetParent(nullptr);
  tile->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"loose.Awake", "loose.OnEnable", "tile.Awake", "marker.Awake",
                                               "tile.OnEnable", "marker.OnEnable"}));
}

TEST_F(WorldTest, SceneLoadKeepsPersistentRootsAndRaisesEvents) {
  std::vector<std::string> loaded;
  World::Get().RegisterScene("First", [] { GameObject::Create("Local")->AddComponent<Probe>("local"); });
  World::Get().RegisterScene("Second", [] { GameObject::Create("Other"); });
  World::Get().LoadScene("First");
  GameObject* keeper = GameObject::Create("Keeper");
  GameObject::DontDestroyOnLoad(keeper);
  Ref<GameObject> local = GameObject::FindGlobal("Local");
  ASSERT_TRUE(local);
  World::Get().sceneLoaded.AddListener([&](const std::string& n) { loaded.push_back(n); });
  World::Get().activeSceneChanged.AddListener(
      [&](const std::string& a, const std::string& b) { loaded.push_back(a + ">" + b); });
  journal.clear();
  World::Get().LoadScene("Second");
  EXPECT_FALSE(local);  // the old scene's objects are gone and references to them read as null
  EXPECT_EQ(journal, (std::vector<std::string>{"local.OnDisable", "local.OnDestroy"}));
  EXPECT_NE(GameObject::FindGlobal("Keeper"), nullptr);
  EXPECT_NE(GameObject::FindGlobal("Other"), nullptr);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Second", "First>Second"}));

  World::Get().LoadScene("NoSuchScene");  // logged, and the scene stays
  EXPECT_EQ(World::Get().activeSceneName(), "Second");
  EXPECT_NE(GameObject::FindGlobal("Other"), nullptr);
}

TEST_F(WorldTest, LoadRequestedDuringFrameHappensAfterIt) {
  struct Leaver : Component {
    void Update(float) override {
      engine::LoadScene("Next");
      journal.push_back("still here: " + gameObject()->name());
    }
  };
  World::Get().RegisterScene("Here", [] { GameObject::Create("Me")->AddComponent<Leaver>(); });
  World::Get().RegisterScene("Next", [] {});
  World::Get().LoadScene("Here");
  World::Get().Tick(0.016f);
  EXPECT_EQ(journal, (std::vector<std::string>{"still here: Me"}));
  EXPECT_EQ(World::Get().activeSceneName(), "Next");
  EXPECT_EQ(GameObject::FindGlobal("Me"), nullptr);
}

TEST_F(WorldTest, FindByNameAndPathAndSiblingOrder) {
  GameObject* root = GameObject::Create("Canvas");
  GameObject* panel = GameObject::Create("Panel", root);
  GameObject* a = GameObject::Create("Row", panel);
  GameObject* b = GameObject::Create("Row2", panel);
  GameObject::Create("Label", b);
  EXPECT_EQ(root->Find("Panel"), panel);
  EXPECT_EQ(root->FindPath("Panel/Row2/Label")->Path(), "Canvas/Panel/Row2/Label");
  EXPECT_EQ(root->FindPath("Panel/Missing"), nullptr);
  EXPECT_EQ(GameObject::FindGlobal("Canvas/Panel/Row"), a);
  EXPECT_EQ(root->FindDeep("Label")->parent(), b);
  a->SetAsLastSibling();
  EXPECT_EQ(panel->GetChild(0), b);
  EXPECT_EQ(a->GetSiblingIndex(), 1u);
}

// Child lists grow past the size the objects' free lists serve and shrink again; scene after scene, every object
// keeps its place and every component is torn down once.
TEST_F(WorldTest, LongChildListsKeepTheirOrderThroughMovesAndReloads) {
  constexpr int kRows = 300;
  int destroyed = 0;
  struct Counted : Component {
    int* destroyed = nullptr;
    void OnDestroy() override { ++*destroyed; }
  };
  auto names = [](const GameObject* g) {
    std::vector<std::string> out;
    for (const auto& c : g->children()) out.push_back(c->name());
    return out;
  };
  World::Get().RegisterScene("Rows", [&] {
    GameObject* left = GameObject::Create("Left");
    GameObject* right = GameObject::Create("Right");
    for (int i = 0; i < kRows; ++i) {
      GameObject* row = GameObject::Create(std::to_string(i), left);
      for (int k = 0; k < 3; ++k) row->AddComponent<Counted>()->destroyed = &destroyed;
    }
    for (int i = 0; i < kRows; i += 2) left->GetChild(static_cast<std::size_t>(i / 2))->SetParent(right);
    right->GetChild(0)->SetAsLastSibling();
    GameObject::DestroyImmediate(left->GetChild(0));
  });
  std::vector<std::string> wantLeft, wantRight;
  for (int i = 3; i < kRows; i += 2) wantLeft.push_back(std::to_string(i));
  for (int i = 2; i < kRows; i += 2) wantRight.push_back(std::to_string(i));
  wantRight.push_back("0");
  for (int load = 0; load < 3; ++load) {
    World::Get().LoadScene("Rows");
    ASSERT_EQ(World::Get().roots().size(), 2u);
    EXPECT_EQ(names(World::Get().roots()[0].get()), wantLeft);
    EXPECT_EQ(names(World::Get().roots()[1].get()), wantRight);
    EXPECT_EQ(World::Get().roots()[1]->GetChild(0)->components().size(), 3u);
  }
  // The rows of the two loads replaced since, each component once (the row destroyed while building never woke).
  EXPECT_EQ(destroyed, 2 * (kRows - 1) * 3);
  // The last load's rows go here, while the count they write to still exists.
  World::Reset();
  EXPECT_EQ(destroyed, 3 * (kRows - 1) * 3);
}

TEST_F(WorldTest, DestroyDuringFrameWaitsForItsEnd) {
  struct Clearer : Component {
    void Update(float) override {
      gameObject()->DestroyChildren();
      journal.push_back("children: " + std::to_string(gameObject()->childCount()));
    }
  };
  GameObject* panel = GameObject::Create("Panel");
  GameObject::Create("Row", panel)->AddComponent<Probe>("row");
  panel->AddComponent<Clearer>();
  World::Get().FlushLifecycle();
  journal.clear();
  World::Get().Tick(0.016f);
  EXPECT_EQ(panel->childCount(), 0u);
  // The row is still there while the frame runs, but no longer updated, and goes at the frame's end.
  EXPECT_EQ(journal, (std::vector<std::string>{"row.Start", "children: 1", "row.OnDisable", "row.OnDestroy"}));
}

TEST_F(WorldTest, DelayedCallsRunInOrderAndDieWithTheirOwner) {
  GameObject* g = GameObject::Create("Timer");
  auto* p = g->AddComponent<Probe>("t");
  World::Get().FlushLifecycle();
  journal.clear();
  p->Invoke([] { journal.push_back("late"); }, 1.0f);
  p->Invoke("Early", [] { journal.push_back("early"); }, 0.5f);
  EXPECT_TRUE(p->IsInvoking("Early"));
  World::Get().Advance(0.49);
  EXPECT_TRUE(std::find(journal.begin(), journal.end(), "early") == journal.end());
  World::Get().Advance(0.01);
  EXPECT_TRUE(std::find(journal.begin(), journal.end(), "early") != journal.end());

  GameObject* h = GameObject::Create("Doomed");
  auto* q = h->AddComponent<Probe>("d");
  q->Invoke([] { journal.push_back("never"); }, 0.1f);
  GameObject::Destroy(h);
  World::Get().Advance(2.0);
  EXPECT_TRUE(std::find(journal.begin(), journal.end(), "never") == journal.end());
  EXPECT_TRUE(std::find(journal.begin(), journal.end(), "late") != journal.end());
}

namespace {
Task Child(std::vector<std::string>& log) {
  log.push_back("child start");
  co_await Delay(0.5f);
  log.push_back("child end");
}
Task Parent(std::vector<std::string>& log) {
  log.push_back("parent start");
  co_await NextFrame();
  log.push_back("parent frame");
  co_await Child(log);
  log.push_back("parent after child");
  co_await Delay(1.0f);
  log.push_back("parent end");
}
}  // namespace

TEST_F(WorldTest, CoroutinesWaitOnTheFrameClockAndStopWithOwner) {
  std::vector<std::string> log;
  GameObject* g = GameObject::Create("Runner");
  auto* p = g->AddComponent<Probe>("r");
  World::Get().FlushLifecycle();
  p->StartCoroutine(Parent(log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent start"}));
  World::Get().Tick(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "parent frame", "child start"}));
  World::Get().Advance(0.5);
  EXPECT_EQ(log.back(), "parent after child");
  World::Get().Advance(0.99);
  EXPECT_EQ(log.back(), "parent after child");
  World::Get().Advance(0.01);
  EXPECT_EQ(log.back(), "parent end");

  std::vector<std::string> log2;
  p->StartCoroutine(Parent(log2));
  World::Get().Tick(0.1f);
  GameObject::Destroy(g);
  World::Get().Advance(3.0);
  EXPECT_EQ(log2.back(), "child start");  // the suspended chain was dropped with its owner
}

TEST_F(WorldTest, InstantiatedPrefabIsAliveAtOnce) {
  GameObject* panel = GameObject::Create("Panel");
  Prefab row = [](GameObject* parent) {
    GameObject* r = GameObject::Create("Row", parent);
    r->AddComponent<Probe>("row");
    return r;
  };
  GameObject* copy = Instantiate(row, panel);
  EXPECT_EQ(copy->parent(), panel);
  EXPECT_EQ(journal, (std::vector<std::string>{"row.Awake", "row.OnEnable"}));
}

TEST_F(WorldTest, WorldRectAppliesParentsAndScale) {
  GameObject* a = GameObject::Create("A");
  a->rect = {100, 50, 200, 100};
  GameObject* b = GameObject::Create("B", a);
  b->rect = {10, 20, 40, 30};
  EXPECT_EQ(b->WorldRect(), (Rect{110, 70, 40, 30}));
  a->scale = {0.5f, 0.5f};
  // Scaled around the centre of A: A is now 100x50 at (150, 75).
  EXPECT_EQ(a->WorldRect(), (Rect{150, 75, 100, 50}));
  EXPECT_EQ(b->WorldRect(), (Rect{155, 85, 20, 15}));
}

// The frame keeps its list of components between frames; whatever a call destroys or builds must neither run
// from that list nor be missed the frame after.
TEST_F(WorldTest, WhatAFrameDestroysOrBuildsIsNeitherRunStaleNorMissed) {
  struct Wrecker : Component {
    std::function<void()> onUpdate, onAwake;
    void Awake() override {
      if (onAwake) onAwake();
    }
    void Update(float) override {
      journal.push_back("wrecker.Update");
      if (onUpdate) onUpdate();
      onUpdate = nullptr;
    }
  };
  GameObject* root = GameObject::Create("Root");
  auto* wrecker = root->AddComponent<Wrecker>();
  GameObject* doomed = GameObject::Create("Doomed", root);
  doomed->AddComponent<Probe>("doomed");
  auto* removed = root->AddComponent<Probe>("removed");
  World::Get().Tick(0);
  journal.clear();

  wrecker->onUpdate = [&] {
    GameObject::DestroyImmediate(doomed);
    root->RemoveComponent(removed);
    GameObject::Create("Late", root)->AddComponent<Probe>("late");
  };
  World::Get().Tick(0.016f);
  EXPECT_EQ(journal, (std::vector<std::string>{"wrecker.Update", "doomed.OnDisable", "doomed.OnDestroy",
                                               "removed.OnDisable", "removed.OnDestroy", "late.Awake",
                                               "late.OnEnable"}));
  journal.clear();
  World::Get().Tick(0.016f);
  EXPECT_EQ(journal, (std::vector<std::string>{"late.Start", "wrecker.Update", "late.Update"}));

  // Waking: an Awake that destroys a component of the same batch, which then never wakes.
  journal.clear();
  GameObject* pair = GameObject::Create("Pair");
  auto* first = pair->AddComponent<Wrecker>();
  GameObject* victim = GameObject::Create("Victim", pair);
  victim->AddComponent<Probe>("victim");
  first->onAwake = [&] { GameObject::DestroyImmediate(victim); };
  World::Get().FlushLifecycle();
  World::Get().Tick(0.016f);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "victim.Awake"), 0);
  EXPECT_EQ(pair->childCount(), 0u);
}

// The frame visits only components with a Start still to run or an Update; the others leave its list, which closes
// up behind them. Whatever is left must still run in tree order, once started, and a destroyed one must take only
// its own place with it.
TEST_F(WorldTest, ComponentsWithoutUpdateLeaveTheFrameAndTheRestKeepsItsOrder) {
  struct StartOnly : Component {
    std::string tag;
    explicit StartOnly(std::string t) : tag(std::move(t)) {}
    void Start() override { journal.push_back(tag + ".Start"); }
  };
  struct UpdateOnly : Component {
    std::string tag;
    explicit UpdateOnly(std::string t) : tag(std::move(t)) {}
    void Update(float) override { journal.push_back(tag + ".Update"); }
  };
  struct Plain : Component {};
  GameObject* root = GameObject::Create("Root");
  root->AddComponent<StartOnly>("s1");
  root->AddComponent<Plain>();
  root->AddComponent<UpdateOnly>("u1");
  GameObject* child = GameObject::Create("Child", root);
  child->AddComponent<Probe>("both");
  child->AddComponent<StartOnly>("s2");
  GameObject* hidden = GameObject::Create("Hidden", root);
  hidden->AddComponent<StartOnly>("late");
  auto* lateUpdate = hidden->AddComponent<UpdateOnly>("u3");
  hidden->SetActive(false);
  auto* gone = GameObject::Create("Gone", root)->AddComponent<UpdateOnly>("gone");
  GameObject::Create("Last", root)->AddComponent<UpdateOnly>("u2");
  World::Get().FlushLifecycle();
  journal.clear();

  World::Get().Tick(0.016f);
  EXPECT_EQ(journal, (std::vector<std::string>{"s1.Start", "both.Start", "s2.Start", "u1.Update", "both.Update",
                                               "gone.Update", "u2.Update"}));
  journal.clear();
  World::Get().Tick(0.016f);
  EXPECT_EQ(journal, (std::vector<std::string>{"u1.Update", "both.Update", "gone.Update", "u2.Update"}))
      << "Start runs once, and the frame after it only what updates";

  // Destroyed after the list closed up: it takes only its own place.
  GameObject::DestroyImmediate(gone->gameObject());
  journal.clear();
  World::Get().Tick(0.016f);
  EXPECT_EQ(journal, (std::vector<std::string>{"u1.Update", "both.Update", "u2.Update"}));

  // What was hidden starts the first frame it is live, in its place in the tree, and updates from then on.
  hidden->SetActive(true);
  journal.clear();
  World::Get().Tick(0.016f);
  EXPECT_EQ(journal, (std::vector<std::string>{"late.Start", "u1.Update", "both.Update", "u3.Update",
                                               "u2.Update"}));
  journal.clear();
  lateUpdate->SetEnabled(false);
  World::Get().Tick(0.016f);
  EXPECT_EQ(journal, (std::vector<std::string>{"u1.Update", "both.Update", "u2.Update"}));
}
