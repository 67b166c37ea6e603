// The saved record: copied from the player, linked to its templates after a load, and put to and taken from
// the save format. The format itself is one member list per record (player_data_members.h) walked four ways, one
// file each (player_data_codec.h): the object graph out and in, the bytes out and in. The byte writer gives
// exactly the bytes nrbf::Write(ToStream()) gives; the byte reader fills the records in one pass over a flat
// table of the stream and leaves any stream in a form it does not expect to the object-graph path, which
// explains what is wrong.
#include "core/player_data.h"

#include "core/player_data_codec.h"
#include "core/player_data_members.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "heroes/card_character.h"
#include "heroes/item.h"

// Copies the containers but shares the records they point to, so a later change to one of the
// player's heroes or items shows in this record too, and linking templates here writes into the
// player's own objects. Members missing from this list, such as eventShopItems and reservedFlag,
// keep the defaults of their declarations; a new saved member left out here would be written with
// its default, with no error to show it.
PlayerData::PlayerData(const PlayerScript& p)
    : buttonClicked(0),
      accountCreationDate(p.accountCreationDate),
      characterCards(p.CharacterCards),
      storyPartyCards(p.PartyCards),
      inventoryItems(p.InventoryItems),
      ConsumableItems(p.ConsumableItems),
      gemShopItems(p.GemShopItems),
      goldShopItems(p.GoldShopItems),
      arenaShopItems(p.ArenaShopItems),
      arenaWeekFinished(p.arenaWeekFinished),
      arenaDayFinished(p.arenaDayFinished),
      arenaTokens(p.arenaTokens),
      currentArenaPoints(p.currentArenaPoints),
      arenaTickets(p.arenaTickets),
      arenaWins(p.arenaWins),
      arenaDefeats(p.arenaDefeats),
      arenaConsecutiveWins(p.arenaConsecutiveWins),
      acquiredHeroes(p.acquiredHeroes),
      diamonds(p.diamonds),
      diamondsSpentDuringRechargeEvent(p.diamondsSpentDuringRechargeEvent),
      inventorySlotsCount(p.inventorySlotsCount),
      characterSlotsCount(p.characterSlotsCount),
      level(p.level),
      currentXP(p.currentXP),
      nextLevelXP(p.nextLevelXP),
      gold(p.gold),
      stamina(p.stamina),
      maxStamina(p.maxStamina),
      missionStamina(p.missionStamina),
      highestClearedStage(p.highestClearedStage),
      skipOldStory(p.skipOldStory),
      currentTowerStage(p.currentTowerStage),
      lastStaminaIncrease(p.lastStaminaIncrease),
      currentlyActiveEventList(p.currentlyActiveEventList),
      currentlyActiveBattlePass(p.currentlyActiveBattlePass),
      heroSorting(p.heroSorting),
      heroSortAscending(p.heroSortAscending),
      autoBattleOn(p.autoBattleOn),
      mainVolume(p.mainVolume),
      playerID(p.playerID),
      playerName(p.playerName),
      EulaAccepted(p.EulaAccepted),
      ScuffedWarningAccepted(p.ScuffedWarningAccepted),
      shoppingDataList(p.shoppingDataList),
      shoppingDataListToSend(p.shoppingDataListToSend),
      tutorialFinished(p.tutorialFinished),
      tutorialLevel(p.tutorialLevel),
      variousBoolDictionary(p.variousBoolDictionary),
      previousMaxHeroLevel(p.previousMaxHeroLevel),
      stageStarsList(p.stageStarsList),
      specialStarsDict(p.specialStarsDict),
      dailyMissionList(p.dailyMissionList),
      weeklyMissionList(p.weeklyMissionList),
      campaignMissionList(p.campaignMissionList),
      challengeMissionList(p.challengeMissionList),
      dailyMissionSetDate(p.dailyMissionSetDate),
      weeklyMissionSetDate(p.weeklyMissionSetDate),
      dailyTotalClaimed(p.dailyTotalClaimed),
      weeklyTotalClaimed(p.weeklyTotalClaimed),
      dailyStaminaAds(p.dailyStaminaAds),
      dailyGoldStageClears(p.dailyGoldStageClears),
      dailyXPStageClears(p.dailyXPStageClears),
      magicMineEntries(p.magicMineEntries),
      starShardEntries(p.starShardEntries),
      starShardClears(p.starShardClears),
      monthlyRewardsEndDate(p.monthlyRewardsEndDate),
      monthlyLoginDays(p.monthlyLoginDays),
      internalInboxToDeliverList(p.internalInboxToDeliverList),
      inboxItemList(p.inboxItemList),
      accountStatus(p.accountStatus),
      summonPities(p.summonPities) {}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. A record or enum class added to the format needs its name here as well, since the
// reader's allow list is drawn from it.
const std::vector<std::string>& PlayerData::StreamClassNames() {
  using namespace player_data_stream;
  static const std::vector<std::string> kNames = {
      kPlayerData, kHero,      kItem,          kItemStat,    kStatEnum.name,      kItemSetEnum.name,
      kConsumable, kShopItem,  kCurrencyEnum.name, kEvent,   kBattlePass,         kBattlePassReward,
      kMission,    kInboxItem, kSummonPities,  kAccountStatusEnum.name};
  return kNames;
}

engine::nrbf::ObjectPtr PlayerData::ToStream() const { return player_data_stream::WriteGraph(*this); }

std::shared_ptr<PlayerData> PlayerData::FromStream(const engine::nrbf::Value& root, std::string& error) {
  return player_data_stream::ReadGraph(root, error);
}

// WriteBytes takes the figures by reference, so a local that is thrown away stands in when the
// caller passes none.
bool PlayerData::ToBytes(std::vector<std::uint8_t>& bytes, std::string& error, PlayerDataFigures* figures) const {
  PlayerDataFigures tallied;
  return player_data_stream::WriteBytes(*this, bytes, error, figures ? *figures : tallied);
}

std::shared_ptr<PlayerData> PlayerData::FromBytes(std::span<const std::uint8_t> bytes,
                                                  const engine::nrbf::ReadOptions& options) {
  return player_data_stream::ReadBytes(bytes, options);
}

// Can be const because it changes the records behind the shared pointers, not the members
// themselves. Absent lists and null entries are skipped without being counted.
int PlayerData::LinkTemplates() const {
  int missing = 0;
  // Looks the template up afresh on every call, replacing whatever was linked before; a hero named
  // "Knight" is sought at "CardCharacters/Knight". A failed lookup leaves cardTemplate null and
  // cardName untouched.
  auto hero = [&missing](const std::shared_ptr<CharacterCardInstance>& c) {
    if (!c) return;
    c->cardTemplate = engine::Resources::Load<CardCharacter>("CardCharacters/" + c->cardName);
    if (!c->cardTemplate) {
      ++missing;
      engine::LogError("No hero template CardCharacters/", c->cardName, "; the hero is kept as saved");
    }
  };
  auto item = [&missing](const std::shared_ptr<InventoryItemInstance>& i) {
    if (!i || i->itemTemplate) return;  // a worn item is also listed: link it once
    i->itemTemplate = engine::Resources::Load<Item>("InventoryItems/" + i->itemName);
    if (!i->itemTemplate) {
      ++missing;
      engine::LogError("No item template InventoryItems/", i->itemName, "; the item is kept as saved");
    }
  };
  // Takes the optional itself so that a list the save lacks needs no check at the call.
  // UpdateTemplate returns nothing used here, so offers never add to the count.
  auto offers = [](const std::optional<ShopItemList>& list) {
    if (!list) return;
    for (const auto& offer : *list)
      if (offer) offer->UpdateTemplate();
  };
  // Walks pointers to the two members so that neither list is copied. A party hero that is also in
  // characterCards is normally the same object, and the second visit just repeats the lookup.
  for (const auto* list : {&characterCards, &storyPartyCards}) {
    if (!*list) continue;
    for (const auto& c : **list) hero(c);
  }
  // Listed items go first; a worn item that is the same object then already has its template when
  // its hero's slots are visited, and returns at once.
  if (inventoryItems)
    for (const auto& i : *inventoryItems) item(i);
  // The four slots are taken by address to avoid copying shared pointers. An empty slot is a null
  // pointer, which the item step ignores.
  if (characterCards)
    for (const auto& c : *characterCards)
      if (c)
        for (const auto* slot : {&c->equipedWeapon, &c->equipedHelmet, &c->equipedArmor, &c->equipedBoots})
          item(*slot);
  // The stack finds its own template and reports success as a bool. The log gives the dictionary
  // key beside itemName because the two are stored separately and the key tells which entry is
  // affected.
  if (ConsumableItems)
    for (const auto& [key, stack] : *ConsumableItems)
      if (stack && !stack->RelinkTemplate()) {
        ++missing;
        engine::LogError("No consumable template ConsumableItems/", stack->itemName, " for the stack \"", key,
                         "\"; the stack is kept as saved");
      }
  // Each event carries its own offers, apart from the shop lists below, so they have to be reached
  // through the event.
  if (currentlyActiveEventList)
    for (const auto& e : *currentlyActiveEventList)
      if (e)
        for (const auto& offer : e->EventShopItems)
          if (offer) offer->UpdateTemplate();
  // The record's own eventShopItems is not passed, as it is always none.
  offers(gemShopItems);
  offers(goldShopItems);
  offers(arenaShopItems);
  // Zero means every hero, item and consumable lookup succeeded; it says nothing about shop
  // offers.
  return missing;
}
