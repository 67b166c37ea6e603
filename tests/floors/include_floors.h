#pragma once
// The floors of the source tree, read off its include lines (docs/ARCHITECTURE.md, "Floors"). A file's
// floor follows from its path:
//   0 engine        engine/...
//   1 vocabulary    base/...
//   2 the knot      a file directly in a subsystem's folder (core/, heroes/, content/, battle/, economy/), or in
//                   a folder of records (battle/modes/); the files directly in a subsystem's folder are listed
//                   (KnotFiles), so that one joins the knot only by a reviewed edit
//   3 screen rules  a file named *_rules.h / *_rules.cpp outside engine/ and base/
//   4 pieces        <subsystem>/pieces/<piece>/...
//   5 screens       any other folder of a subsystem
//   6 the game      app/...
// The checks return what they find, one line each, as "path:line: rule".
#include <filesystem>
#include <string>
#include <vector>

namespace floors {

struct IncludeLine {
  std::string file;     // relative to the source root, with forward slashes
  int line = 0;
  std::string target;   // the file it reaches, relative to the source root
  std::string written;  // as written between the quotes or the angle brackets
  bool angled = false;  // written in angle brackets
};

// Every include of the .h and .cpp files under root whose target is a file under root, in path order. A target
// is found as the compiler finds it: a quoted one beside the including file first, then from root; one in angle
// brackets from root.
std::vector<IncludeLine> ReadIncludes(const std::filesystem::path& root);

int FloorOf(const std::string& file);
const char* FloorName(int floor);

// A builder of a screen: a header on the screens' floor declaring a Build... function at file level.
bool IsScreenBuilder(const std::filesystem::path& root, const std::string& header);

// A screen builder another screen may build inside itself: the header and the folder allowed to include it.
struct Reuse {
  const char* builder;
  const char* user;
};
// The reuse documented in docs/ARCHITECTURE.md.
const std::vector<Reuse>& DocumentedReuse();

// The files directly in a subsystem's folder that belong to the knot, each pair x.h / x.cpp named once without
// its extension (the records of battle/modes/ stand with the knot by their folder).
const std::vector<std::string>& KnotFiles();
// A file directly in a subsystem's folder, on the knot's floor, whose pair is not in the list.
std::vector<std::string> UnlistedKnotFiles(const std::filesystem::path& root, const std::vector<std::string>& knot);

// A project header reached in angle brackets or through "..": a path from the source root in quotes says plainly
// which floor it reaches, and the other checks read the same path.
std::vector<std::string> IndirectIncludes(const std::vector<IncludeLine>& includes);
// A file including a higher floor than its own.
std::vector<std::string> HigherFloorIncludes(const std::vector<IncludeLine>& includes);
// A file other than app/scenes.cpp including another folder's screen builder outside the reuse list.
std::vector<std::string> BuilderIncludes(const std::filesystem::path& root, const std::vector<IncludeLine>& includes,
                                         const std::vector<Reuse>& reuse);
// An include circle (between file pairs: x.h and x.cpp count as one) that joins several folders and is not
// made of the knot alone. Each circle is named once, by one of its include lines that leaves a folder.
std::vector<std::string> CirclesAcrossFolders(const std::vector<IncludeLine>& includes);

}  // namespace floors
