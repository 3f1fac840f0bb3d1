#pragma once
// Folders, user name, tick count, file look-up and whole-stream reading of
// the running system. Folder names end in "/".
#include <algorithm>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace kv::platform {

// Folder of the program file, with a trailing "/"; empty when unknown.
std::string programFolder();

// Per-user folders: $XDG_CONFIG_HOME/kartevo/ (default ~/.config/kartevo/) and
// $XDG_DATA_HOME/kartevo/ (default ~/.local/share/kartevo/); created when missing,
// empty when there is no home folder.
std::string configFolder();
std::string dataFolder();

// The temporary folder with a trailing "/": $TMPDIR, else /tmp/.
std::string tempFolder();

// Login name of the user; empty when there is none.
std::string userName();

// Milliseconds of the monotonic clock, cut to 32 bits (wraps after 49.7 days).
uint32_t tickCount();

// True when a file can be created in the folder.
bool folderWritable(const std::string& folder);

// Full name of the file `name` in `folder`, matched without regard to case
// when no file of exactly that name exists; empty when there is none.
std::string findFileNoCase(const std::string& folder, const std::string& name);

// The rest of a stream from its read position, read in large pieces: at
// once where the stream knows its length (a file, a text in memory). Like
// reading byte by byte, it takes what the stream's buffer gives and leaves
// the stream's state alone. Feld is a vector of bytes of any allocator.
template <class Feld = std::vector<uint8_t>>
Feld streamBytes(std::istream& in) {
  Feld bytes;
  std::streambuf* buffer = in.rdbuf();
  if (!buffer) return bytes;
  // The length, where the stream can seek; the read position stays.
  std::size_t expected = 0;
  const std::streampos here = buffer->pubseekoff(0, std::ios::cur, std::ios::in);
  if (here != std::streampos(-1)) {
    const std::streampos end = buffer->pubseekoff(0, std::ios::end, std::ios::in);
    if (buffer->pubseekpos(here, std::ios::in) != here) return bytes;
    if (end != std::streampos(-1) && end > here) expected = std::size_t(end - here);
  }
  constexpr std::size_t piece = std::size_t(1) << 16;
  std::size_t count = 0;
  bytes.resize(expected ? expected : piece);
  for (;;) {
    if (count == bytes.size()) {
      // Only a stream that goes on (it had no length, or the file grew)
      // makes the block larger.
      if (std::char_traits<char>::eq_int_type(buffer->sgetc(), std::char_traits<char>::eof())) break;
      bytes.resize(bytes.size() + std::max(piece, bytes.size() / 2));
    }
    const std::streamsize got =
        buffer->sgetn(reinterpret_cast<char*>(bytes.data() + count), std::streamsize(bytes.size() - count));
    if (got <= 0) break;
    count += std::size_t(got);
  }
  bytes.resize(count);
  return bytes;
}

// A stored Windows path in this system's form: backslashes become "/".
std::string fromWindowsPath(const std::string& path);

// Makes Qt's own texts German (the file dialogs, the standard buttons, the
// context menus of edit fields): loads Qt's German translation from Qt's
// translations folder into the running application. Called once at program
// start; a second call loads nothing again. False without an application or
// when the translation is not installed.
bool installGermanTranslations();

}  // namespace kv::platform
