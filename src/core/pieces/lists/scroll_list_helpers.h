#pragma once
// Two list helpers of the screens. SwipeClass: a row of child buttons in which the clicked child becomes the
// selected one and grows to full size while the others shrink to 0.8. ScrollRectManager: the bookkeeping of the
// formation screen's hero wheel (its hero objects and a drag flag) with an ease of its panel. UIManager does
// nothing.
#include <vector>

#include "engine/object.h"
#include "engine/render.h"
#include "engine/widgets.h"

class SwipeClass : public engine::Component {
 public:
  std::vector<engine::Color> colors;
  float scroll_pos = 0;
  std::vector<float> pos;
  bool runIt = false;
  float time = 0;
  engine::Ref<engine::GameObject> takeTheBtn;
  int btnNumber = 0;

  // The step between children on the 0..1 line; nothing with fewer than two children (nothing is selected).
  static std::vector<float> Positions(std::size_t childCount);
  void Update(float dt) override;
  void WhichBtnClicked(engine::GameObject* button);
  void GecisiDuzenle(float distance, const std::vector<float>& positions, engine::GameObject* button);
};

class ScrollRectManager : public engine::Component {
 public:
  engine::Ref<engine::GameObject> panel;
  std::vector<engine::Ref<engine::GameObject>> characterList;
  engine::Ref<engine::GameObject> center;
  std::vector<float> distance;
  bool dragging = false;
  int bttnDistance = 0;
  int minButtonNum = 0;
  bool initialized = false;

  void Start() override;
  void InitializeDistance();
  void LerpToBttn(int position);
  void StartDrag();
  void EndDrag();
};

class UIManager : public engine::Component {};
