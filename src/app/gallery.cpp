#include "app/gallery.h"

#include <map>
#include <memory>
#include <vector>

#include "base/constants.h"
#include "battle/battle_info_script.h"
#include "core/player_script.h"
#include "core/save_system.h"
#include "core/time_manager_script.h"
#include "engine/guid.h"
#include "engine/random.h"
#include "engine/widgets.h"
#include "engine/world.h"

namespace app {

namespace {

constexpr std::uint32_t kGallerySeed = 20220601;
// Long enough for the short show animations of panels and popups (0.2 to 0.4 s) to end.
constexpr double kSettleSeconds = 0.5;

// A file name part: letters, digits, '-' and '_' kept, anything else '_'.
std::string FilePart(const std::string& name) {
  std::string out;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    out += ok ? c : '_';
  }
  return out.empty() ? "_" : out;
}

void CollectPopups(engine::GameObject* g, std::vector<std::size_t>& route, const std::string& root,
                   std::vector<GalleryShot>& out) {
  for (std::size_t i = 0; i < g->childCount(); ++i) {
    engine::GameObject* child = g->GetChild(i);
    if (child->pendingDestroy()) continue;
    route.push_back(i);
    if (child->GetComponent<engine::PopupRoot>()) {
      GalleryShot shot;
      shot.popup = child->name();
      shot.popupPath = child->Path();
      shot.root = root;
      shot.route = route;
      out.push_back(std::move(shot));
    }
    CollectPopups(child, route, root, out);
    route.pop_back();
  }
}

// Objects kept across scenes that an earlier picture's scene made (the bottom menu, the navigation service) are
// taken away, so each scene is pictured as it stands when a player first comes to it: only the player state
// stays.
void ClearKeptObjects() {
  const PlayerScript* player = PlayerScript::Instance.get();
  const engine::GameObject* keep = player ? player->gameObject() : nullptr;
  while (keep && keep->parent()) keep = keep->parent();
  std::vector<engine::GameObject*> kept;
  for (const auto& r : engine::World::Get().roots())
    if (r->persistent() && r.get() != keep) kept.push_back(r.get());
  for (engine::GameObject* g : kept) engine::GameObject::DestroyImmediate(g);
}

// The battle a scene is reached with, chosen as its screen would before opening it: the arena's battle scene is
// pictured as an arena battle, so its end popups say where they lead. Other scenes need no selection.
void SelectBattleFor(const std::string& scene) {
  if (scene != Constants::ArenaBattleScene) return;
  engine::GameObject* holder = engine::GameObject::Create("BattleInfo");
  auto* carrier = holder->AddComponent<BattleInfoScript>();
  carrier->stageType = Constants::ArenaBattleStage;
  carrier->stage = 1;
  carrier->sceneStartName = Constants::ArenaScene;
  engine::World::Get().FlushLifecycle();
}

engine::GameObject* Follow(const GalleryShot& shot) {
  engine::GameObject* g = nullptr;
  for (const auto& r : engine::World::Get().roots())
    if (r->name() == shot.root && !r->pendingDestroy()) g = r.get();
  for (std::size_t i : shot.route) g = g ? g->GetChild(i) : nullptr;
  return g;
}

}  // namespace

engine::DateTime GalleryDate() { return engine::DateTime(2022, 6, 1, 12, 0, 0); }

bool WriteGalleryAccount() {
  PlayerScript p;
  p.SetUpNewAccount();
  p.playerID = *engine::Guid::Parse("6b0f3c2e-1d4a-4e8b-9a57-3c9e2f1b7d40");
  p.accountCreationDate = GalleryDate().AddDays(-30);
  p.lastStaminaIncrease = GalleryDate();
  p.playerName = "Ari Vale";
  p.EulaAccepted = true;
  p.ScuffedWarningAccepted = true;
  p.tutorialFinished = true;
  p.tutorialLevel = 13;
  p.gold = 12500;
  p.diamonds = 1650;
  return SaveSystem::SavePlayer(p);
}

void PrepareGalleryWorld() {
  engine::SetDeviceClock(std::make_shared<engine::ManualClock>(GalleryDate()));
  TimeManagerScript::SetNetworkTimeSource(std::make_shared<ManualNetworkTime>(GalleryDate()));
  engine::SeedRandom(kGallerySeed);
  if (!SaveSystem::SaveFileExists()) WriteGalleryAccount();
  // The singleton the title screen would have made, kept across every scene that follows.
  engine::GameObject* holder = engine::GameObject::Create("PlayerState");
  holder->AddComponent<PlayerScript>();
  engine::World::Get().Tick(0);
}

std::vector<GalleryShot> ListGalleryShots(engine::Driver& driver, std::vector<std::string>* failures) {
  std::vector<GalleryShot> shots;
  for (const std::string& scene : engine::World::Get().SceneNames()) {
    ClearKeptObjects();
    SelectBattleFor(scene);
    if (const engine::Outcome o = driver.Load(scene); !o) {
      if (failures) failures->push_back(scene + ": " + o.error);
      continue;
    }
    GalleryShot own;
    own.scene = scene;
    own.fileName = FilePart(scene) + ".png";
    shots.push_back(own);
    std::vector<GalleryShot> popups;
    for (const auto& r : engine::World::Get().roots()) {
      if (r->pendingDestroy()) continue;
      std::vector<GalleryShot> found;
      std::vector<std::size_t> route;
      CollectPopups(r.get(), route, r->name(), found);
      for (GalleryShot& p : found) popups.push_back(std::move(p));
    }
    std::map<std::string, int> uses;
    for (GalleryShot& p : popups) {
      p.scene = scene;
      const int n = ++uses[p.popup];
      p.fileName = FilePart(scene) + "-" + FilePart(p.popup) + (n > 1 ? "-" + std::to_string(n) : "") + ".png";
      shots.push_back(std::move(p));
    }
  }
  return shots;
}

engine::Outcome ShowGalleryShot(engine::Driver& driver, const GalleryShot& shot) {
  // Built and opened; with `settle`, the opening animations run too.
  auto show = [&](bool settle) {
    // Each picture draws the same numbers whatever was pictured before it.
    engine::SeedRandom(kGallerySeed);
    ClearKeptObjects();
    SelectBattleFor(shot.scene);
    if (engine::Outcome o = driver.Load(shot.scene); !o) return o;
    if (!shot.popup.empty()) {
      engine::GameObject* popup = Follow(shot);
      if (!popup || !popup->GetComponent<engine::PopupRoot>())
        return engine::Outcome::Fail("the popup " + shot.popupPath + " is not there after a fresh build");
      std::vector<engine::GameObject*> chain;
      for (engine::GameObject* g = popup; g; g = g->parent()) chain.push_back(g);
      for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->SetActive(true);
      driver.Settle();
    }
    if (settle) driver.Wait(kSettleSeconds);
    return engine::Outcome::Ok();
  };
  if (engine::Outcome o = show(true); !o) return o;
  // A scene that moves on by itself (a splash that opens the title) is pictured as it first stands.
  if (engine::World::Get().activeSceneName() != shot.scene) return show(false);
  return engine::Outcome::Ok();
}

}  // namespace app
