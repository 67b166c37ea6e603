#pragma once
// A C# program built with the reference compiler and run under the reference runtime, to check our binary
// object streams against the platform's own serializer. Header only, so benchmarks can use it too.
//
//   if (!MonoPeer::Available()) GTEST_SKIP() << MonoPeer::kMissing;
//   MonoPeer peer({dir / "Peer.cs"});            // compiles to <temp>/Kestrovane.exe
//   ASSERT_TRUE(peer.ok()) << peer.build_log();
//   PeerRun r = peer.Run({"print", file});       // runs in the temp folder, returns its output
//
// The assembly is stamped Version=1.0.0.0, so its full name is the library name our writer puts in streams,
// and the runtime finds it in the working folder when it resolves a stream's classes.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

struct PeerRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

class MonoPeer {
 public:
  static constexpr const char* kMissing = "mono and mcs are not installed (apt-get install mono-runtime mono-mcs)";

  // The full path of a program on PATH, or empty.
  static std::string Find(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
      if (dir.empty()) continue;
      std::filesystem::path candidate = std::filesystem::path(dir) / program;
      if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
  }

  static bool Available() { return !Find("mono").empty() && !Find("mcs").empty(); }

  explicit MonoPeer(const std::vector<std::filesystem::path>& sources, std::string assembly = "Kestrovane")
      : assembly_(std::move(assembly)) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrovane-peer-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      log_ = "cannot create a temporary folder";
      return;
    }
    dir_ = pattern;
    std::filesystem::path stamp = dir_ / "AssemblyStamp.cs";
    std::ofstream(stamp) << "[assembly: System.Reflection.AssemblyVersion(\"1.0.0.0\")]\n";
    std::vector<std::string> args = {Find("mcs"), "-nologo", "-optimize+", "-out:" + exe().string(), stamp.string()};
    for (const auto& s : sources) args.push_back(s.string());
    PeerRun build = Exec(args);
    ok_ = build.exit_code == 0 && std::filesystem::exists(exe());
    log_ = build.out + build.err;
  }
  ~MonoPeer() {
    if (dir_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  MonoPeer(const MonoPeer&) = delete;
  MonoPeer& operator=(const MonoPeer&) = delete;

  bool ok() const { return ok_; }
  const std::string& build_log() const { return log_; }
  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path exe() const { return dir_ / (assembly_ + ".exe"); }

  // Runs the program with these arguments (no shell involved) in its own folder.
  PeerRun Run(const std::vector<std::string>& args) const {
    std::vector<std::string> all = {Find("mono"), exe().string()};
    all.insert(all.end(), args.begin(), args.end());
    return Exec(all);
  }

 private:
  PeerRun Exec(const std::vector<std::string>& args) const {
    PeerRun run;
    std::filesystem::path out = dir_ / "stdout.txt";
    std::filesystem::path err = dir_ / "stderr.txt";
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid < 0) {
      run.err = "fork failed";
      return run;
    }
    if (pid == 0) {
      int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (o < 0 || e < 0 || chdir(dir_.c_str()) != 0) _exit(126);
      dup2(o, 1);
      dup2(e, 2);
      execv(argv[0], argv.data());
      _exit(127);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = Slurp(out);
    run.err = Slurp(err);
    return run;
  }

  static std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::string assembly_;
  std::filesystem::path dir_;
  bool ok_ = false;
  std::string log_;
};

}  // namespace testing_support
