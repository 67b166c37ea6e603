#pragma once
// Story dialogue: the lines spoken before a story battle (and once in the tutorial lobby), built into the game.
#include <string>
#include <vector>

// One line: who speaks (also the hero template whose artwork is the portrait) and what is said.
class DialogueLine {
 public:
  DialogueLine(std::string speakerName, std::string line);

  std::string spearkersName;  // spelled so in the saved content's field names
  std::string line;

  bool operator==(const DialogueLine&) const = default;
};

// One stage's dialogue, lines in speaking order.
class Monologue {
 public:
  Monologue() = default;

  std::vector<DialogueLine> dialogueLines;

  bool operator==(const Monologue&) const = default;
};

class MonologueDataClass {
 public:
  MonologueDataClass() = delete;

  // The dialogue of ("story", stage) or ("Tutorial", 10), stage types compared exactly; an empty Monologue for
  // any pair without dialogue. Every call builds a new one.
  static Monologue GetMonologueInStage(const std::string& stageType, int stage);
};
