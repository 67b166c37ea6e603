// The layout crawl: from each scene's opening, on a new account, a rich one and a late-game one, every shown button
// pressed up to two deep, and every kind of battle at a few moments of its course (the guided ones on a new account,
// the others on one past the tutorial, a rich one and a late-game one), each state run through the layout check with
// the window's font (headless: the window's measures without a window). A state is checked once the clock
// has run past the short show animations (the dialogue sliding in, a tab's one frame), as a player sees it. Every
// path starts from the same world: the account's save put back, the clocks and the seed fixed, so a run finds the
// same states every time. A fault is reported once, with the first state that showed it and how many did.
#ifdef KESTROVANE_HAS_WINDOW
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <limits>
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
#include "base/item_types.h"
#include "base/reward_keys.h"
#include "battle/arena/arena_scene.h"
#include "battle/battle_info_script.h"
#include "battle/battle_scene/battle_manager_script.h"
#include "battle/battle_scene/battle_scene_builder.h"
#include "battle/events/events_scene.h"
#include "battle/modes/event_info_class.h"
#include "battle/pieces/stats_popups/stats_popups.h"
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
#include "engine/resources.h"
#include "engine/settings.h"
#include "engine/widgets.h"
#include "engine/world.h"
#include "heroes/character_card_instance.h"
#include "heroes/inventory_item_instance.h"
#include "heroes/item.h"
#include "heroes/item_stat.h"
#include "support/scoped_env.h"
#include "support/scratch_settings.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace bs = battle_scene;

// A new account as a first start makes it; the same account past the tutorial with its two starting heroes in the
// party, as a player first fights the game's battles; a rich one; a late-game one, whose heroes show the largest
// numbers the game's tables allow (late_game below).
enum class Account { New, Starter, Rich, LateGame };
const char* Name(Account a) {
  switch (a) {
    case Account::New: return "new account";
    case Account::Starter: return "new account past the tutorial";
    case Account::Rich: return "rich account";
    case Account::LateGame: return "late-game account";
  }
  return "";
}
const char* ShortName(Account a) {
  switch (a) {
    case Account::New: return "New";
    case Account::Starter: return "Starter";
    case Account::Rich: return "Rich";
    case Account::LateGame: return "LateGame";
  }
  return "";
}

// ---- the late-game account ----

namespace late_game {

using Stat = ItemStat::Stat;

// A hero at the most the game's own rules take it: awakened, levelled, unleashed and empowered until a further step
// changes nothing (five stars, level 45, every star unleashed, both empower lines at their last level).
void MaxOut(CharacterCardInstance& hero) {
  for (int stars = -1; stars != hero.stars;) {
    stars = hero.stars;
    hero.Awaken();
  }
  for (int level = -1; level != hero.level;) {
    level = hero.level;
    hero.AddXP(std::numeric_limits<int>::max());
  }
  while (!hero.ReachedMaxUnleashedStars()) hero.UnleashStar();
  for (const char* line : {"HP", "Attack"})
    while (!hero.ReachedMaxMagicalEmpower(line)) hero.IncreaseMagicalEnhancementLevel(line);
}

// What a set of gear is made for: the set its four items make, the main stat of a random helmet and boots (a
// weapon's and an armor's are fixed by their type), a random item's four substats, and the stat every enhance
// step raises.
struct Build {
  ItemSet set;
  Stat main;
  std::array<Stat, 4> subs;
  Stat raised;
};
// The largest health, and with it the largest crit shield of a tank.
constexpr Build kHealth{ItemSet::Health, Stat::HealthPerc,
                        {Stat::HealthFlat, Stat::AttackPerc, Stat::HealthPerc, Stat::CritDamage}, Stat::HealthPerc};
// A crit shield that outgrows the health it guards.
constexpr Build kCritShield{ItemSet::CritDamage, Stat::CritDamage,
                            {Stat::HealthPerc, Stat::CritChance, Stat::SkillCritChance, Stat::CritDamage},
                            Stat::CritDamage};
// The largest attack, and with it the largest hits.
constexpr Build kAttack{ItemSet::Attack, Stat::AttackPerc,
                        {Stat::AttackFlat, Stat::AttackPerc, Stat::CritChance, Stat::CritDamage}, Stat::AttackPerc};

// The highest start value of a random stat, found as the item generation test finds it: the most of many draws.
int HighestStart(Stat kind, ItemRarity rarity, bool main) {
  ItemStat stat(kind, 0);
  int highest = std::numeric_limits<int>::min();
  for (int n = 0; n < 3000; ++n) {
    main ? stat.RollStartingMainValue(rarity) : stat.RollStartingSubValue(rarity);
    highest = std::max(highest, stat.statValue);
  }
  return highest;
}

// The item of the template at its last enhance level, every value at the top of its range (a range's top is an
// excluded bound) and every substat raise on the build's stat: a template's own stats where it lists them, else
// the build's random ones.
std::shared_ptr<InventoryItemInstance> BestItem(std::shared_ptr<const Item> t, const Build& build) {
  auto item = std::make_shared<InventoryItemInstance>(t);
  const int steps = InventoryItemInstance::UPGRADE_MAX;
  const int subSteps = (steps + 1) / 2;  // the odd levels raise a substat
  item->upgradeLevel = steps;
  item->itemSet = build.set;
  std::vector<int> subRaises;
  if (!t->itemStatTemplateList.empty()) {
    const ItemStatTemplate& main = t->mainStatTemplate;
    item->mainStat = ItemStat(main.statName, main.statStartMax - 1 + steps * (main.statUpgradeMax - 1));
    for (const ItemStatTemplate& entry : t->itemStatTemplateList) {
      item->statList.emplace_back(entry.statName, entry.statStartMax - 1);
      subRaises.push_back(entry.statUpgradeMax - 1);
    }
  } else {
    const Stat mainKind =
        t->type == ItemType::Weapon ? Stat::AttackFlat : t->type == ItemType::Armor ? Stat::HealthFlat : build.main;
    item->mainStat = ItemStat(mainKind, HighestStart(mainKind, t->rarity, true));
    item->mainStat.statValue += steps * (item->mainStat.GetMainStatMaximumUpgrade() - 1);
    for (const Stat kind : build.subs) {
      item->statList.emplace_back(kind, HighestStart(kind, t->rarity, false));
      subRaises.push_back(item->statList.back().GetSubStatMaximumUpgrade() - 1);
    }
  }
  item->mainStat.timesUpgraded = steps;
  for (std::size_t i = 0; i < item->statList.size(); ++i)
    if (item->statList[i].statName == build.raised) {
      item->statList[i].statValue += subSteps * subRaises[i];
      item->statList[i].timesUpgraded = subSteps;
      break;
    }
  return item;
}

// How much of a stat an item gives.
int Amount(const InventoryItemInstance& item, Stat kind) {
  int sum = item.mainStat.statName == kind ? item.mainStat.statValue : 0;
  for (const ItemStat& stat : item.statList)
    if (stat.statName == kind) sum += stat.statValue;
  return sum;
}

// Every item template, once.
const std::vector<std::shared_ptr<const Item>>& ItemTemplates() {
  static const std::vector<std::shared_ptr<const Item>> all = [] {
    std::vector<std::shared_ptr<const Item>> out;
    for (const std::string& name : engine::Resources::ListFolder("InventoryItems"))
      if (auto t = engine::Resources::Load<Item>("InventoryItems/" + name)) out.push_back(std::move(t));
    return out;
  }();
  return all;
}

// For each slot, the best item of the build the hero can wear: the most of the build's stat, then the rarer; put on
// as a player puts it on.
void Gear(PlayerScript& player, CharacterCardInstance& hero, const Build& build) {
  for (const ItemType type : {ItemType::Weapon, ItemType::Helmet, ItemType::Armor, ItemType::Boots}) {
    std::shared_ptr<InventoryItemInstance> best;
    for (const auto& t : ItemTemplates()) {
      if (t->type != type) continue;
      auto item = BestItem(t, build);
      if (!hero.CanEquipItem(*item)) continue;
      if (!best || Amount(*item, build.raised) > Amount(*best, build.raised) ||
          (Amount(*item, build.raised) == Amount(*best, build.raised) && t->rarity > best->itemTemplate->rarity))
        best = std::move(item);
    }
    ASSERT_NE(best, nullptr) << hero.cardName << " has no " << ToString(type) << " to wear";
    player.InventoryItems.push_back(best);
    hero.ChangeItem(best);
  }
  EXPECT_EQ(ToString(hero.activeSetBonus), ToString(build.set)) << hero.cardName;
}

// The tank among the starting heroes, whose crit shield a crit-damage build makes larger than its health.
constexpr const char* kCritShieldHero = "EarthKnight";

// Past the tutorial as a player who has come far: every hero of the game (no fodder) at the most the rules take it,
// and a party of five in the best gear the item tables allow: the three heroes of the largest health in health
// gear (Brask reaches 68,623), the starting tank in crit-shield gear and the hero of the largest attack in attack
// gear.
void Make(PlayerScript& player) {
  std::set<std::string> owned;
  for (const auto& hero : player.CharacterCards) owned.insert(hero->cardName);
  for (const std::string& name : engine::Resources::ListFolder("CardCharacters"))
    if (!reward_keys::IsFodder(name) && !owned.count(name)) {
      ASSERT_TRUE(player.ReceiveItem(Constants::CHARACTER, 1, "Test", name)) << name;
    }
  for (const auto& hero : player.CharacterCards) {
    MaxOut(*hero);
    ASSERT_EQ(hero->level, Constants::CURRENT_HERO_MAX_LEVEL) << hero->cardName;
  }
  std::vector<std::shared_ptr<CharacterCardInstance>> byHealth = player.CharacterCards, party;
  std::stable_sort(byHealth.begin(), byHealth.end(), [](const auto& a, const auto& b) {
    return a->TotalHealth() > b->TotalHealth();
  });
  auto join = [&](const std::shared_ptr<CharacterCardInstance>& hero, const Build& build) {
    ASSERT_NO_FATAL_FAILURE(Gear(player, *hero, build));
    party.push_back(hero);
  };
  auto inParty = [&](const std::shared_ptr<CharacterCardInstance>& hero) {
    return std::find(party.begin(), party.end(), hero) != party.end();
  };
  const auto tank = std::find_if(byHealth.begin(), byHealth.end(),
                                 [](const auto& hero) { return hero->cardName == kCritShieldHero; });
  ASSERT_NE(tank, byHealth.end()) << kCritShieldHero;
  for (const auto& hero : byHealth)
    if (party.size() < 3 && hero != *tank) {
      ASSERT_NO_FATAL_FAILURE(join(hero, kHealth));
    }
  ASSERT_NO_FATAL_FAILURE(join(*tank, kCritShield));
  std::shared_ptr<CharacterCardInstance> striker;
  for (const auto& hero : byHealth)
    if (!inParty(hero) && (!striker || hero->TotalAttack() > striker->TotalAttack())) striker = hero;
  ASSERT_NE(striker, nullptr);
  ASSERT_NO_FATAL_FAILURE(join(striker, kAttack));
  for (const auto& hero : player.PartyCards) hero->isInStoryParty = false;
  player.PartyCards = party;
  for (const auto& hero : player.PartyCards) hero->isInStoryParty = true;
}

}  // namespace late_game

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
  LayoutCrawl() : scoped_(testing_support::ScratchSettings(data_.path())) {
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
    if (account == Account::Starter || account == Account::LateGame) {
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
    if (account == Account::LateGame) {
      ASSERT_NO_FATAL_FAILURE(late_game::Make(*player));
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
  for (const Account a : {Account::New, Account::Rich, Account::LateGame})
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
  // one), each line of the dialogue, each combatant's stats popup, a hero's skill and the turns after it, auto
  // battle 3, 6 and 10 s in, then the end popup. A battle still running then is ended by the run's outcome.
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
    // Each combatant's stats popup, opened by a long press as a player opens it, then closed.
    for (const bool hero : {true, false})
      for (int slot = 0; slot < bs::kSlots; ++slot) {
        const std::string who = hero ? bs::HeroPath(slot) : bs::EnemyPath(slot);
        const char* popup = hero ? stats_popups::kHeroPopup : stats_popups::kEnemyPopup;
        if (!driver_.IsVisible(who) || !driver_.Hold(who, 0.7f)) continue;
        driver_.Wait(kSettle);
        if (!driver_.IsVisible(popup)) continue;
        at(std::string(hero ? "hero" : "enemy") + " stats popup of slot " + std::to_string(slot));
        (void)driver_.Click(hero ? stats_popups::kHeroClose : stats_popups::kEnemyClose);
        driver_.Wait(kSettle);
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
    for (const Account account : {Account::New, Account::Starter, Account::Rich, Account::LateGame}) {
      if (kind.guided != (account == Account::New)) continue;
      for (const Party party : {Party::AsItStands, Party::Strong, Party::Weak}) {
        // The late-game party is as strong as the tables allow: a stronger one would show numbers play never does.
        if (account == Account::LateGame && party == Party::Strong) continue;
        all.push_back({kind, account, party});
      }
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
