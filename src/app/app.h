#pragma once
// The game's command line: what main() runs. Kept in the app library so that tests can call the pieces.
#include <iosfwd>
#include <string>

namespace app {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool offscreen = false;  // --offscreen: the window drawn into SDL's offscreen driver
  long long frames = -1;   // --frames N; -1 when not given
  std::string script;      // --script FILE
  std::string gallery;     // --gallery DIR
  std::string save;        // --save FILE (the gallery's account)
  std::string error;      // set when the command line cannot be used; the rest is then meaningless
};

Options ParseOptions(int argc, const char* const* argv);
std::string HelpText();
std::string VersionText();

// The game's quit request (closing the window). The frame loops stop at the end
// of the frame that asked.
void RequestQuit();
bool QuitRequested();

// Runs the game as the options say; the process exit code.
int Run(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
