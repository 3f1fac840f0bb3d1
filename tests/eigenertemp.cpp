// Every test program works in a temporary folder of its own. Before any other
// static object of the program is made, a fresh folder is made below the
// system's temporary folder (TMPDIR, else /tmp) and TMPDIR and GoogleTest's
// TEST_TMPDIR point there, so that std::filesystem::temp_directory_path, Qt's
// temporary path, the program's own temporary and clip folders and every
// process a test starts follow it; at the program's end the folder goes with
// all it holds. Two runs side by side (of one build tree or of two) never meet
// each other's files, and a run leaves nothing behind in the system's folder.
// A process started by a test program (a test in a process of its own, a
// window test under its X server) makes its own folder below its parent's.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace kv::testhilfe {
namespace {

namespace fs = std::filesystem;

class Eigenertemp {
 public:
  Eigenertemp() : macher_(::getpid()) {
    std::error_code ec;
    fs::path basis = fs::temp_directory_path(ec);
    if (ec || basis.empty()) basis = "/tmp";
    std::string muster = (basis / "kv_test_XXXXXX").string();
    if (!::mkdtemp(muster.data())) return;  // the run keeps the system's folder
    ordner_ = muster;
    ::setenv("TMPDIR", ordner_.c_str(), 1);
    ::setenv("TEST_TMPDIR", ordner_.c_str(), 1);
  }
  ~Eigenertemp() {
    // A child forked without a new program ends with a copy of this object:
    // only the process that made the folder removes it.
    if (ordner_.empty() || ::getpid() != macher_) return;
    std::error_code ec;
    if (fs::remove_all(ordner_, ec) != static_cast<std::uintmax_t>(-1) && !ec) return;
    // a test closed a folder to provoke a failure: opened again, then removed
    for (auto it = fs::recursive_directory_iterator(ordner_, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
      if (it->is_directory(ec) && !it->is_symlink(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(ordner_, ec);
  }
  Eigenertemp(const Eigenertemp&) = delete;
  Eigenertemp& operator=(const Eigenertemp&) = delete;

 private:
  pid_t macher_;
  std::string ordner_;
};

// Made first and destroyed last of the program's static objects.
__attribute__((init_priority(101))) Eigenertemp eigenertemp;

}  // namespace
}  // namespace kv::testhilfe
