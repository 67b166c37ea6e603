/*
 * Ties scene names to the functions that build them, so that the world can build a scene when it
 * is loaded by name. Registering only stores the builders; their code runs later, at load time.
 * The lobby's entry chains several builders, and the tutorial scenes share one that is told which
 * scene to make. The same call also adds a service popup builder and hooks the back key.
 */
#include "app/scenes.h"

#include "base/constants.h"
#include "battle/arena/arena_scene.h"
#include "battle/battle_scene/battle_scene_builder.h"
#include "battle/events/events_scene.h"
#include "battle/side_modes/side_mode_scenes.h"
#include "battle/stage_select/stage_select_scenes.h"
#include "battle/tutorial/tutorial_scenes.h"
#include "core/lobby/lobby_scene.h"
#include "core/pieces/shared_popups/game_manager_builder.h"
#include "core/title/title_scene_builders.h"
#include "economy/battle_pass/battle_pass_builder.h"
#include "economy/deals/deals_builder.h"
#include "economy/inbox/inbox_builder.h"
#include "economy/login_panel/login_panel_builder.h"
#include "economy/missions/missions_builder.h"
#include "economy/notices/notices_builder.h"
#include "economy/shop/shop_scene.h"
#include "economy/summon/summon_scene.h"
#include "engine/back.h"
#include "engine/world.h"
#include "heroes/consumables/consumable_inventory_scene.h"
#include "heroes/formation/formation_scene.h"
#include "heroes/hero_album/hero_album_builder.h"
#include "heroes/heroes_screen/heroes_scene_builder.h"
#include "heroes/inventory/inventory_scene.h"

namespace app {

using namespace engine;

void RegisterGameScenes() {
  World& world = World::Get();
  world.RegisterScene(kFirstScene, BuildFirstScene);
  world.RegisterScene(title_paths::kScene, BuildTitleScene);
  world.RegisterScene(Constants::HeroesScene, [] { BuildHeroesScene(); });
  world.RegisterScene(Constants::HeroAlbum, [] { BuildHeroAlbumScene(); });
  // The order inside matters: the panel builders are handed objects that FindGlobal looks up by
  // path, so BuildLobbyScene has to make the buttons and popups first.
  world.RegisterScene(lobby_paths::kScene, [] {
    BuildLobbyScene();
    // The lobby's economy popups, filled by their own screens' builders.
    BuildBattlePassPanel(GameObject::FindGlobal(lobby_paths::kBattlePassButton),
                         GameObject::FindGlobal(lobby_paths::kBattlePassPopup));
    BuildDealsPopup(GameObject::FindGlobal(lobby_paths::kDealsButton), GameObject::FindGlobal(lobby_paths::kDealsPopup));
    BuildInboxPopup(GameObject::FindGlobal(lobby_paths::kInboxButton), GameObject::FindGlobal(lobby_paths::kMailboxPopup));
    BuildNoticesPopup(GameObject::FindGlobal(lobby_paths::kNoticesButton),
                      GameObject::FindGlobal(lobby_paths::kNoticesPopup));
    BuildMissionsPopup(GameObject::FindGlobal(lobby_paths::kMissionsButton),
                       GameObject::FindGlobal(lobby_paths::kMissionsPopup));
    BuildLoginPanel(GameObject::FindGlobal(lobby_paths::kLoginButton),
                    GameObject::FindGlobal(lobby_paths::kLoginCalendarPopup));
  });
  world.RegisterScene(summon_scene::kScene, summon_scene::BuildSummonScene);
  // The story and arena names share one builder, which takes no argument, so the name is not
  // passed to it. What tells the battles apart is set before loading, as the gallery does with a
  // BattleInfoScript whose stageType is the arena's.
  world.RegisterScene(Constants::BattleStoryScene, battle_scene::BuildBattleScene);
  world.RegisterScene(Constants::ArenaBattleScene, battle_scene::BuildBattleScene);
  world.RegisterScene(arena_paths::kScene, BuildArenaScene);
  world.RegisterScene(stage_select_paths::kSelectScene, BuildSelectBattleTypeScene);
  world.RegisterScene(stage_select_paths::kMapScene, BuildStoryChapterScene);
  world.RegisterScene(stage_select_paths::kTowerScene, BuildBattleTowerScene);
  world.RegisterScene(side_mode_paths::kMineScene, BuildMagicMineScene);
  world.RegisterScene(side_mode_paths::kFarmScene, BuildStarShardsFarmScene);
  world.RegisterScene(events_paths::kScene, BuildSelectEventBattleScene);
  world.RegisterScene(shop_paths::kScene, BuildStoreScene);
  AddServicePopupBuilder(BuildShopSlider);
  world.RegisterScene(inventory_paths::kScene, BuildInventoryScene);
  // The pointer is captured by copy because the builder runs after the loop variable is gone; a
  // reference capture would dangle.
  for (const char* scene : tutorial_scenes::kScenes)
    world.RegisterScene(scene, [scene] { tutorial_scenes::Build(scene); });
  world.RegisterScene(consumables_paths::kScene, BuildConsumableInventoryScene);
  world.RegisterScene(formation_paths::kScene, [] { BuildFormationScene(); });
  // A local static is initialised once per process, so a repeated call adds no second listener.
  // With two, a single back press would call PressBack twice and could close a popup and then
  // leave the screen under it.
  static const bool backHooked = [] {
    BackPressed().AddListener([] { PressBack(); });
    return true;
  }();
  (void)backHooked;
}

}  // namespace app
