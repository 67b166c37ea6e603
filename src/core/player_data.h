#pragma once
// The saved record: a member-by-member copy of the saved part of the player state, with every owned record
// inside it, in the order the save file keeps them. A reference the file holds as null (or a member an older
// save does not have) reads back as an empty optional / null pointer, so the account start can tell "missing"
// from "empty" and repair it.
//
// Records are the very objects of the player state (shared_ptr): building a PlayerData copies no hero or item,
// and a hero or item that two places refer to is written once and comes back as one object in both places.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/player_data_figures.h"
#include "core/player_script.h"
#include "engine/datetime.h"
#include "engine/guid.h"
#include "engine/nrbf/nrbf.h"

class PlayerData {
 public:
  PlayerData() = default;
  // Copies the saved fields of the player (members that are always written empty stay so).
  explicit PlayerData(const PlayerScript& player);

  // ---- members, in file order ----
  int buttonClicked = 0;                                                          // 0: always 0
  engine::DateTime accountCreationDate;                                           // 1
  std::optional<CharacterCardList> characterCards;                                // 2
  std::optional<CharacterCardList> storyPartyCards;                               // 3
  std::optional<InventoryItemList> inventoryItems;                                // 4
  std::optional<StringMap<std::shared_ptr<ConsumableItemInstance>>> ConsumableItems;  // 5
  std::optional<ShopItemList> eventShopItems;                                     // 6: always none
  std::optional<ShopItemList> gemShopItems;                                       // 7
  std::optional<ShopItemList> goldShopItems;                                      // 8
  std::optional<ShopItemList> arenaShopItems;                                     // 9
  bool arenaWeekFinished = false;                                                 // 10
  bool arenaDayFinished = false;                                                  // 11
  int arenaTokens = 0;                                                            // 12
  int currentArenaPoints = 0;                                                     // 13
  int arenaTickets = 0;                                                           // 14
  int arenaWins = 0;                                                              // 15
  int arenaDefeats = 0;                                                           // 16
  int arenaConsecutiveWins = 0;                                                   // 17
  std::optional<StringSet> acquiredHeroes;                                        // 18
  int diamonds = 0;                                                               // 19
  int diamondsSpentDuringRechargeEvent = 0;                                       // 20
  int inventorySlotsCount = 0;                                                    // 21
  int characterSlotsCount = 0;                                                    // 22
  int level = 0;                                                                  // 23
  int currentXP = 0;                                                              // 24
  int nextLevelXP = 0;                                                            // 25
  int gold = 0;                                                                   // 26
  int stamina = 0;                                                                // 27
  int maxStamina = 0;                                                             // 28
  int missionStamina = 0;                                                         // 29
  int highestClearedStage = 0;                                                    // 30
  bool skipOldStory = false;                                                      // 31
  int currentTowerStage = 0;                                                      // 32
  engine::DateTime lastStaminaIncrease;                                           // 33
  std::optional<EventInfoList> eventInfoList;                                     // 34: always none
  std::optional<EventInfoList> currentlyActiveEventList;                          // 35
  std::shared_ptr<BattlePass> currentlyActiveBattlePass;                          // 36
  std::optional<std::string> heroSorting;                                         // 37
  bool heroSortAscending = false;                                                 // 38
  bool autoBattleOn = false;                                                      // 39
  float mainVolume = 0.0f;                                                        // 40
  engine::Guid playerID;                                                          // 41
  std::optional<std::string> playerName;                                          // 42
  bool EulaAccepted = false;                                                      // 43
  bool ScuffedWarningAccepted = false;                                            // 44
  bool reservedFlag = false;                                                      // 45: always false, not read
  std::optional<std::vector<std::string>> shoppingDataList;                       // 46
  std::optional<std::vector<std::string>> shoppingDataListToSend;                 // 47
  bool tutorialFinished = false;                                                  // 48
  int tutorialLevel = 0;                                                          // 49
  std::optional<StringMap<bool>> variousBoolDictionary;                           // 50
  int previousMaxHeroLevel = 0;                                                   // 51
  std::optional<std::vector<int>> stageStarsList;                                 // 52
  std::optional<StringMap<int>> specialStarsDict;                                 // 53
  std::optional<std::vector<int>> mainEventStars;                                 // 54: always none
  std::optional<MissionList> dailyMissionList;                                    // 55
  std::optional<MissionList> weeklyMissionList;                                   // 56
  std::optional<MissionList> campaignMissionList;                                 // 57
  std::optional<MissionList> challengeMissionList;                                // 58
  engine::DateTime dailyMissionSetDate;                                           // 59
  engine::DateTime weeklyMissionSetDate;                                          // 60
  bool dailyTotalClaimed = false;                                                 // 61
  bool weeklyTotalClaimed = false;                                                // 62
  int dailyStaminaAds = 0;                                                        // 63
  int dailyGoldStageClears = 0;                                                   // 64
  int dailyXPStageClears = 0;                                                     // 65
  int magicMineEntries = 0;                                                       // 66
  int starShardEntries = 0;                                                       // 67
  std::optional<StringMap<int>> starShardClears;                                  // 68
  engine::DateTime monthlyRewardsEndDate;                                         // 69
  int monthlyLoginDays = 0;                                                       // 70
  std::optional<InboxItemList> internalInboxToDeliverList;                        // 71
  std::optional<InboxItemList> inboxItemList;                                     // 72
  PlayerScript::AccountStatus accountStatus = PlayerScript::AccountStatus::None;  // 73
  std::shared_ptr<SummonPities> summonPities;                                     // 74

  // ---- the save-format layer ----
  // The record as the stream's object graph (class records of the game's library, platform lists,
  // dictionaries, hash sets, GUID, enums).
  engine::nrbf::ObjectPtr ToStream() const;
  // The record from a stream's root. Null, with the reason in error, when the root is not a player record or a
  // member holds the wrong kind of value.
  static std::shared_ptr<PlayerData> FromStream(const engine::nrbf::Value& root, std::string& error);
  // The record straight to the stream's bytes, into bytes (cleared first, its room reused): the very bytes
  // nrbf::Write(ToStream()) gives, without the object graph, and what a reader will count of them. False, with
  // the reason, when a value cannot be written.
  bool ToBytes(std::vector<std::uint8_t>& bytes, std::string& error, PlayerDataFigures* figures = nullptr) const;
  // The record straight from the stream's bytes, with the reader's limits in options. Null when the stream is
  // damaged, or merely in a form this path leaves to Read() and FromStream(), which take every stream this one
  // takes, give the same record, and tell what is wrong with the others.
  static std::shared_ptr<PlayerData> FromBytes(std::span<const std::uint8_t> bytes,
                                               const engine::nrbf::ReadOptions& options);
  // Links every record of a loaded record to its template by the saved name, through the asset index only (a
  // name can never reach outside the assets): heroes, items (listed and worn), consumable stacks and shop offers.
  // A record whose template is missing is kept as saved and logged; nothing reads a missing template. Returns
  // how many records have no template.
  int LinkTemplates() const;
  // The class of the stream's root.
  static constexpr const char* kStreamClass = "PlayerData";
  // The class names a player record's stream may hold (for the reader's allow list).
  static const std::vector<std::string>& StreamClassNames();
};
