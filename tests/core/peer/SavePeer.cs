// The reference serializer's side of the save file checks:
//   roundtrip IN OUT   reads our save into the typed record, prints what it found, writes it again to OUT
//   make OUT           writes a small account of its own making
//   bench IN N         reads IN and writes it back N times each, printing the average times
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

public static class SavePeer {
  static PlayerData Read(string path) {
    using (var s = File.OpenRead(path)) return (PlayerData)new BinaryFormatter().Deserialize(s);
  }

  static void Write(PlayerData d, string path) {
    using (var s = File.Create(path)) new BinaryFormatter().Serialize(s, d);
  }

  static void Print(string key, object value) {
    Console.WriteLine(key + "=" + Convert.ToString(value, CultureInfo.InvariantCulture));
  }

  static int Main(string[] args) {
    try {
      if (args[0] == "roundtrip") {
        PlayerData d = Read(args[1]);
        Print("heroes", d.characterCards.Count);
        Print("items", d.inventoryItems.Count);
        Print("firstHero", d.characterCards[0].cardName);
        bool partyShared = d.storyPartyCards.Count > 0;
        for (int i = 0; i < d.storyPartyCards.Count; i++)
          partyShared &= d.characterCards.Exists(c => ReferenceEquals(c, d.storyPartyCards[i]));
        Print("partyShared", partyShared);
        bool gearShared = true;
        foreach (var c in d.characterCards)
          foreach (var item in new[] { c.equipedWeapon, c.equipedHelmet, c.equipedArmor, c.equipedBoots })
            if (item != null) gearShared &= d.inventoryItems.Exists(i => ReferenceEquals(i, item));
        Print("gearShared", gearShared);
        Print("inboxShared", d.inboxItemList.Count > 0 &&
                             ReferenceEquals(d.inboxItemList[0], d.internalInboxToDeliverList[0]));
        Print("gold", d.gold);
        Print("mainVolume", d.mainVolume.ToString("R", CultureInfo.InvariantCulture));
        Print("playerID", d.playerID.ToString());
        Print("accountStatus", d.accountStatus);
        Print("created", d.accountCreationDate.ToString("o", CultureInfo.InvariantCulture));
        Print("createdKind", d.accountCreationDate.Kind);
        Print("shard", d.ConsumableItems.ContainsKey("DarkLightToken") ? d.ConsumableItems["DarkLightToken"].count : -1);
        Print("album", d.acquiredHeroes.Contains("Vellamy"));
        Print("secondStatKind", d.inventoryItems[5].statList[1].statName);
        Print("eventCoin", d.currentlyActiveEventList[0].eventCurrency);
        Print("eventShop", d.currentlyActiveEventList[1].EventShopItems[1].secondaryItemName);
        Print("passHero", d.currentlyActiveBattlePass.premiumRewardTrackItems[0].secondaryName);
        Print("campaign", d.campaignMissionList.Count);
        Print("pity", d.summonPities.darkLightRateUpPity);
        Print("flag", d.variousBoolDictionary["UpdatedBattlePassSeason1Shown"]);
        Print("shardClears", d.starShardClears["starShardBrask"]);
        Print("nulls", d.eventShopItems == null && d.eventInfoList == null && d.mainEventStars == null);
        Write(d, args[2]);
        return 0;
      }
      if (args[0] == "make") {
        var d = new PlayerData();
        d.accountCreationDate = new DateTime(2022, 2, 14, 9, 30, 0, DateTimeKind.Utc);
        d.playerID = new Guid("6f9619ff-8b86-d011-b42d-00c04fc964ff");
        d.playerName = "Peer";
        d.accountStatus = PlayerScript.AccountStatus.PreRelease;
        d.gold = 1234;
        d.diamonds = 56;
        d.mainVolume = 0.75f;
        d.heroSorting = "name";
        var sword = new InventoryItemInstance {
          itemName = "Sword", equiped = true, upgradeLevel = 3,
          mainStat = new ItemStat { statName = ItemStat.Stat.AttackPerc, statValue = 12, timesUpgraded = 1 },
          statList = new List<ItemStat> { new ItemStat { statName = ItemStat.Stat.CritDamage, statValue = 8 } },
          itemSet = ItemSet.CritChance
        };
        var hero = new CharacterCardInstance { cardName = "Fenko", level = 17, stars = 4, rarity = 5,
                                               isInStoryParty = true, equipedWeapon = sword };
        d.characterCards = new List<CharacterCardInstance> { hero };
        d.storyPartyCards = new List<CharacterCardInstance> { hero };
        d.inventoryItems = new List<InventoryItemInstance> { sword };
        d.ConsumableItems = new Dictionary<string, ConsumableItemInstance>();
        d.ConsumableItems["HeroStarShard - Fenko"] =
            new ConsumableItemInstance { itemName = "HeroStarShard", count = 9, secondaryName = "Fenko" };
        d.acquiredHeroes = new HashSet<string> { "Fenko", "Brask" };
        d.variousBoolDictionary = new Dictionary<string, bool> { { "NoticeSeen", true } };
        d.stageStarsList = new List<int> { 0, 3, 2 };
        d.specialStarsDict = new Dictionary<string, int>();
        d.starShardClears = new Dictionary<string, int> { { "starShardFenko", 1 } };
        d.shoppingDataList = new List<string> { "first" };
        d.gemShopItems = new List<ShopItemInstance> {
          new ShopItemInstance { count = 1, buyLimit = 2, currentlyAvailable = 1, cost = 300,
                                 currencyType = Currency.Gem, itemName = "DarkLightToken" } };
        d.currentlyActiveEventList = new List<EventInfoClass> {
          new EventInfoClass { name = "Fenko", startDate = new DateTime(2022, 6, 1), endDate = new DateTime(2022, 7, 1),
                               eventTokens = 70, eventStars = new List<int> { 1, 2 }, eventCurrency = Currency.FireCoins,
                               EventShopItems = new List<ShopItemInstance>(),
                               rateUpLegendaries = new List<string> { "Fenko" }, pityCountMax = 30 } };
        d.currentlyActiveBattlePass = new BattlePass {
          collectedStars = 15, currentLevel = 2,
          freeRewardTrackItems = new List<BattlePassRewardItem> { new BattlePassRewardItem { name = "Gold", count = 500 } },
          premiumRewardTrackItems = new List<BattlePassRewardItem>(),
          darkLightRewardTrackItems = new List<BattlePassRewardItem>(),
          startDate = new DateTime(2022, 6, 1, 0, 0, 0, DateTimeKind.Utc), endDate = new DateTime(2022, 7, 1) };
        var gift = new InboxItem { itemName = "Gift", rewardName = "Gems", count = 1500, itemDeliveredToInbox = true,
                                   expirationDate = new DateTime(2099, 1, 1) };
        d.inboxItemList = new List<InboxItem> { gift };
        d.internalInboxToDeliverList = new List<InboxItem> { gift };
        d.campaignMissionList = new List<Mission> {
          new Mission { missionName = "Beat campaign stage 1", objective = "specificStoryStageBeaten", requiredAmount = 1,
                        storyStageLevel = 1, rewardItem = "Gems", rewardAmount = 50 } };
        d.summonPities = new SummonPities { classicPity = 7 };
        Write(d, args[1]);
        return 0;
      }
      if (args[0] == "bench") {
        int n = int.Parse(args[2], CultureInfo.InvariantCulture);
        byte[] bytes = File.ReadAllBytes(args[1]);
        PlayerData d = null;
        var watch = Stopwatch.StartNew();
        for (int i = 0; i < n; i++)
          using (var s = new MemoryStream(bytes)) d = (PlayerData)new BinaryFormatter().Deserialize(s);
        double readMs = watch.Elapsed.TotalMilliseconds / n;
        long size = 0;
        watch.Restart();
        for (int i = 0; i < n; i++)
          using (var s = new MemoryStream()) {
            new BinaryFormatter().Serialize(s, d);
            size = s.Length;
          }
        double writeMs = watch.Elapsed.TotalMilliseconds / n;
        Print("read_ms", readMs.ToString("F3", CultureInfo.InvariantCulture));
        Print("write_ms", writeMs.ToString("F3", CultureInfo.InvariantCulture));
        Print("bytes", size);
        return 0;
      }
      Console.Error.WriteLine("unknown command " + args[0]);
      return 2;
    } catch (Exception e) {
      Console.Error.WriteLine(e.ToString());
      return 1;
    }
  }
}
