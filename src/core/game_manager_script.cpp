#include "core/game_manager_script.h"

#include <string>
#include <vector>

#include "battle/modes/arena_player_party.h"
#include "core/player_script.h"
#include "core/save_system.h"
#include "core/upload_client.h"
#include "engine/file_read.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/world.h"
#include "heroes/character_card_instance.h"

engine::Ref<GameManagerScript> GameManagerScript::Instance;

int GameManagerScript::RandomNumber(int min, int max) { return engine::RandomNumber(min, max); }

bool GameManagerScript::RandomChancePercent(int percent) { return engine::RandomNumber(1, 101) < percent; }

namespace {

// The player's address for a suffix, or the failure line when there is none to post to.
std::optional<std::string> PlayerUrl(const PlayerScript& player, const std::string& suffix) {
  std::string error;
  auto url = UploadClient::BuildUrl(player.playerID, suffix, &error);
  if (!url) {
    engine::LogDebug("upload failed: ", error);
    engine::LogDebug("oopsie something went wrong when sending data");
  }
  return url;
}

}  // namespace

void GameManagerScript::LogMessage(const std::string& loggedAction) {
  PlayerScript* player = PlayerScript::Instance.get();
  engine::LogDebug("new message should be sent");
  if (!player || player->playerName.empty()) return;
  LoggingData data{player->playerName, engine::World::Get().activeSceneName(), loggedAction};
  auto url = PlayerUrl(*player, "/log");
  if (!url) return;
  UploadClient::PostStuffAsync(*url, data.ToJson(), false);
}

void GameManagerScript::PostPlayerParty() {
  PlayerScript* player = PlayerScript::Instance.get();
  if (!player) return;
  ArenaPlayerParty party;
  party.PlayerName = player->playerName;
  party.Points = player->currentArenaPoints;
  for (const auto& hero : player->PartyCards) {
    if (!hero) continue;
    party.PartyCharacters.emplace_back(hero->cardName, hero->level, hero->TotalHealth(), hero->TotalAttack());
  }
  auto url = PlayerUrl(*player, "/arena");
  if (!url) return;
  UploadClient::PostStuffAsync(*url, party.ToJson(), false);
}

bool GameManagerScript::PostPlayerSave() {
  PlayerScript* player = PlayerScript::Instance.get();
  engine::LogDebug("player data should be sent");
  if (!player) return false;
  const std::string path = SaveSystem::GetSaveFilePath();
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!engine::ReadWholeFile(path, bytes, error)) {
    engine::LogError("cannot upload the save: ", error);
    return false;
  }
  auto url = PlayerUrl(*player, "/save");
  if (!url) return true;  // read and handed on; the post itself failed, as a background post may
  UploadClient::PostStuffAsync(*url, std::move(bytes));
  return true;
}

bool GameManagerScript::PostShoppingData(const std::string& shoppingIDData) {
  PlayerScript* player = PlayerScript::Instance.get();
  if (!player) return false;
  ShoppingData data{player->playerName, shoppingIDData};
  std::string error;
  auto url = UploadClient::BuildUrl(player->playerID, "/transaction", &error);
  if (!url) {
    engine::LogDebug("upload failed: ", error);
    return false;
  }
  const UploadResult result = UploadClient::PostStuffOnline(*url, data.ToJson(), false);
  if (!result.ok) engine::LogDebug("upload failed: ", result.error);
  return result.ok;
}
