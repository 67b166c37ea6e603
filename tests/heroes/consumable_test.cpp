// Consumable stacks: templates, the hero artwork of star shard stacks, re-linking after a load.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "heroes/card_character.h"
#include "heroes/consumable_item_instance.h"

namespace {

// The path is the folder plus the bare name, so the name must match the template's resource name
// exactly.
std::shared_ptr<const ConsumableItem> Kind(const std::string& name) {
  return engine::Resources::Load<ConsumableItem>("ConsumableItems/" + name);
}

TEST(ConsumableStacks, AShardStackShowsItsHerosArtwork) {
  auto shardTemplate = Kind("HeroStarShard");
  ASSERT_TRUE(shardTemplate);
  // The shard's own template has no picture, so a stack's artwork can come only from the hero in
  // its secondary name.
  EXPECT_EQ(shardTemplate->itemImage, nullptr);
  auto fenko = engine::Resources::Load<CardCharacter>("CardCharacters/Fenko");
  ASSERT_TRUE(fenko && fenko->artwork);

  ConsumableItemInstance stack(shardTemplate, 5, "Fenko");
  EXPECT_EQ(stack.itemName, "HeroStarShard");
  EXPECT_EQ(stack.count, 5);
  EXPECT_EQ(stack.secondaryName, "Fenko");
  // This compares pointers: the stack must hold the very picture the hero's template holds, not an
  // equal one.
  EXPECT_EQ(stack.heroShardImage, fenko->artwork);

  ConsumableItemInstance nobody(shardTemplate, 1, "Nobody At All");
  EXPECT_EQ(nobody.heroShardImage, nullptr);
  // Joined to the hero folder, this name would lead to a consumable's template, which does exist;
  // the stack must still get no hero picture.
  ConsumableItemInstance unsafe(shardTemplate, 1, "../ConsumableItems/ArenaTicket");
  EXPECT_EQ(unsafe.heroShardImage, nullptr);
}

TEST(ConsumableStacks, OtherStacksKeepTheirTemplatesPicture) {
  auto crystal = Kind("EpicWaterMagicCrystal");
  ASSERT_TRUE(crystal);
  ConsumableItemInstance stack(crystal, 30, "");
  EXPECT_EQ(stack.itemName, "EpicWaterMagicCrystal");
  EXPECT_TRUE(stack.itemTemplate->itemImage);
  EXPECT_EQ(stack.heroShardImage, nullptr);
  // A secondary name on a stack that is not a shard changes nothing.
  ConsumableItemInstance named(crystal, 1, "Fenko");
  EXPECT_EQ(named.heroShardImage, nullptr);
}

TEST(ConsumableStacks, RelinkingAfterALoadFindsTemplateAndArtworkAgain) {
  // Only the name, count and secondary name are filled in here, so RelinkTemplate has to find both
  // pointers from those texts.
  ConsumableItemInstance loaded;  // as the save reader makes it
  loaded.itemName = "HeroStarShard";
  loaded.count = 12;
  loaded.secondaryName = "Saber of Light";
  ASSERT_TRUE(loaded.RelinkTemplate());
  EXPECT_EQ(loaded.itemTemplate, Kind("HeroStarShard"));
  ASSERT_TRUE(loaded.heroShardImage);
  EXPECT_EQ(loaded.heroShardImage->path, "heroesUI/Saber of Light");

  ConsumableItemInstance gone;
  gone.itemName = "RetiredTicket";
  // The capture must be in place before RelinkTemplate runs, or the error naming the lost template
  // would be missed.
  engine::LogCapture log;
  EXPECT_FALSE(gone.RelinkTemplate());
  EXPECT_EQ(gone.itemTemplate, nullptr);
  EXPECT_TRUE(log.HasError("RetiredTicket"));
}

TEST(ConsumableStacks, AStackWithoutTemplateHasNoName) {
  // With a null template there is nothing to copy a name from, yet the count passed in is kept.
  ConsumableItemInstance stack(nullptr, 3, "x");
  EXPECT_EQ(stack.itemName, "");
  EXPECT_EQ(stack.count, 3);
  EXPECT_EQ(stack.heroShardImage, nullptr);
}

}  // namespace
