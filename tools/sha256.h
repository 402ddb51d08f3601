// SHA-256 of bytes and files, for the content cache's keys and its check of stored files.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace orvanta::sha256 {

class Hasher {
 public:
  Hasher();
  void add(std::string_view bytes);
  // The digest as 64 lower-case hex digits; the hasher is used up.
  std::string hex();

 private:
  void block(const uint8_t* p);
  std::array<uint32_t, 8> h_;
  std::array<uint8_t, 64> buf_{};
  size_t used_ = 0;
  uint64_t total_ = 0;
};

std::string of(std::string_view bytes);
// Throws std::runtime_error when the file cannot be read.
std::string ofFile(const std::filesystem::path& file);

}  // namespace orvanta::sha256
