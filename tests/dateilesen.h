#pragma once
// A file's whole content, read in one piece: the tests are built without
// optimisation, where reading through stream iterators takes long for files
// of megabytes. Empty when the file cannot be read.
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace kv::test {

inline std::string dateiLesen(const std::filesystem::path& pfad) {
  std::error_code ec;
  std::string inhalt(size_t(std::filesystem::file_size(pfad, ec)), '\0');
  if (ec) return {};
  std::ifstream in(pfad, std::ios::binary);
  in.read(inhalt.data(), std::streamsize(inhalt.size()));
  inhalt.resize(size_t(in.gcount()));
  return inhalt;
}

}  // namespace kv::test
