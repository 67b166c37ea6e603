/*
 * Passes the data to openssl through a file in a fresh folder and reads its output from a pipe.
 */
#include "support/openssl_cli.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace testing_support {

std::string OpensslEcb(const std::string& key, const std::vector<std::uint8_t>& data) {
  char folder[] = "/tmp/kestrovane-aes-XXXXXX";
  if (!mkdtemp(folder)) return "";
  const std::string in = std::string(folder) + "/in.bin";
  // The temporary stream closes with this statement, before openssl reads the file.
  std::ofstream(in, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), static_cast<long>(data.size()));
  std::string keyHex;
  char hex[3];
  for (unsigned char c : key) {
    // Keeps leading zeros: 0x0A gives "0a".
    std::snprintf(hex, sizeof(hex), "%02x", c);
    keyHex += hex;
  }
  // -A keeps the Base64 on one line; -nopad needs whole 16-byte blocks.
  const std::string cmd = "openssl enc -aes-128-ecb -nopad -K " + keyHex + " -in " + in + " -a -A 2>/dev/null";
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[256];
    while (size_t n = fread(buf, 1, sizeof(buf), p)) out.append(buf, n);
    pclose(p);
  }
  std::filesystem::remove_all(folder);
  return out;
}

}  // namespace testing_support
