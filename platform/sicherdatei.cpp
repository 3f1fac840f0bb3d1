#include "platform/sicherdatei.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <random>
#include <string_view>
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

// The temporary files of a target: "<name>.kartevo-<process id>-", twelve
// letters and digits, ".tmp". The program's name and the writing process in
// the name mark the file as the safe writer's own; the removal of leftovers
// takes no other name. (Older versions named theirs "<name>.tmp<number>" and
// "<name>.tmp-" with twelve letters; a user may name his own files so, and
// they stay.)
constexpr std::string_view Tempmarke = ".kartevo-";
constexpr std::string_view Tempende = ".tmp";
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
  std::string e(Tempmarke);
  e += std::to_string(::getpid()) + "-";
  for (size_t k = 0; k < Tempzufall; ++k) e += Tempzeichen[size_t(zufall() % Tempzeichen.size())];
  e += Tempende;
  return e;
}

// The process that wrote the temporary file `name` of the target named
// `zielname`, when the name has exactly the safe writer's form; 0 otherwise.
long tempschreiber(std::string_view name, std::string_view zielname) {
  if (name.size() <= zielname.size() || name.substr(0, zielname.size()) != zielname) return 0;
  std::string_view rest = name.substr(zielname.size());
  if (rest.size() <= Tempmarke.size() + Tempende.size() || rest.substr(0, Tempmarke.size()) != Tempmarke ||
      rest.substr(rest.size() - Tempende.size()) != Tempende)
    return 0;
  rest = rest.substr(Tempmarke.size(), rest.size() - Tempmarke.size() - Tempende.size());
  const size_t strich = rest.find('-');
  if (strich == 0 || strich == std::string_view::npos || strich > 9 || rest[0] == '0') return 0;
  const std::string_view nummer = rest.substr(0, strich), zeichen = rest.substr(strich + 1);
  if (nummer.find_first_not_of("0123456789") != std::string_view::npos) return 0;
  if (zeichen.size() != Tempzufall || zeichen.find_first_not_of(Tempzeichen) != std::string_view::npos) return 0;
  return std::strtol(std::string(nummer).c_str(), nullptr, 10);
}

// When the process of that number started (seconds since 1970), from the
// system's process table; nothing when it cannot be read.
std::optional<std::time_t> prozessstart(long pid) {
  static const std::optional<long long> hochgefahren = []() -> std::optional<long long> {
    std::ifstream f("/proc/stat");
    std::string wort;
    long long wert = 0;
    while (f >> wort)
      if (wort == "btime" && f >> wert) return wert;
    return std::nullopt;
  }();
  const long takt = ::sysconf(_SC_CLK_TCK);
  if (!hochgefahren || takt <= 0) return std::nullopt;
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  const std::string zeile((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // "<pid> (<name>) <state> ..." - the name may hold blanks and brackets;
  // the start is the 22nd field, the 20th after the name
  const size_t klammer = zeile.rfind(')');
  if (klammer == std::string::npos) return std::nullopt;
  std::istringstream felder(zeile.substr(klammer + 1));
  std::string feld;
  for (int k = 0; k < 20; ++k)
    if (!(felder >> feld)) return std::nullopt;
  char* ende = nullptr;
  const unsigned long long takte = std::strtoull(feld.c_str(), &ende, 10);
  if (ende == feld.c_str() || *ende != 0) return std::nullopt;
  return std::time_t(*hochgefahren + (long long)(takte / (unsigned long long)takt));
}

// The writer of a temporary file last changed at `geaendert` is gone: no
// process has its number, or the one that has it started after the file's
// last change (the number came again, after a restart of the machine). A
// process that cannot be looked at counts as running.
bool schreiberweg(long pid, std::time_t geaendert) {
  if (pid <= 0 || pid > long(std::numeric_limits<pid_t>::max())) return false;
  if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH) return true;
  const std::optional<std::time_t> start = prozessstart(pid);
  return start && *start > geaendert + 2;  // the start is known to the second at best
}

bool plattevoll(int fehlernummer) { return fehlernummer == ENOSPC || fehlernummer == EDQUOT; }

// An open file and the name still name the same file.
bool gleichedatei(int fd, const std::filesystem::path& name) {
  struct stat a {}, b {};
  return ::fstat(fd, &a) == 0 && ::lstat(name.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

// Only names of the safe writer's own form go, and of those only the files
// whose writing process is gone and that no save holds locked (a save holds
// the lock on its temporary file from its creation to the rename; the
// process check also spares a save in the moment between the two).
void liegengebliebenetempentfernen(const std::string& datei) {
  namespace fs = std::filesystem;
  const fs::path ziel(datei);
  const std::string zielname = ziel.filename().string();
  const fs::path ordner = ziel.has_parent_path() ? ziel.parent_path() : fs::path(".");
  std::error_code ec;
  fs::directory_iterator it(ordner, ec);
  if (ec) return;
  for (const fs::directory_entry& e : it) {
    const long pid = tempschreiber(e.path().filename().string(), zielname);
    if (pid == 0) continue;
    const int fd = ::open(e.path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    const bool weg = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                     schreiberweg(pid, st.st_mtime);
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
  fd_ = tempdateianlegen(ziel_, temp_);
  if (fd_ < 0) {
    if (errno != 0 && errno != EEXIST) fehler_ = schreibmeldung(datei, ordner_, errno);
    else fehler_ = "Die Datei \"" + datei + "\" kann nicht geschrieben werden.";
  }
}

// A name no other file has; locked before anything is written. Should a
// removal of leftovers have taken the file between its creation and the
// lock, another name is taken.
int tempdateianlegen(const std::string& ziel, std::string& name) {
  for (int versuch = 0; versuch < 16; ++versuch) {
    const std::string temp = ziel + tempendung();
    const int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    const bool gesperrt = ::flock(fd, LOCK_EX) == 0 || errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL;
    if (!gesperrt || !gleichedatei(fd, temp)) {
      ::close(fd);
      continue;
    }
    name = temp;
    return fd;
  }
  errno = EEXIST;
  return -1;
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
