#include "platform/sicherdatei.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::platform {

namespace {

// The file a name stands for: a symbolic link (also a chain of them, also one
// whose file does not exist yet) is followed to the file it names, so that a
// save replaces that file and leaves the link in place.
std::filesystem::path verknuepfungsziel(const std::filesystem::path& name) {
  namespace fs = std::filesystem;
  fs::path p = name;
  std::error_code ec;
  for (int k = 0; k < 40; ++k) {
    if (!fs::is_symlink(fs::symlink_status(p, ec))) break;
    const fs::path t = fs::read_symlink(p, ec);
    if (ec) break;
    p = t.is_absolute() ? t : p.parent_path() / t;
  }
  return p;
}

// The temporary files of a target: "<name>.tmp-" and twelve letters and
// digits. Older versions of the program named them "<name>.tmp<process id>".
constexpr std::string_view Tempzeichen = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr size_t Tempzufall = 12;

std::string tempendung() {
  // one generator a thread (the PDF export saves beside the drawing)
  thread_local std::mt19937_64 zufall = [] {
    const auto jetzt = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    std::vector<unsigned> saat{unsigned(::getpid()), unsigned(jetzt), unsigned(jetzt >> 32),
                               unsigned(reinterpret_cast<uintptr_t>(&jetzt))};
    try {
      std::random_device quelle;
      for (int k = 0; k < 4; ++k) saat.push_back(quelle());
    } catch (...) {
      // the clock, the process and the stack must do
    }
    std::seed_seq folge(saat.begin(), saat.end());
    return std::mt19937_64(folge);
  }();
  std::string e = ".tmp-";
  for (size_t k = 0; k < Tempzufall; ++k) e += Tempzeichen[size_t(zufall() % Tempzeichen.size())];
  return e;
}

bool plattevoll(int fehlernummer) { return fehlernummer == ENOSPC || fehlernummer == EDQUOT; }

// An open file and the name still name the same file.
bool gleichedatei(int fd, const std::filesystem::path& name) {
  struct stat a {}, b {};
  return ::fstat(fd, &a) == 0 && ::lstat(name.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

// A save holds the lock on its temporary file from its creation to the
// rename: a file whose lock can be taken is no running save's. A file of the
// older naming carries no lock: it goes when its process is gone or it has
// not changed for ten minutes (process numbers come again after a restart).
void liegengebliebenetempentfernen(const std::string& datei) {
  namespace fs = std::filesystem;
  const fs::path ziel(datei);
  const std::string praefix = ziel.filename().string() + ".tmp";
  const fs::path ordner = ziel.has_parent_path() ? ziel.parent_path() : fs::path(".");
  std::error_code ec;
  fs::directory_iterator it(ordner, ec);
  if (ec) return;
  for (const fs::directory_entry& e : it) {
    const std::string name = e.path().filename().string();
    if (name.size() <= praefix.size() || name.compare(0, praefix.size(), praefix) != 0) continue;
    const std::string rest = name.substr(praefix.size());
    const bool neu = rest.size() == Tempzufall + 1 && rest[0] == '-' &&
                     rest.find_first_not_of(Tempzeichen, 1) == std::string::npos;
    const bool alt = rest.size() <= 9 && rest.find_first_not_of("0123456789") == std::string::npos;
    if (!neu && !alt) continue;
    const int fd = ::open(e.path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    bool weg = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (weg && alt) {
      const long pid = std::strtol(rest.c_str(), nullptr, 10);
      const bool prozessweg = pid == long(::getpid()) || pid <= 0 || (::kill(pid_t(pid), 0) != 0 && errno == ESRCH);
      const bool ruht = std::time(nullptr) - st.st_mtime > 600;
      weg = prozessweg || ruht;
    }
    // under the lock and still under this name: no save can take it now
    if (weg && gleichedatei(fd, e.path())) (void)::unlink(e.path().c_str());
    ::close(fd);
  }
}

namespace {

std::string vollmeldung(const std::string& datei) {
  return "Der Datenträger ist voll: Die Datei \"" + datei +
         "\" konnte nicht gespeichert werden. Eine vorhandene Datei dieses Namens bleibt unverändert.";
}

}  // namespace

// The system's own texts follow its locale (English under the C locale), so
// the reasons a user meets are the program's own.
std::string fehlergrund(int fehlernummer) {
  switch (fehlernummer) {
    case EACCES:
    case EPERM: return "Es fehlt die Berechtigung zum Schreiben.";
    case EROFS: return "Der Datenträger ist schreibgeschützt.";
    case ENOSPC: return "Der Datenträger ist voll.";
    case EDQUOT: return "Der zugeteilte Platz auf dem Datenträger ist aufgebraucht.";
    case EFBIG: return "Die Datei wird zu groß für den Datenträger.";
    case ENOENT: return "Der Ordner existiert nicht.";
    case ENOTDIR: return "Ein Teil des Pfades ist kein Ordner.";
    case EISDIR: return "Unter diesem Namen steht ein Ordner.";
    case ENAMETOOLONG: return "Der Name ist zu lang.";
    case ELOOP: return "Der Pfad enthält zu viele Verknüpfungen.";
    case EIO: return "Der Datenträger meldet einen Ein-/Ausgabefehler.";
    case EMFILE:
    case ENFILE: return "Es sind zu viele Dateien geöffnet.";
    case ETXTBSY:
    case EBUSY: return "Die Datei wird gerade benutzt.";
    case EXDEV: return "Die Datei kann nicht über Datenträger hinweg umbenannt werden.";
    case ENOMEM: return "Der Speicher reicht nicht.";
    case EINVAL: return "Der Datenträger nimmt diese Datei nicht an.";
    default: return "Das System meldet den Fehler Nummer " + std::to_string(fehlernummer) + ".";
  }
}

namespace {

std::string grund(int fehlernummer) { return fehlergrund(fehlernummer); }

// The folder takes no new file: a save replaces the file by a new one
// beside it, so a writable file in it cannot be saved either.
std::string ordnermeldung(const std::string& datei, const std::string& ordner, int fehlernummer) {
  return "Der Ordner \"" + ordner + "\" ist schreibgeschützt: Die Datei \"" + datei +
         "\" kann dort nicht gespeichert werden. " + grund(fehlernummer) +
         " Speichern Sie in einem anderen Ordner.";
}

// A save that cannot write: a full disk, a folder without the right to
// write, or any other reason, named.
std::string schreibmeldung(const std::string& datei, const std::string& ordner, int fehlernummer) {
  if (plattevoll(fehlernummer)) return vollmeldung(datei);
  if (fehlernummer == EACCES || fehlernummer == EPERM || fehlernummer == EROFS)
    return ordnermeldung(datei, ordner, fehlernummer);
  return "Die Datei \"" + datei + "\" kann nicht geschrieben werden. " + grund(fehlernummer);
}

}  // namespace

Sicherdatei::Sicherdatei(const std::string& datei) : datei_(datei) {
  namespace fs = std::filesystem;
  const fs::path ziel = verknuepfungsziel(fs::path(datei));
  ziel_ = ziel.string();

  // A file without the right to write stays as it is, also its mode.
  struct stat alt {};
  vorhanden_ = ::stat(ziel.c_str(), &alt) == 0;
  if (vorhanden_ && S_ISDIR(alt.st_mode)) {
    fehler_ = "\"" + datei + "\" ist ein Ordner und keine Datei.";
    return;
  }
  // a folder without the right to write (or on a read-only disk) is named
  // as such, whatever the file's own mode
  const fs::path ordnerpfad = ziel.has_parent_path() ? ziel.parent_path() : fs::path(".");
  ordner_ = ordnerpfad.string();
  if (::access(ordnerpfad.c_str(), W_OK) != 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
    fehler_ = ordnermeldung(datei, ordner_, errno);
    return;
  }
  if (vorhanden_ && ((alt.st_mode & 0222) == 0 || ::access(ziel.c_str(), W_OK) != 0)) {
    fehler_ = "Die Datei \"" + datei +
              "\" ist schreibgeschützt und wird nicht überschrieben. Speichern Sie unter einem anderen Namen.";
    return;
  }
  modus_ = unsigned(alt.st_mode & 07777);

  liegengebliebenetempentfernen(ziel_);
  // A name no other file has; locked before anything is written. Should a
  // removal of leftovers have taken the file between its creation and the
  // lock, another name is taken.
  for (int versuch = 0; versuch < 16 && fd_ < 0; ++versuch) {
    const std::string temp = ziel_ + tempendung();
    const int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      fehler_ = schreibmeldung(datei, ordner_, errno);
      return;
    }
    const bool gesperrt = ::flock(fd, LOCK_EX) == 0 || errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL;
    if (!gesperrt || !gleichedatei(fd, temp)) {
      ::close(fd);
      continue;
    }
    fd_ = fd;
    temp_ = temp;
  }
  if (fd_ < 0 && fehler_.empty()) fehler_ = "Die Datei \"" + datei + "\" kann nicht geschrieben werden.";
}

Sicherdatei::~Sicherdatei() {
  if (fd_ >= 0) {
    ::close(fd_);
    (void)::unlink(temp_.c_str());
  }
}

void Sicherdatei::abbrechen(int fehlernummer) {
  if (fd_ >= 0) {
    (void)::unlink(temp_.c_str());  // before the lock goes with the close
    ::close(fd_);
    fd_ = -1;
  }
  if (plattevoll(fehlernummer))
    fehler_ = vollmeldung(datei_);
  else
    fehler_ = "Beim Schreiben der Datei \"" + datei_ + "\" ist ein Fehler aufgetreten. " + grund(fehlernummer);
}

void Sicherdatei::schreiben(std::string_view daten) {
  if (fd_ < 0 || !gut()) return;
  size_t geschrieben = 0;
  while (geschrieben < daten.size()) {
    const ssize_t n = ::write(fd_, daten.data() + geschrieben, daten.size() - geschrieben);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return abbrechen(n < 0 ? errno : ENOSPC);
    geschrieben += size_t(n);
  }
}

bool Sicherdatei::abschliessen() {
  namespace fs = std::filesystem;
  if (fd_ < 0 || !gut()) return false;
  // The replaced file keeps its mode; the data is on the disk before the name
  // points to it.
  if (vorhanden_) (void)::fchmod(fd_, mode_t(modus_));
  if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) {
    abbrechen(errno);
    return false;
  }
  // The lock stays with a second descriptor until the name points to the
  // target; the close of the first reports a write the disk refused late.
  const int sperre = ::dup(fd_);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) {
    const int e = errno;
    (void)::unlink(temp_.c_str());
    if (sperre >= 0) ::close(sperre);
    fehler_ = plattevoll(e) ? vollmeldung(datei_)
                            : "Die Datei \"" + datei_ + "\" kann nicht geschrieben werden. " + grund(e);
    return false;
  }
  std::error_code ec;
  fs::rename(temp_, ziel_, ec);
  if (ec) (void)::unlink(temp_.c_str());
  if (sperre >= 0) ::close(sperre);
  if (ec) {
    fehler_ = "Die Datei \"" + datei_ + "\" kann nicht ersetzt werden. " + grund(ec.value());
    return false;
  }
  // The new name on the disk as well.
  const fs::path ziel(ziel_);
  const fs::path ordner = ziel.has_parent_path() ? ziel.parent_path() : fs::path(".");
  const int od = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (od >= 0) {
    (void)::fsync(od);
    ::close(od);
  }
  return true;
}

bool dateisicherschreiben(const std::string& datei, std::string_view daten, std::string* fehler) {
  Sicherdatei d(datei);
  d.schreiben(daten);
  if (d.gut() && d.abschliessen()) return true;
  if (fehler) *fehler = d.fehler();
  return false;
}

}  // namespace kv::platform
