// The story dialogue: which stages speak, who speaks each line, and the lines written out word for word.
#include "content/monologue.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The line count is given apart from the speakers, so a slip in the compact text or in the
// dialogue shows as a mismatch between the two.
struct DialogueExpect {
  const char* stageType;
  int stage;
  int lines;
  const char* speakers;  // "A x2, B": speakers in order, xN for N lines in a row
};

// The full list of pairs that speak. A story stage that is not here, such as 2, must be silent,
// which PairsWithoutDialogueAreEmpty checks. Adding or changing a dialogue therefore means
// updating its row, the totals 43 and 189, and the counts in LinesPerSpeaker.
const std::vector<DialogueExpect> kDialogues = {
    {"story", 1, 3, "Saber of Light x3"},
    {"story", 3, 5, "Saber of Light, Fenko, Saber of Light x2, Fenko"},
    {"story", 4, 5, "Saber of Light x2, Fenko x2, Saber of Light"},
    {"story", 5, 8, "Saber of Light, Brask, Fenko, Brask, Fenko, Brask, Fenko, Brask"},
    {"story", 6, 5, "Fenko, Brask, Fenko, Brask, Saber of Light"},
    {"story", 7, 7, "Saber of Light, Brask, Fenko, Saber of Light x2, Brask, Saber of Light"},
    {"story", 8, 16, "Saber of Light, Brask, Saber of Light, Fenko, Saber of Light x7, Fenko x4, Brask"},
    {"story", 9, 4, "Saber of Light x2, Fenko, Saber of Light"},
    {"story", 10, 6, "Saber of Light, ThreeTail Fox, Fenko x2, ThreeTail Fox, Saber of Light"},
    {"story", 11, 3, "Saber of Light, Fenko, Brask"},
    {"story", 12, 2, "Brask, Ysolde"},
    {"story", 13, 2, "Brask, Ysolde"},
    {"story", 14, 11, "Ysolde x3, Saber of Light, Fenko, Brask x2, Ysolde, Saber of Light, Ysolde x2"},
    {"story", 15, 2, "Brask, Ysolde"},
    {"story", 16, 2, "Saber of Light x2"},
    {"story", 17, 6, "Fenko, Brask x2, Fenko, Brask, Fenko"},
    {"story", 18, 1, "Ysolde"},
    {"story", 19, 4, "Saber of Light, Ysolde, Poseidon x2"},
    {"story", 20, 3, "Ultimate Poseidon x2, Saber of Light"},
    {"story", 21, 9, "Saber of Light, Fenko, Quorl x3, Saber of Light, Quorl, Saber of Light, Quorl"},
    {"story", 22, 3, "Saber of Light, Quorl, Saber of Light"},
    {"story", 23, 4, "Quorl x4"},
    {"story", 24, 1, "Saber of Light"},
    {"story", 25, 5, "Saber of Light, MrKindwell x2, Quorl, Saber of Light"},
    {"story", 26, 6, "Wendel, Saber of Light, Wendel x3, Saber of Light"},
    {"story", 27, 2, "Wendel, Saber of Light"},
    {"story", 28, 5, "Wendel, Quorl, Wendel x2, Quorl"},
    {"story", 29, 2, "Saber of Light x2"},
    {"story", 30, 6, "Quessin, Saber of Light, Quessin x4"},
    {"story", 31, 3, "Saber of Light x3"},
    {"story", 32, 2, "Fenko x2"},
    {"story", 33, 3, "Quorl, Wendel, Brask"},
    {"story", 34, 5, "Varnok, Saber of Light x2, Varnok x2"},
    {"story", 35, 2, "Varnok x2"},
    {"story", 36, 3, "Varnok x2, Saber of Light"},
    {"story", 37, 4, "Varnok, Saber of Light, Varnok x2"},
    {"story", 38, 3, "Brask, Ysolde, Quorl"},
    {"story", 39, 2, "Varnok x2"},
    {"story", 40, 4, "Hennard, Saber of Light, Hennard x2"},
    {"story", 997, 4, "Saber of Light, Fenko, Wendel, Fenko"},
    {"story", 998, 5, "Saber of Light, Quorl, Saber of Light, Vellamy, Fenko"},
    {"story", 999, 8,
     "Saber of Light x2, Fenko, Nameless Berserker, ThreeTail Fox, Ultimate Poseidon, Quessin, Mirkveil"},
    {"Tutorial", 10, 3, "Saber of Light x3"},
};

// Turns the compact text into one entry per line. "Fenko, Brask x2" is cut at position 5 into
// "Fenko", then start moves to 7 and the rest, "Brask x2", gives "Brask" twice. Empty text gives
// an empty list.
std::vector<std::string> ExpandSpeakers(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(", ", start);
    // The last name has no separator after it, so it takes all that remains.
    std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    int times = 1;
    // The search runs from the end and needs a digit after the " x", so a name that merely
    // contains those characters stays whole. The cast is there because isdigit is undefined for
    // negative char values.
    std::size_t x = part.rfind(" x");
    if (x != std::string::npos && x + 2 < part.size() && std::isdigit(static_cast<unsigned char>(part[x + 2]))) {
      // The number is read before the name is cut, since the cut overwrites part. The whole number
      // is parsed, so counts of two digits work too.
      times = std::stoi(part.substr(x + 2));
      part = part.substr(0, x);
    }
    for (int i = 0; i < times; ++i) out.push_back(part);
    if (end == std::string::npos) break;
    // Steps over the two characters of the separator, so the next name starts without a leading
    // space.
    start = end + 2;
  }
  return out;
}

// Keeps order and repeats, which lets the result be compared directly with what ExpandSpeakers
// gives.
std::vector<std::string> SpeakersOf(const Monologue& m) {
  std::vector<std::string> out;
  for (const auto& l : m.dialogueLines) out.push_back(l.spearkersName);
  return out;
}

TEST(StoryDialogue, EveryDialogueHasItsSpeakersInOrder) {
  // Story stages 1 to 40 without 2 make 39 rows, 997 to 999 make three more, and the tutorial is
  // the last one.
  ASSERT_EQ(kDialogues.size(), 43u);
  int total = 0;
  for (const DialogueExpect& e : kDialogues) {
    SCOPED_TRACE(std::string(e.stageType) + " " + std::to_string(e.stage));
    Monologue m = MonologueDataClass::GetMonologueInStage(e.stageType, e.stage);
    // Stops at the first dialogue of the wrong length, as the total below would mean nothing after
    // that.
    ASSERT_EQ(static_cast<int>(m.dialogueLines.size()), e.lines);
    EXPECT_EQ(SpeakersOf(m), ExpandSpeakers(e.speakers));
    for (const auto& l : m.dialogueLines) EXPECT_FALSE(l.line.empty());
    total += e.lines;
  }
  EXPECT_EQ(total, 189);
}

// Counts over the real dialogue and not over the table's text. Quessin, for instance, has five
// lines in stage 30 and one in 999, which makes 6.
TEST(StoryDialogue, LinesPerSpeaker) {
  std::map<std::string, int> counts;
  for (const DialogueExpect& e : kDialogues)
    for (const auto& l : MonologueDataClass::GetMonologueInStage(e.stageType, e.stage).dialogueLines)
      ++counts[l.spearkersName];
  // Whole maps are compared, so an unexpected speaker fails as surely as a wrong count. "Poseidon"
  // and "Ultimate Poseidon" are separate speakers. The counts add up to the 189 lines of the test
  // above.
  EXPECT_EQ(counts, (std::map<std::string, int>{{"Saber of Light", 66},
                                                {"Fenko", 30},
                                                {"Brask", 21},
                                                {"Quorl", 16},
                                                {"Ysolde", 12},
                                                {"Varnok", 12},
                                                {"Wendel", 10},
                                                {"Quessin", 6},
                                                {"ThreeTail Fox", 3},
                                                {"Ultimate Poseidon", 3},
                                                {"Hennard", 3},
                                                {"Poseidon", 2},
                                                {"MrKindwell", 2},
                                                {"Vellamy", 1},
                                                {"Nameless Berserker", 1},
                                                {"Mirkveil", 1}}));
}

TEST(StoryDialogue, WrittenOutLinesStayWordForWord) {
  // The index counts from 0, so index 2 in story stage 1 is the third and last line.
  struct Quote {
    const char* stageType;
    int stage;
    std::size_t index;
    const char* speaker;
    const char* line;
  };
  const std::vector<Quote> quotes = {
      {"story", 1, 2, "Saber of Light",
       "I must make haste and find my first potential candidates. I wonder who I will meet first."},
      {"story", 24, 0, "Saber of Light",
       "Careful I can sense him nearby. We are about to face the most violent person of all the people I "
       "remember."},
      {"story", 997, 3, "Fenko", "Let's burn it and eat it."},
      {"story", 998, 1, "Quorl", "Yo."},
      {"story", 999, 7, "Mirkveil", "Hmph."},
      {"Tutorial", 10, 2, "Saber of Light",
       "I'm entrusting the future to YOU. Go summon heroes, make a team that you think is the best and help me "
       "put a stop to ..... Vidmire."},
  };
  for (const Quote& q : quotes) {
    SCOPED_TRACE(std::string(q.stageType) + " " + std::to_string(q.stage));
    Monologue m = MonologueDataClass::GetMonologueInStage(q.stageType, q.stage);
    // Must hold before the next line indexes the vector, which does no range check of its own.
    ASSERT_LT(q.index, m.dialogueLines.size());
    EXPECT_EQ(m.dialogueLines[q.index], DialogueLine(q.speaker, q.line));
  }
}

TEST(StoryDialogue, PairsWithoutDialogueAreEmpty) {
  // Only the story rows are collected, as the loop below asks for "story" alone. Tutorial 10 would
  // otherwise mix with story stage 10. The std::string makes == compare the text and not two
  // pointers.
  std::set<int> speaking;
  for (const DialogueExpect& e : kDialogues)
    if (std::string(e.stageType) == "story") speaking.insert(e.stage);
  // Checks both directions: a listed stage must speak and any other must be empty. The range takes
  // in 0, negative numbers, the gap from 41 to 996, and the stages just after 999.
  for (int stage = -2; stage <= 1001; ++stage)
    EXPECT_EQ(MonologueDataClass::GetMonologueInStage("story", stage).dialogueLines.empty(), !speaking.count(stage))
        << stage;
  struct Pair {
    const char* stageType;
    int stage;
  };
  // The type is matched with its exact case, so "tutorial" 10 and "Story" 1 find nothing although
  // "Tutorial" 10 and "story" 1 speak. "Tutorial" 1 shows that an unknown tutorial stage does not
  // fall back to the story.
  for (const Pair& p : std::vector<Pair>{{"tutorial", 10},
                                         {"Story", 1},
                                         {"Tutorial", 9},
                                         {"Tutorial", 1},
                                         {"event", 1},
                                         {"battleTower", 1},
                                         {"arenaBattle", 1},
                                         {"", 1}}) {
    EXPECT_TRUE(MonologueDataClass::GetMonologueInStage(p.stageType, p.stage).dialogueLines.empty())
        << p.stageType << " " << p.stage;
  }
}

// Callers may change the dialogue they receive. Emptying one copy must leave the next call with
// all 16 lines of stage 8, which would fail if the calls shared their lines.
TEST(StoryDialogue, EachCallBuildsItsOwnDialogue) {
  Monologue a = MonologueDataClass::GetMonologueInStage("story", 8);
  Monologue b = MonologueDataClass::GetMonologueInStage("story", 8);
  EXPECT_EQ(a, b);
  a.dialogueLines.clear();
  EXPECT_EQ(MonologueDataClass::GetMonologueInStage("story", 8).dialogueLines.size(), 16u);
}

}  // namespace
