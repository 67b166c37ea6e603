#pragma once
// The button of one limited banner: the rate-up hero's art, the banner label and a countdown to the banner's end,
// rewritten once a minute while network time is known. Its click is the summon screen's.
#include <string>

#include "engine/datetime.h"
#include "engine/object.h"
#include "engine/widgets.h"

class LimitedBannerButtonScript : public engine::Component {
 public:
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> endDate;
  engine::DateTime endDateTime;
  float timeElapsed = 0.0f;
  std::string eventName;

  // Sets the end and makes the next frame rewrite the countdown.
  void SetEndTime(engine::DateTime endTime);
  void Update(float dt) override;

  static constexpr float kRefreshSeconds = 60.0f;
};
