// A reward tile shows the good it pays with the picture every other screen gives that good, in its own colours: an
// event's tokens are that event's coin, as its shop shows it.
#include <gtest/gtest.h>

#include <memory>

#include "base/constants.h"
#include "battle/pieces/stage_reward/stage_reward_info_script.h"
#include "content/reward_item.h"
#include "core/game_manager_fixture.h"
#include "core/game_manager_script.h"
#include "engine/resources.h"
#include "engine/style.h"
#include "engine/world.h"

namespace {

class StageRewardTile : public game_manager_testing::GameManagerFixture {
 protected:
  // The picture a tile shows for the reward.
  static const engine::Image* Shown(const char* name, const char* artwork, Currency eventCurrency) {
    engine::GameObject* tile = MakeRewardTile(engine::style::MakeCanvas("Canvas"));
    auto reward = std::make_shared<RewardItemInstance>(
        std::make_shared<RewardItem>(name, engine::Resources::LoadSprite(artwork), ""), 40, 100, "");
    reward->eventCurrency = eventCurrency;
    tile->GetComponent<StageRewardInfoScript>()->ShowReward(reward);
    return tile->FindPath(reward_tile_paths::kArtwork)->GetComponent<engine::Image>();
  }
};

TEST_F(StageRewardTile, ShowsTheGoodsOwnPictureAndAnEventsTokensAsItsCoin) {
  const struct {
    const char* name;
    Currency eventCurrency;
    GameManagerScript::SpriteRef expected;
  } cases[] = {
      {"Gold", Currency::Normal, engine::Resources::LoadSprite("rewards/Gold")},
      {"EventToken", Currency::EarthCoins, GameManagerScript::GetTokenSpriteByName(Currency::EarthCoins)},
      {"EventToken", Currency::WaterCoins, GameManagerScript::GetTokenSpriteByName(Currency::WaterCoins)},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(c.expected) << c.name;
    const engine::Image* icon = Shown(c.name, (std::string("rewards/") + c.name).c_str(), c.eventCurrency);
    EXPECT_EQ(icon->sprite, c.expected) << c.name;
    EXPECT_EQ(icon->color, engine::kWhite) << c.name << ": not dimmed";
  }
}

}  // namespace
