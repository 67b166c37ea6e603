#pragma once
// What the events screen shows of the player's active events, without a scene: which event a name picks and
// which of its ten stages are open.
#include <memory>
#include <string>
#include <vector>

class EventInfoClass;

namespace event_stages {

inline constexpr int kStageCount = 10;

struct StageRow {
  int level = 0;  // 1 to 10
  int stars = 0;  // the stage's best stars so far
  bool operator==(const StageRow&) const = default;
};

// The open stages, highest first: stage L opens once the slot before it holds a star, so slot 0 keeps stage 1
// open. A short star list (an old or damaged save) opens nothing past its end and reads missing stars as 0.
std::vector<StageRow> OpenStages(const std::vector<int>& eventStars);

// The first active event of that name, or null; two runs of one name share it, and the first one is played.
std::shared_ptr<EventInfoClass> FindActiveEvent(const std::vector<std::shared_ptr<EventInfoClass>>& events,
                                                const std::string& name);

}  // namespace event_stages
