/*
 * Turns an event's star list into the stage rows to draw and finds an event by name, keeping no
 * state between calls.
 */
#include "battle/events/event_stage_rules.h"

#include "battle/modes/event_info_class.h"

namespace event_stages {

namespace {
int StarsAt(const std::vector<int>& stars, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < stars.size() ? stars[static_cast<std::size_t>(index)] : 0;
}
}  // namespace

std::vector<StageRow> OpenStages(const std::vector<int>& eventStars) {
  std::vector<StageRow> rows;
  // Level L tests slot L-1 but shows slot L: stars {1, 3, 0} give stage 2 with 0 stars, then stage
  // 1 with 3.
  for (int level = kStageCount; level >= 1; --level)
    if (StarsAt(eventStars, level - 1) >= 1) rows.push_back({level, StarsAt(eventStars, level)});
  return rows;
}

std::shared_ptr<EventInfoClass> FindActiveEvent(const std::vector<std::shared_ptr<EventInfoClass>>& events,
                                                const std::string& name) {
  for (const auto& event : events)
    if (event && event->name == name) return event;
  return nullptr;
}

}  // namespace event_stages
