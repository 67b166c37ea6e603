// The layout crawl: from each scene's opening, on a new account and on a rich one, every shown button pressed up
// to two deep, and every kind of battle at a few moments of its course (the guided ones on a new account, the
// others on one past the tutorial and on a rich one), each state run through the layout check with the window's
// font (headless: the window's measures without a window). A state is checked once the clock
// has run past the short show animations (the dialogue sliding in, a tab's one frame), as a player sees it. Every
// path starts from the same world: the account's save put back, the clocks and the seed fixed, so a run finds the
// same states every time. A fault is reported once, with the first state that showed it and how many did.
#ifdef KESTROVANE_HAS_WINDOW
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/gallery.h"
#include "app/scenes.h"
#include "app/window_measures.h"
#include "base/constants.h"
#include "battle/arena/arena_scene.h"
#include "battle/battle_info_script.h"
#include "battle/battle_scene/battle_manager_script.h"
#include "battle/battle_scene/battle_scene_builder.h"
#include "battle/events/events_scene.h"
#include "battle/modes/event_info_class.h"
#include "battle/side_modes/side_mode_rules.h"
#include "battle/side_modes/side_mode_scenes.h"
#include "battle/stage_select/stage_select_scenes.h"
#include "battle/tutorial/tutorial_rules.h"
#include "core/player_script.h"
#include "core/rich_account.h"
#include "core/time_manager_script.h"
#include "engine/datetime.h"
#include "engine/driver.h"
#include "engine/layout_check.h"
#include "engine/links.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/render.h"
#include "engine/settings.h"
#include "engine/widgets.h"
#include "engine/world.h"
#include "heroes/character_card_instance.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace bs = battle_scene;

// A new account as a first start makes it; the same account past the tutorial with its two starting heroes in the
// party, as a player first fights the game's battles; a rich one.
enum class Account { New, Starter, Rich };
const char* Name(Account a) {
  switch (a) {
    case Account::New: return "new account";
    case Account::Starter: return "new account past the tutorial";
    case Account::Rich: return "rich account";
  }
  return "";
}
const char* ShortName(Account a) {
  switch (a) {
    case Account::New: return "New";
    case Account::Starter: return "Starter";
    case Account::Rich: return "Rich";
  }
  return "";
}

// How long after a press a state is judged: past the show animations (0.2 to 0.4 s), as a player sees it.
constexpr double kSettle = 0.5;
constexpr std::uint32_t kSeed = 20220601;
// The scene crawl is cut in this many shards per account, so that ctest can run them side by side.
constexpr int kShards = 6;

// The files of a folder, by path inside it.
using FolderCopy = std::map<std::string, std::string>;

FolderCopy CopyOf(const fs::path& folder) {
  FolderCopy copy;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) {
      std::ifstream in(entry.path(), std::ios::binary);
      copy[fs::relative(entry.path(), folder).string()] =
          std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  return copy;
}

void PutBack(const fs::path& folder, const FolderCopy& copy) {
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
  for (const auto& [name, bytes] : copy) {
    const fs::path file = folder / name;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
}

// One state reached, and how: the account, the scene it started on and the presses.
struct Route {
  Account account;
  std::string scene;
  std::vector<std::string> presses;
  std::string Label() const {
    std::string s = std::string(Name(account)) + ": " + scene;
    for (const std::string& p : presses) s += " > " + p;
    return s;
  }
};

class LayoutCrawl : public ::testing::Test {
 protected:
  LayoutCrawl() : scoped_(Scratch(data_)) {
    env_.Set("XDG_CONFIG_HOME", (config_.path() / "config").string());
    env_.Set("XDG_DATA_HOME", (config_.path() / "share").string());
    engine::SetLinkOpener([](const std::string&, std::string*) { return true; });
    // The data folder is put back before every route: the log is kept out of it, and off stderr, where the
    // thousands of routes would bury a fault.
    engine::SetLogFile((config_.path() / "crawl.log").string());
    engine::SetLogToStderr(false);
  }
  ~LayoutCrawl() override {
    engine::World::Reset();
    engine::SetLinkOpener(nullptr);
    engine::SetLogToStderr(true);
    engine::UseDefaultLogFile();
  }

  void SetUp() override { ASSERT_TRUE(measures_.error().empty()) << measures_.error(); }

  // The account's save, made once by the game's own code and put back before every route; its party's attack
  // set when given, so that a battle is won or lost.
  void Make(Account account, std::optional<int> partyAttack = std::nullopt) {
    account_ = account;
    SetClocks();
    engine::World::Reset();
    app::RegisterGameScenes();
    // As at a first start: the player state makes a new account and saves it.
    auto* player = engine::GameObject::Create("PlayerState")->AddComponent<PlayerScript>();
    engine::World::Get().FlushLifecycle();
    ASSERT_EQ(PlayerScript::Instance.get(), player);
    if (account == Account::Starter) {
      player->playerName = "Ada";
      player->EulaAccepted = player->ScuffedWarningAccepted = true;
      tutorial::Finish(*player);
      ASSERT_GE(player->CharacterCards.size(), 2u);
      player->PartyCards = {player->CharacterCards[0], player->CharacterCards[1]};
      for (const auto& hero : player->PartyCards) hero->isInStoryParty = true;
    }
    if (account == Account::Rich) {
      ASSERT_NO_FATAL_FAILURE(rich_account::MakeRich(*player));
    }
    if (partyAttack)
      for (const auto& hero : player->PartyCards) hero->attack = *partyAttack;
    ASSERT_TRUE(PlayerScript::SavePlayer());
    engine::World::Reset();
    app::RegisterGameScenes();
    saved_ = CopyOf(data_.path());
  }

  // A fresh world over the saved account, on the given scene, its opening animations run.
  engine::Outcome Open(const std::string& scene) {
    std::vector<engine::GameObject*> roots;
    for (const auto& r : engine::World::Get().roots()) roots.push_back(r.get());
    for (engine::GameObject* g : roots) engine::GameObject::DestroyImmediate(g);
    PutBack(data_.path(), saved_);
    app::PrepareGalleryWorld();
    engine::SeedRandom(kSeed);
    if (engine::Outcome o = driver_.Load(scene); !o) return o;
    driver_.Wait(kSettle);
    return engine::Outcome::Ok();
  }

  // Follows a route from a fresh world; fails when a press cannot be made.
  engine::Outcome Follow(const Route& route) {
    if (engine::Outcome o = Open(route.scene); !o) return o;
    for (const std::string& press : route.presses) {
      if (engine::Outcome o = driver_.Click(press); !o) return o;
      driver_.Wait(kSettle);
    }
    return engine::Outcome::Ok();
  }

  // The layout check on the state as it stands. Every fault fails the test, reported once at its end (a fault of a
  // piece that many states show would bury the others): with the first state that showed it and how many did.
  void Check(const std::string& state) {
    ++checked_;
    for (const engine::LayoutFault& f : engine::CheckLayout(measures_.rules())) {
      auto [at, first] = faults_.try_emplace(FaultKey(f), SeenFault{f, state, 0});
      if (first) faultOrder_.push_back(at->first);
      ++at->second.states;
    }
  }

  void TearDown() override {
    for (const std::string& key : faultOrder_) {
      const SeenFault& seen = faults_.at(key);
      ADD_FAILURE() << seen.fault.path << ": " << seen.fault.fault << "\n  first in: " << seen.firstState
                    << "\n  in " << seen.states << (seen.states == 1 ? " state" : " states") << " of " << checked_
                    << " checked";
    }
  }

  // The buttons and toggles a player can see and press now, each path once, in drawing order.
  std::vector<std::string> ShownButtons() const {
    std::vector<std::string> found;
    std::set<std::string> seen;
    for (engine::GameObject* root : engine::RootsInDrawOrder())
      for (engine::Selectable* s : root->GetComponentsInChildren<engine::Selectable>()) {
        if (!dynamic_cast<engine::Button*>(s) && !dynamic_cast<engine::Toggle*>(s)) continue;
        const std::string path = s->gameObject()->Path();
        if (driver_.IsInteractable(path) && seen.insert(path).second) found.push_back(path);
      }
    return found;
  }

  // What a player sees: the scene and the drawn tree. Two states that look alike lead on alike.
  static std::string Look() {
    return engine::World::Get().activeSceneName() + "\n" + engine::DumpTree();
  }

  // The scene from its opening, each shown button pressed, and from each state a press reached, each shown button
  // pressed again. A state that looks like one already crawled from is not crawled from again.
  void Crawl(const std::string& scene) {
    const Route opening{account_, scene, {}};
    if (engine::Outcome o = Follow(opening); !o) {
      ADD_FAILURE() << opening.Label() << ": " << o.error;
      return;
    }
    Check(opening.Label());
    std::set<std::string> crawled{Look()};
    std::vector<Route> frontier{opening};
    for (int depth = 0; depth < 2; ++depth) {
      std::vector<Route> next;
      for (const Route& from : frontier) {
        if (engine::Outcome o = Follow(from); !o) {
          ADD_FAILURE() << from.Label() << ": " << o.error;
          continue;
        }
        for (const std::string& button : ShownButtons()) {
          Route to = from;
          to.presses.push_back(button);
          // A press the pointer cannot make (something over the button) is no state a player reaches.
          if (!Follow(to)) continue;
          Check(to.Label());
          if (crawled.insert(Look()).second) next.push_back(std::move(to));
        }
      }
      frontier = std::move(next);
    }
  }

  static engine::Settings Scratch(const testing_support::TempDir& data) {
    engine::Settings s = engine::GetSettings();
    s.dataFolder = data.path().string();
    s.gameServer.clear();
    return s;
  }
  static void SetClocks() {
    engine::SetDeviceClock(std::make_shared<engine::ManualClock>(app::GalleryDate()));
    TimeManagerScript::SetNetworkTimeSource(std::make_shared<ManualNetworkTime>(app::GalleryDate()));
    engine::SeedRandom(kSeed);
  }

  // One fault, whatever numbers it names: a text's value or a size may differ from state to state (a health that
  // went down, a name of another length) while the object and what is wrong with it stay the same.
  static std::string FaultKey(const engine::LayoutFault& f) {
    std::string key = f.path + "\n";
    for (std::size_t i = 0; i < f.fault.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(f.fault[i]))) {
        key += f.fault[i];
      } else if (key.back() != '#') {
        key += '#';
      }
    }
    return key;
  }
  struct SeenFault {
    engine::LayoutFault fault;  // as the first state showed it
    std::string firstState;
    int states;
  };

  testing_support::TempDir data_, config_;
  testing_support::ScopedEnv env_;
  engine::ScopedSettings scoped_;
  engine::ScopedDeviceClock deviceClock_;
  ScopedNetworkTime networkTime_;
  app::WindowMeasures measures_;
  engine::Driver driver_;
  Account account_ = Account::New;
  FolderCopy saved_;
  int checked_ = 0;
  std::map<std::string, SeenFault> faults_;  // by FaultKey
  std::vector<std::string> faultOrder_;      // the keys as first met
};

// ---- the scenes, pressed two deep ----

struct Shard {
  Account account;
  int index;
};
void PrintTo(const Shard& s, std::ostream* out) { *out << Name(s.account) << ", shard " << s.index; }

class SceneCrawl : public LayoutCrawl, public ::testing::WithParamInterface<Shard> {};

TEST_P(SceneCrawl, EveryButtonTwoDeepFromEachScenesOpeningKeepsTheLayoutRules) {
  ASSERT_NO_FATAL_FAILURE(Make(GetParam().account));
  const std::vector<std::string> scenes = engine::World::Get().SceneNames();
  ASSERT_FALSE(scenes.empty());
  for (std::size_t i = static_cast<std::size_t>(GetParam().index); i < scenes.size(); i += kShards)
    Crawl(scenes[i]);
  std::cout << "[ crawled ] " << checked_ << " states\n";
}

std::vector<Shard> Shards() {
  std::vector<Shard> all;
  for (const Account a : {Account::New, Account::Rich})
    for (int i = 0; i < kShards; ++i) all.push_back({a, i});
  return all;
}

INSTANTIATE_TEST_SUITE_P(Shards, SceneCrawl, ::testing::ValuesIn(Shards()),
                         [](const ::testing::TestParamInfo<Shard>& info) {
                           return std::string(ShortName(info.param.account)) +
                                  std::to_string(info.param.index);
                         });

// ---- every kind of battle, at a few moments of its course ----

struct BattleKind {
  const char* name;
  bool guided;  // a guided battle of the tutorial, fought by a new account; the others by one past it and a rich one
  // The scene the battle is chosen on (where the carrier and the stage lookups live), then the choice; empty for a
  // guided battle, which is loaded as it stands.
  const char* chosenOn;
  std::function<void(BattleInfoScript&, PlayerScript&)> choose;
  std::string battleScene;
};

std::shared_ptr<EventInfoClass> RunningEvent(PlayerScript& p) {
  if (!p.currentlyActiveEventList.empty()) return p.currentlyActiveEventList.front();
  for (const auto& event : p.eventInfoList)
    if (event && event->startDate < app::GalleryDate() && event->endDate > app::GalleryDate()) {
      event->InitializeEvent();
      p.currentlyActiveEventList.push_back(event);
      return event;
    }
  return nullptr;
}

std::vector<BattleKind> BattleKinds() {
  auto stage = [](const std::string& type, int number, std::string key = "none") {
    return [type, number, key](BattleInfoScript& c, PlayerScript&) { c.SetBattleTo(number, key, type, nullptr); };
  };
  const side_modes::Mine& mine = side_modes::kMines.front();
  return {
      {"Story", false, stage_select_paths::kMapScene, stage(Constants::StoryStage, 1),
       Constants::BattleStoryScene},
      {"Event", false, events_paths::kScene,
       [](BattleInfoScript& c, PlayerScript& p) {
         const auto event = RunningEvent(p);
         ASSERT_NE(event, nullptr) << "the gallery's day runs events";
         c.SetBattleTo(1, event->name, Constants::EventStage, event);
       },
       Constants::BattleStoryScene},
      {"Arena", false, arena_paths::kScene, stage(Constants::ArenaBattleStage, 1),
       Constants::ArenaBattleScene},
      {"Tower", false, stage_select_paths::kTowerScene, stage(Constants::BattleTowerStage, 7),
       Constants::BattleStoryScene},
      {"Gold", false, stage_select_paths::kMapScene, stage(Constants::GoldStage, 3),
       Constants::BattleStoryScene},
      {"XP", false, stage_select_paths::kMapScene, stage(Constants::XPStage, 7), Constants::BattleStoryScene},
      {"Mine", false, side_mode_paths::kMineScene, stage(Constants::MagicMineStage, 1, mine.key),
       Constants::BattleStoryScene},
      {"StarShards", false, side_mode_paths::kFarmScene,
       [](BattleInfoScript& c, PlayerScript&) {
         c.elementType = ElementType::Light;
         c.SetBattleTo(1, "Saber of Light", Constants::StarShardStage, nullptr);
       },
       Constants::BattleStoryScene},
      {"Tutorial5", true, nullptr, nullptr, Constants::Tutorial5BattleScene},
      {"Tutorial7", true, nullptr, nullptr, Constants::Tutorial7BattleScene},
      {"Tutorial9", true, nullptr, nullptr, Constants::Tutorial9BattleScene},
  };
}

// The party a battle is fought with: the account's as it stands (a battle still running 10 s in is then won),
// one that hits hard and wins, or one too weak to win (a battle still running 10 s in is then lost).
enum class Party { AsItStands, Strong, Weak };
const char* Name(Party p) {
  switch (p) {
    case Party::AsItStands: return "its party";
    case Party::Strong: return "a strong party";
    case Party::Weak: return "a weak party";
  }
  return "";
}

const char* ShortName(Party p) {
  switch (p) {
    case Party::AsItStands: return "ItsParty";
    case Party::Strong: return "StrongParty";
    case Party::Weak: return "WeakParty";
  }
  return "";
}

struct BattleRun {
  BattleKind kind;
  Account account;
  Party party;
};
void PrintTo(const BattleRun& r, std::ostream* out) {
  *out << r.kind.name << ", " << Name(r.account) << ", " << Name(r.party);
}

class BattleCrawl : public LayoutCrawl, public ::testing::WithParamInterface<BattleRun> {
 protected:
  // The battle from a fresh world, chosen as its screen chooses it.
  engine::Outcome StartBattle(const BattleKind& kind) {
    if (!kind.chosenOn) return Open(kind.battleScene);
    if (engine::Outcome o = Open(kind.chosenOn); !o) return o;
    BattleInfoScript* carrier = BattleInfoScript::Instance.get();
    PlayerScript* player = PlayerScript::Instance.get();
    if (!carrier || !player) return engine::Outcome::Fail(std::string("no battle carrier on ") + kind.chosenOn);
    kind.choose(*carrier, *player);
    if (carrier->EnemyCards.empty()) return engine::Outcome::Fail("the stage chosen has no enemies");
    if (engine::Outcome o = driver_.Load(kind.battleScene); !o) return o;
    driver_.Wait(kSettle);
    return engine::Outcome::Ok();
  }

  // Through the battle's course to its end popup, checked on the way: its opening (with its dialogue, when it has
  // one), each line of the dialogue, a hero's skill and the turns after it, auto battle 3, 6 and 10 s in, then the
  // end popup. A battle still running then is ended by the run's outcome.
  void FightToTheEnd(const std::string& label, bool won, bool check) {
    auto at = [&](const std::string& moment) {
      if (check) Check(label + ", " + moment);
    };
    at("opening");
    const std::string next = std::string(bs::kDialoguePlayer) + "/TextWindow/Next";
    for (int line = 1; line <= 20 && driver_.IsInteractable(next); ++line) {
      ASSERT_TRUE(driver_.Click(next));
      driver_.Wait(kSettle);
      at("dialogue line " + std::to_string(line) + " passed");
    }
    // A guided battle's lesson may hold the buttons under its pointer: then they are not pressed.
    if (driver_.Click(bs::kSkill1)) {
      driver_.Wait(0.6);
      at("after skill 1");
    }
    (void)driver_.Click(bs::kAutoStart);
    int elapsed = 0;
    for (const int seconds : {3, 6, 10}) {
      driver_.Wait(seconds - elapsed);
      elapsed = seconds;
      at(std::to_string(seconds) + " s of auto battle");
    }
    BattleManagerScript* bm = bs::Controller();
    ASSERT_NE(bm, nullptr) << label;
    if (bm->battleResult() == "none") won ? bm->Victory() : bm->Defeat();
    driver_.Wait(kSettle);
    at("end popup (" + bm->battleResult() + ")");
    if (check) std::cout << "[ battle ] " << label << " ends in " << bm->battleResult() << "\n";
  }
};

TEST_P(BattleCrawl, TheBattleItsEndPopupAndEachOfItsButtonsKeepTheLayoutRules) {
  const BattleRun& run = GetParam();
  const bool won = run.party != Party::Weak;
  std::optional<int> attack;
  if (run.party != Party::AsItStands) attack = won ? 5000 : 1;
  ASSERT_NO_FATAL_FAILURE(Make(run.account, attack));
  const std::string label =
      std::string(Name(run.account)) + ": " + run.kind.name + " battle with " + Name(run.party);
  if (engine::Outcome o = StartBattle(run.kind); !o) FAIL() << label << ": " << o.error;
  ASSERT_NO_FATAL_FAILURE(FightToTheEnd(label, won, true));
  // Each button the end popup shows, pressed from the same course.
  std::vector<std::string> buttons;
  for (const std::string& b : ShownButtons())
    if (b.rfind(bs::kVictoryPopup, 0) == 0 || b.rfind(bs::kDefeatPopup, 0) == 0) buttons.push_back(b);
  EXPECT_FALSE(buttons.empty()) << label << ": the end popup shows no button";
  for (const std::string& button : buttons) {
    if (engine::Outcome o = StartBattle(run.kind); !o) FAIL() << label << ": " << o.error;
    ASSERT_NO_FATAL_FAILURE(FightToTheEnd(label, won, false));
    if (engine::Outcome o = driver_.Click(button); !o) {
      ADD_FAILURE() << label << ", end popup: " << o.error;
      continue;
    }
    driver_.Wait(kSettle);
    Check(label + ", end popup > " + button);
  }
  std::cout << "[ crawled ] " << checked_ << " states\n";
}

std::vector<BattleRun> BattleRuns() {
  std::vector<BattleRun> all;
  for (const BattleKind& kind : BattleKinds())
    for (const Account account : {Account::New, Account::Starter, Account::Rich}) {
      if (kind.guided != (account == Account::New)) continue;
      for (const Party party : {Party::AsItStands, Party::Strong, Party::Weak}) all.push_back({kind, account, party});
    }
  return all;
}

INSTANTIATE_TEST_SUITE_P(Kinds, BattleCrawl, ::testing::ValuesIn(BattleRuns()),
                         [](const ::testing::TestParamInfo<BattleRun>& info) {
                           return std::string(info.param.kind.name) + ShortName(info.param.account) +
                                  ShortName(info.param.party);
                         });

}  // namespace

#endif
