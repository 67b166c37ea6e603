/*
 * Ties a folder's life to an object: failing to create it throws, failing to remove it is ignored.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace testing_support {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kestrovane-test-XXXXXX").string();
  // mkdtemp fills in the X's in place, so path_ is taken afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  // Without ec, a failed removal could throw out of the destructor and end the program.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::Write(std::string_view rel, std::string_view content) const {
  std::filesystem::path file = path_ / rel;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  // Also catches a failed open.
  if (!out) throw std::runtime_error("cannot write " + file.string());
  return file;
}

}  // namespace testing_support
