#pragma once
// The openssl command line as a reference for the upload envelope.
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// Runs `openssl enc -aes-128-ecb -nopad` with the key's bytes on exactly these bytes and returns the Base64 it
// prints (empty when the command could not run).
std::string OpensslEcb(const std::string& key, const std::vector<std::uint8_t>& data);

}  // namespace testing_support
