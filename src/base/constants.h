#pragma once
// The game's fixed vocabulary: level caps, scene and shop-tab names, reward, consumable and stage keys, mission
// objectives with their description formats, story and event names, and the empower and unleash tables. Every
// key that other code writes out as text is the same text as the constant here.
#include <string>
#include <string_view>
#include <vector>

// The currency of a price, of a not-enough popup and of a shop. 10 to 16 are the coins of the dated events.
// Saved as its number inside shop offers and events, so the numbers never change.
enum class Currency : int {
  Normal = 0,
  Event = 1,
  Gold = 2,
  Gem = 3,
  Stamina = 4,
  DarkLightToken = 5,
  DarkLightSelectionToken = 6,
  MagicMineEntry = 7,
  ArenaTickets = 8,
  ArenaTokens = 9,
  FireCoins = 10,
  EarthCoins = 11,
  WaterCoins = 12,
  TamsinCoins = 13,
  QueenIlseCoins = 14,
  CastimerCoins = 15,
  OdraCoins = 16,
};
inline constexpr int kCurrencyCount = 17;

// The value's own name ("Gold", "FireCoins"), as the not-enough texts show it; "" for a number outside the enum.
std::string_view CurrencyName(Currency currency);

struct Constants {
  // ---- level caps ----
  static constexpr int CURRENT_HERO_MAX_LEVEL = 45;
  static constexpr int CURRENT_PLAYER_MAX_LEVEL = 25;
  static constexpr int MaxMagicalHeroLevel = 10;

  // ---- scene names ----
  static inline const std::string StartingScene = "Starting2Scene";
  static inline const std::string FormationScene = "FormationScene";
  static inline const std::string LobbyScene = "LobbyScene";
  static inline const std::string BattleStoryScene = "BattleStoryScene";
  static inline const std::string SelectBattleTypeScene = "SelectBattleTypeScene";
  static inline const std::string InventoryScene = "InventoryScene";
  static inline const std::string HeroesScene = "HeroesScene";
  static inline const std::string SummonScene = "SummonScene";
  static inline const std::string ShopScene = "StoreScene";
  static inline const std::string ConsumableInventoryScene = "ConsumableInventoryScene";
  static inline const std::string FirstChapterStoryScene = "FirstStoryChapterScene";
  static inline const std::string HeroAlbum = "HeroAlbumScene";
  static inline const std::string ArenaScene = "ArenaScene";
  static inline const std::string ArenaBattleScene = "ArenaBattleScene";
  static inline const std::string MagicMineScene = "MagicMineScene";
  static inline const std::string StarShardsFarmScene = "StarShardsFarmScene";
  static inline const std::string BattleTowerScene = "BattleTowerScene";
  static inline const std::string Tutorial10Lobby = "Tutorial10Lobby";
  static inline const std::string Tutorial5BattleScene = "Tutorial5BattleScene";
  static inline const std::string Tutorial7BattleScene = "Tutorial7BattleScene";
  static inline const std::string Tutorial9BattleScene = "Tutorial9BattleScene";
  static inline const std::string EventScene = "SelectEventBattleScene";
  // The game opens on this one, before the title.
  static inline const std::string FirstScene = "FirstScene";
  // The rest of the tutorial's chain, in the order it is played.
  static inline const std::string Tutorial0Lobby = "Tutorial0Lobby";
  static inline const std::string Tutorial1Formation = "Tutorial1Formation";
  static inline const std::string Tutorial2Lobby = "Tutorial2Lobby";
  static inline const std::string Tutorial3SelectBattleType = "Tutorial3SelectBattleType";
  static inline const std::string Tutorial4FirstStoryChapter = "Tutorial4FirstStoryChapter";
  static inline const std::string Tutorial6FirstStoryChapter = "Tutorial6FirstStoryChapter";
  static inline const std::string Tutorial8FirstStoryChapter = "Tutorial8FirstStoryChapter";
  static inline const std::string Tutorial11Summon = "Tutorial11Summon";
  static inline const std::string Tutorial12Lobby = "Tutorial12Lobby";
  // Names that the bottom menu and the story chapter buttons load but no scene is built under; the menu's
  // "Shop" leads to "ShopScene", not to the store of ShopScene above.
  static inline const std::string MainScreenScene = "MainScreenScene";
  static inline const std::string CharactersScene = "CharactersScene";
  static inline const std::string PartyScene = "PartyScene";
  static inline const std::string MenuShopScene = "ShopScene";
  static inline const std::string Chapter1Scene = "1stChapterScene";
  static inline const std::string Chapter2Scene = "2ndChapterScene";
  static inline const std::string Chapter3Scene = "3rdChapterScene";
  static inline const std::string Chapter4Scene = "4thChapterScene";

  // ---- shop tabs ----
  static inline const std::string ShopSceneGemShop = "ShopSceneGemShop";
  static inline const std::string ShopSceneGemPacksShop = "ShopSceneGemPacksShop";
  // Deliberately the gem-pack tab's text: the arena shop opens on that tab.
  static inline const std::string ShopSceneArenaShop = "ShopSceneGemPacksShop";

  // ---- button sprite colours ----
  static inline const std::string BlueButton = "BlueButton";
  static inline const std::string GreenButton = "GreenButton";
  static inline const std::string GrayButton = "GrayButton";

  // ---- reward keys ----
  static inline const std::string GEMS = "Gems";
  static inline const std::string GOLD = "Gold";
  static inline const std::string STAMINA = "Stamina";
  static inline const std::string CHARACTER = "Character";
  static inline const std::string HEROXP = "HeroXP";
  static inline const std::string ARENA_TOKENS = "ArenaToken";
  static inline const std::string SILVER_CHAR = "SilverCharacter";
  static inline const std::string GOLD_CHAR = "GoldCharacter";
  static inline const std::string RAINBOW_CHAR = "RainbowCharacter";
  static inline const std::string randomGrayItem = "RandomGrayItem";
  static inline const std::string randomGreenItem = "RandomGreenItem";
  static inline const std::string randomPurpleItem = "RandomPurpleItem";
  static inline const std::string randomOrangeItem = "RandomOrangeItem";
  static inline const std::string specificItem = "SpecificItem";

  // ---- consumable keys (each also the name of a consumable template) ----
  static inline const std::string ArenaTicket = "ArenaTicket";
  static inline const std::string MagicMineTicket = "MagicMineTicket";
  static inline const std::string RareFireMagicCrystal = "RareFireMagicCrystal";
  static inline const std::string RareWaterMagicCrystal = "RareWaterMagicCrystal";
  static inline const std::string RareEarthMagicCrystal = "RareEarthMagicCrystal";
  static inline const std::string RareDarkMagicCrystal = "RareDarkMagicCrystal";
  static inline const std::string RareLightMagicCrystal = "RareLightMagicCrystal";
  static inline const std::string EpicFireMagicCrystal = "EpicFireMagicCrystal";
  static inline const std::string EpicWaterMagicCrystal = "EpicWaterMagicCrystal";
  static inline const std::string EpicEarthMagicCrystal = "EpicEarthMagicCrystal";
  static inline const std::string EpicDarkMagicCrystal = "EpicDarkMagicCrystal";
  static inline const std::string EpicLightMagicCrystal = "EpicLightMagicCrystal";
  static inline const std::string LegendaryFireMagicCrystal = "LegendaryFireMagicCrystal";
  static inline const std::string LegendaryWaterMagicCrystal = "LegendaryWaterMagicCrystal";
  static inline const std::string LegendaryEarthMagicCrystal = "LegendaryEarthMagicCrystal";
  static inline const std::string LegendaryDarkMagicCrystal = "LegendaryDarkMagicCrystal";
  static inline const std::string LegendaryLightMagicCrystal = "LegendaryLightMagicCrystal";
  static inline const std::string DarkLightToken = "DarkLightToken";
  static inline const std::string DarkLightSelectionToken = "DarkLightSelectionToken";
  static inline const std::string HeroStarShard = "HeroStarShard";
  // A hero's own shard stack is kept under this prefix followed by the hero's template name.
  static inline const std::string HeroStarShardPrefix = "HeroStarShard - ";

  // ---- stage types ----
  static inline const std::string StoryStage = "story";
  static inline const std::string EventStage = "event";
  static inline const std::string GoldStage = "gold";
  static inline const std::string XPStage = "xp";
  static inline const std::string ArenaBattleStage = "arenaBattle";
  static inline const std::string MagicMineStage = "magicmine";
  static inline const std::string StarShardStage = "starShard";
  static inline const std::string BattleTowerStage = "battleTower";

  // ---- mission objectives and description formats ({0}, {1} placeholders; the double blanks belong) ----
  static inline const std::string heroLeveledUp = "heroLeveledUp";
  static inline const std::string goldEarned = "goldEarned";
  static inline const std::string storyStageBeaten = "storyStageBeaten";
  static inline const std::string eventStageBeaten = "eventStageBeaten";
  static inline const std::string xpStageBeaten = "xpStageBeaten";
  static inline const std::string goldStageBeaten = "goldStageBeaten";
  static inline const std::string arenaStageBeaten = "arenaStageBeaten";
  static inline const std::string watchAD = "watchAD";
  static inline const std::string buyItemFromGoldShop = "buyItemFromGoldShop";
  static inline const std::string summonHeroes = "summonHeroes";
  static inline const std::string specificStoryStageBeaten = "specificStoryStageBeaten";

  static const std::string heroLeveledUpDesc;
  static const std::string goldEarnedDesc;
  static inline const std::string storyStageBeatenDesc = "Beat  {0}  story stages";
  static inline const std::string eventStageBeatenDesc = "Beat  {0}  event stages";
  static inline const std::string xpStageBeatenDesc = "Beat {0} xp stage";
  static inline const std::string goldStageBeatenDesc = "Beat  {0}  gold stage";
  static inline const std::string arenaStageBeatenDesc = "Win  {0}  arena battles";
  static inline const std::string watchADDesc = "Watch  {0}  ad to regain energy";
  static inline const std::string buyItemFromGoldShopDesc = "Buy  {0}  item from gold shop";
  static inline const std::string summonHeroesDesc = "Summon  {0}  hero of any rarity";
  static inline const std::string summonHeroesDescX = "Summon  {0}  heros of any rarity";
  static inline const std::string specificStoryStageBeatenFirstDesc = "Beat story stage  {0}  for the first time";
  static inline const std::string specificStoryStageBeatenDesc = "Beat story stage  {0}  for total of  {1}  times";

  // ---- story and event characters ----
  static inline const std::string Fenko = "Fenko";
  static inline const std::string Brask = "Brask";
  static inline const std::string Ysolde = "Ysolde";
  static inline const std::string Hennard = "Hennard";
  static inline const std::string Wendel = "Wendel";
  static inline const std::string Varnok = "Varnok";
  static inline const std::string Quorl = "Quorl";
  static inline const std::string SaberOfLight = "Saber of Light";
  static inline const std::string Vellamy = "Vellamy";
  static inline const std::string Mirkveil = "Mirkveil";
  static inline const std::string NamelessBerserker = "Nameless Berserker";
  static inline const std::string Santa = "Santa";
  static inline const std::string Fireworks = "Fireworks";

  // ---- event names ----
  static inline const std::string FenkoEventName = "Fenko";
  static inline const std::string WendelEventName = "Wendel";
  static inline const std::string QuorlEventName = "Quorl";
  static inline const std::string YsoldeEventName = "Ysolde";
  static inline const std::string VarnokEventName = "Varnok";
  static inline const std::string BraskEventName = "Brask";
  static inline const std::string TamsinEventName = "Tamsin";
  static inline const std::string QueenIlseEventName = "QueenIlse";
  static inline const std::string CastimerEventName = "Castimer";
  static inline const std::string LakeDragonEventName = "LakeDragon";
  static inline const std::string OdraEventName = "Odra";

  // ---- event coin display names ----
  static inline const std::string FenkoCoinName = "Fenko Coins";
  static inline const std::string TamsinCoinName = "Tamsin Coins";
  static inline const std::string QueenIlseCoinName = "Queen Ilse Coins";
  static inline const std::string CastimerCoinName = "Castimer Coins";
  static inline const std::string LakeDragonCoinName = "Lake Dragon Coins";
  static inline const std::string OdraCoinName = "Odra Coins";

  // ---- magical empower (index: empower level 0..10) and unleash (index: unleashed stars so far) ----
  static const std::vector<int> TankMagicalEmpowerHPList;
  static const std::vector<int> TankMagicalEmpowerAttackList;
  static const std::vector<int> DmgMagicalEmpowerHPList;
  static const std::vector<int> DmgMagicalEmpowerAttackList;
  static const std::vector<int> MagicalEmpowerMaterialPerLevelList;
  static const std::vector<int> UnleashStarsList;
};
