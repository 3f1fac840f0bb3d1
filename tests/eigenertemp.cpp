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
//
// A program that ends by a signal (an abort, as Qt's fatal messages and a
// failed assertion end it, a crash, ctest's or a user's SIGTERM or SIGINT)
// removes its folder in the signal's handler, then ends by the signal as it
// would have (or hands it on to the handler that was there before, a
// sanitizer's report). A program that is stopped with SIGKILL (ctest ends a
// test past its time so), which no handler sees, cannot remove its folder. The folder's name carries
// the maker's process id and the process-id namespace it lives in (the inode
// of /proc/self/ns/pid), "kv_test_<namespace>_<pid>_XXXXXX": every test
// program, when it starts, removes the folders beside its own that a process
// of its own namespace made and that no longer lives. A folder made in
// another namespace (a container sharing the temporary folder), where the
// same number names another process or none, is left to the runs there; so
// is a folder whose name gives no namespace.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace kv::testhilfe {
namespace {

namespace fs = std::filesystem;

constexpr const char* Vorsilbe = "kv_test_";

// Removes the folder with all it holds, also where a test closed a folder
// inside to provoke a failure (opened again, then removed).
void wegraeumen(const fs::path& ordner) {
  std::error_code ec;
  if (fs::remove_all(ordner, ec) != static_cast<std::uintmax_t>(-1) && !ec) return;
  for (auto it = fs::recursive_directory_iterator(ordner, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_directory(ec) && !it->is_symlink(ec))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(ordner, ec);
}

// The inode of this process's process-id namespace; 0 where the system does
// not tell it.
uint64_t namensraum() {
  struct stat st {};
  if (::stat("/proc/self/ns/pid", &st) != 0) return 0;
  return uint64_t(st.st_ino);
}

// Reads the decimal number at name[i] up to the next '_' and steps past
// that; 0 when there is none, it is 0, or it is not below `grenze`.
uint64_t nummer(const std::string& name, size_t& i, uint64_t grenze) {
  const size_t anfang = i;
  uint64_t n = 0;
  while (i < name.size() && name[i] >= '0' && name[i] <= '9' && n < grenze) n = n * 10 + uint64_t(name[i++] - '0');
  if (i == anfang || i >= name.size() || name[i] != '_' || n == 0 || n >= grenze) return 0;
  ++i;
  return n;
}

// The maker's process id of a folder named "kv_test_<namespace>_<pid>_…"
// made in namespace `ns`; 0 for any other name (folders of another
// namespace, and those of older runs, which named none).
pid_t macherausname(const std::string& name, uint64_t ns) {
  const std::string vorsilbe = Vorsilbe;
  if (name.compare(0, vorsilbe.size(), vorsilbe) != 0) return 0;
  size_t i = vorsilbe.size();
  if (nummer(name, i, uint64_t(1) << 63) != ns) return 0;
  return pid_t(nummer(name, i, uint64_t(1) << 31));
}

// Removes the folders in `basis` that a test program of namespace `ns` made
// whose process is gone: only this user's, and only where the process id no
// longer exists (a process id taken again by another process keeps the
// folder until that ends).
void verwaisteraeumen(const fs::path& basis, uint64_t ns) {
  if (ns == 0) return;  // which folders are this namespace's is unknown
  std::error_code ec;
  for (auto it = fs::directory_iterator(basis, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const pid_t macher = macherausname(it->path().filename().string(), ns);
    if (macher <= 0 || macher == ::getpid()) continue;
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) continue;
    if (::kill(macher, 0) == 0 || errno != ESRCH) continue;
    wegraeumen(it->path());
  }
}

// What the signal handler needs, set before it is installed: the folder's
// name as the system takes it and the process that made it.
char Abbruchordner[PATH_MAX];
pid_t Abbruchmacher = 0;
constexpr int Abbruchsignale[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTERM, SIGINT, SIGHUP};
struct sigaction Vorherigehandler[NSIG];

// Empties the open folder `fd` (closed at the end), with nothing but system
// calls a signal handler may make: no memory is taken, a folder's entries are
// read into a buffer on the stack. A folder a test closed to provoke a
// failure is opened again; folders deeper than `tiefe` are left.
void leerenimhandler(int fd, int tiefe) {
  alignas(8) char puffer[2048];
  for (bool weiter = true; weiter;) {
    // entries removed while the folder is read may make the reading skip
    // others: it is read again until a pass removes nothing
    weiter = false;
    ::lseek(fd, 0, SEEK_SET);
    for (;;) {
      const long n = ::syscall(SYS_getdents64, fd, puffer, sizeof puffer);
      if (n <= 0) break;
      for (long i = 0; i < n;) {
        const auto* e = reinterpret_cast<const struct dirent64*>(puffer + i);
        i += e->d_reclen;
        const char* name = e->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
        if (::unlinkat(fd, name, 0) == 0) {
          weiter = true;
          continue;
        }
        if (errno != EISDIR || tiefe <= 0) continue;
        int unter = ::openat(fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (unter < 0 && ::fchmodat(fd, name, S_IRWXU, 0) == 0)
          unter = ::openat(fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (unter < 0) continue;
        ::fchmod(unter, S_IRWXU);
        leerenimhandler(unter, tiefe - 1);
        if (::unlinkat(fd, name, AT_REMOVEDIR) == 0) weiter = true;
      }
    }
  }
  ::close(fd);
}

void beimabbruch(int signal, siginfo_t* info, void* kontext) {
  const int fehlernummer = errno;
  if (Abbruchordner[0] && ::getpid() == Abbruchmacher) {
    const int fd = ::open(Abbruchordner, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
      leerenimhandler(fd, 64);
      ::rmdir(Abbruchordner);
    }
    Abbruchordner[0] = 0;
  }
  errno = fehlernummer;
  const struct sigaction& vorher = Vorherigehandler[signal];
  if ((vorher.sa_flags & SA_SIGINFO) && vorher.sa_sigaction) {
    vorher.sa_sigaction(signal, info, kontext);
    return;
  }
  if (!(vorher.sa_flags & SA_SIGINFO) && vorher.sa_handler != SIG_DFL && vorher.sa_handler != SIG_IGN) {
    vorher.sa_handler(signal);
    return;
  }
  // the signal's own effect: sent again, it comes once the handler returns
  // (a fault of the program comes again by itself)
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  ::sigemptyset(&standard.sa_mask);
  ::sigaction(signal, &standard, nullptr);
  if (info == nullptr || info->si_code <= 0 || signal == SIGABRT || signal == SIGTERM || signal == SIGINT ||
      signal == SIGHUP)
    ::raise(signal);
}

// Installs the handler for the signals that end a program, except those
// the program was started to ignore.
void abbruchhandlereinrichten(const std::string& ordner) {
  if (ordner.size() >= sizeof Abbruchordner) return;
  ordner.copy(Abbruchordner, ordner.size());
  Abbruchordner[ordner.size()] = 0;
  Abbruchmacher = ::getpid();
  struct sigaction neu {};
  neu.sa_sigaction = beimabbruch;
  neu.sa_flags = SA_SIGINFO;
  // one removal at a time: the other signals wait until the handler is done
  ::sigemptyset(&neu.sa_mask);
  for (const int signal : Abbruchsignale) ::sigaddset(&neu.sa_mask, signal);
  for (const int signal : Abbruchsignale) {
    if (::sigaction(signal, nullptr, &Vorherigehandler[signal]) != 0) continue;
    if (!(Vorherigehandler[signal].sa_flags & SA_SIGINFO) && Vorherigehandler[signal].sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &neu, nullptr);
  }
}

class Eigenertemp {
 public:
  Eigenertemp() : macher_(::getpid()) {
    std::error_code ec;
    fs::path basis = fs::temp_directory_path(ec);
    if (ec || basis.empty()) basis = "/tmp";
    const uint64_t ns = namensraum();
    verwaisteraeumen(basis, ns);
    std::string muster =
        (basis / (Vorsilbe + std::to_string(ns) + "_" + std::to_string(macher_) + "_XXXXXX")).string();
    if (!::mkdtemp(muster.data())) return;  // the run keeps the system's folder
    ordner_ = muster;
    ::setenv("TMPDIR", ordner_.c_str(), 1);
    ::setenv("TEST_TMPDIR", ordner_.c_str(), 1);
    abbruchhandlereinrichten(ordner_);
  }
  ~Eigenertemp() {
    // A child forked without a new program ends with a copy of this object:
    // only the process that made the folder removes it.
    if (ordner_.empty() || ::getpid() != macher_) return;
    Abbruchordner[0] = 0;
    wegraeumen(ordner_);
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
