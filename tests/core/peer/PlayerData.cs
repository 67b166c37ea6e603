// The saved record as the game's own types declare it: the player record's members in file order and the saved
// members of every nested record, in order. Only what the save file holds; no game rules.
using System;
using System.Collections.Generic;

[Serializable]
public enum Currency {
  Normal = 0, Event = 1, Gold = 2, Gem = 3, Stamina = 4, DarkLightToken = 5, DarkLightSelectionToken = 6,
  MagicMineEntry = 7, ArenaTickets = 8, ArenaTokens = 9, FireCoins = 10, EarthCoins = 11, WaterCoins = 12,
  TamsinCoins = 13, QueenIlseCoins = 14, CastimerCoins = 15, OdraCoins = 16
}

[Serializable]
public enum ItemSet { None = 0, Attack = 1, Health = 2, CritChance = 3, SkillCritChance = 4, CritDamage = 5 }

public class PlayerScript {
  [Serializable]
  public enum AccountStatus { None = 0, OpenBetaAccount = 1, PreRelease = 2, Release1Account = 3 }
}

[Serializable]
public class ItemStat {
  [Serializable]
  public enum Stat {
    None = 0, AttackFlat = 1, HealthFlat = 2, AttackPerc = 3, HealthPerc = 4, CritChance = 5, SkillCritChance = 6,
    CritDamage = 7
  }
  public Stat statName;
  public int statValue;
  public int timesUpgraded;
}

[Serializable]
public class InventoryItemInstance {
  public string itemName;
  public bool equiped;
  public int upgradeLevel;
  public ItemStat mainStat;
  public List<ItemStat> statList;
  public ItemSet itemSet;
  public bool locked;
}

[Serializable]
public class CharacterCardInstance {
  public string cardName;
  public bool locked;
  public int attack;
  public int health;
  public int level;
  public int critChance;
  public int skillCritChance;
  public int critDamage;
  public int healthMagicEnhancementLevel;
  public int attackMagicEnhancementLevel;
  public int attackMagicBonus;
  public int healthMagicBonus;
  public ItemSet activeSetBonus;
  public int currentXP;
  public int nextLevelXP;
  public int stars;
  public int unleashedStars;
  public int rarity;
  public int templateCardId;
  public bool isInStoryParty;
  public int displayXPNextForBar;
  public int displaycurrentXPForBar;
  public int displayXPpercentage;
  public InventoryItemInstance equipedWeapon;
  public InventoryItemInstance equipedHelmet;
  public InventoryItemInstance equipedArmor;
  public InventoryItemInstance equipedBoots;
}

[Serializable]
public class ConsumableItemInstance {
  public string itemName;
  public int count;
  public string secondaryName;
}

[Serializable]
public class ShopItemInstance {
  public int count;
  public int buyLimit;
  public int currentlyAvailable;
  public int cost;
  public Currency currencyType;
  public string itemName;
  public string secondaryItemName;
  public string connectedEventName;
}

[Serializable]
public class EventInfoClass {
  public string name;
  public DateTime startDate;
  public DateTime endDate;
  public bool currentlyActiveEvent;
  public int eventTokens;
  public List<int> eventStars;
  public Currency eventCurrency;
  public List<ShopItemInstance> EventShopItems;
  public List<string> rateUpLegendaries;
  public bool beginnerVersion;
  public int pityCountMax;
}

[Serializable]
public class BattlePassRewardItem {
  public string name;
  public string secondaryName;
  public int count;
  public bool isPremium;
  public bool isDarkLightPremium;
  public bool claimed;
  public bool unlocked;
}

[Serializable]
public class BattlePass {
  public int collectedStars;
  public int currentLevel;
  public List<BattlePassRewardItem> freeRewardTrackItems;
  public List<BattlePassRewardItem> premiumRewardTrackItems;
  public List<BattlePassRewardItem> darkLightRewardTrackItems;
  public DateTime startDate;
  public DateTime endDate;
  public bool reservedFlag1;
  public bool reservedFlag2;
}

[Serializable]
public class Mission {
  public string missionName;
  public string description;
  public int requiredAmount;
  public int currentAmount;
  public string rewardItem;
  public int rewardAmount;
  public string objective;
  public int storyStageLevel;
  public int battlePassStars;
  public bool missionCompleted;
  public bool missionRewardClaimed;
}

[Serializable]
public class InboxItem {
  public string itemName;
  public string description;
  public string rewardName;
  public int count;
  public bool itemClaimed;
  public bool itemDeliveredToInbox;
  public DateTime expirationDate;
}

[Serializable]
public class SummonPities {
  public int classicPity;
  public int darkLightPity;
  public int darkLightRateUpPity;
}

[Serializable]
public class PlayerData {
  public int buttonClicked;
  public DateTime accountCreationDate;
  public List<CharacterCardInstance> characterCards;
  public List<CharacterCardInstance> storyPartyCards;
  public List<InventoryItemInstance> inventoryItems;
  public Dictionary<string, ConsumableItemInstance> ConsumableItems;
  public List<ShopItemInstance> eventShopItems;
  public List<ShopItemInstance> gemShopItems;
  public List<ShopItemInstance> goldShopItems;
  public List<ShopItemInstance> arenaShopItems;
  public bool arenaWeekFinished;
  public bool arenaDayFinished;
  public int arenaTokens;
  public int currentArenaPoints;
  public int arenaTickets;
  public int arenaWins;
  public int arenaDefeats;
  public int arenaConsecutiveWins;
  public HashSet<string> acquiredHeroes;
  public int diamonds;
  public int diamondsSpentDuringRechargeEvent;
  public int inventorySlotsCount;
  public int characterSlotsCount;
  public int level;
  public int currentXP;
  public int nextLevelXP;
  public int gold;
  public int stamina;
  public int maxStamina;
  public int missionStamina;
  public int highestClearedStage;
  public bool skipOldStory;
  public int currentTowerStage;
  public DateTime lastStaminaIncrease;
  public List<EventInfoClass> eventInfoList;
  public List<EventInfoClass> currentlyActiveEventList;
  public BattlePass currentlyActiveBattlePass;
  public string heroSorting;
  public bool heroSortAscending;
  public bool autoBattleOn;
  public float mainVolume;
  public Guid playerID;
  public string playerName;
  public bool EulaAccepted;
  public bool ScuffedWarningAccepted;
  public bool reservedFlag;
  public List<string> shoppingDataList;
  public List<string> shoppingDataListToSend;
  public bool tutorialFinished;
  public int tutorialLevel;
  public Dictionary<string, bool> variousBoolDictionary;
  public int previousMaxHeroLevel;
  public List<int> stageStarsList;
  public Dictionary<string, int> specialStarsDict;
  public List<int> mainEventStars;
  public List<Mission> dailyMissionList;
  public List<Mission> weeklyMissionList;
  public List<Mission> campaignMissionList;
  public List<Mission> challengeMissionList;
  public DateTime dailyMissionSetDate;
  public DateTime weeklyMissionSetDate;
  public bool dailyTotalClaimed;
  public bool weeklyTotalClaimed;
  public int dailyStaminaAds;
  public int dailyGoldStageClears;
  public int dailyXPStageClears;
  public int magicMineEntries;
  public int starShardEntries;
  public Dictionary<string, int> starShardClears;
  public DateTime monthlyRewardsEndDate;
  public int monthlyLoginDays;
  public List<InboxItem> internalInboxToDeliverList;
  public List<InboxItem> inboxItemList;
  public PlayerScript.AccountStatus accountStatus;
  public SummonPities summonPities;
}
