// Smoke test of the real main window: starts a virtual X server (Xvfb) on a
// free display, runs the program there with KARTEVO_BILDSCHIRMFOTO so that it
// writes a picture of its window after the first repaint and ends, and checks
// that the picture exists and is not of one colour.
//
//   bildschirmfoto_pruefen <program> <work folder> [--ausfuehren]
//
// With --ausfuehren the program is a test of its own under the virtual
// server: its exit code is the result (77 skipped), no picture is checked.
// The run works in "<work folder>.XXXXXX", a folder of its own.
//
// Exit codes: 0 passed, 1 failed, 77 skipped (no Xvfb, or it does not start).
#include <QImage>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int Uebersprungen = 77;

std::string programmsuchen(const std::string& name) {
  const char* pfad = std::getenv("PATH");
  std::string rest = pfad ? pfad : "/usr/bin:/bin";
  size_t anfang = 0;
  while (anfang <= rest.size()) {
    const size_t ende = rest.find(':', anfang);
    const std::string ordner = rest.substr(anfang, ende == std::string::npos ? std::string::npos : ende - anfang);
    const std::string kandidat = (ordner.empty() ? "." : ordner) + "/" + name;
    if (::access(kandidat.c_str(), X_OK) == 0) return kandidat;
    if (ende == std::string::npos) break;
    anfang = ende + 1;
  }
  return {};
}

pid_t starten(const std::vector<std::string>& argumente, const std::vector<std::string>& umgebung,
              const std::string& protokoll) {
  const pid_t eltern = ::getpid();
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  // ctest ends a test past its time with SIGKILL to this process alone: the
  // server and the program end with it instead of running on unseen (the
  // program's temporary folder lies in this one's, which the next test
  // program removes, tests/eigenertemp.cpp)
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (::getppid() != eltern) std::_Exit(127);
  for (const auto& u : umgebung) ::putenv(const_cast<char*>(u.c_str()));
  const int log = ::open(protokoll.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (log >= 0) {
    ::dup2(log, 1);
    ::dup2(log, 2);
  }
  const int leer = ::open("/dev/null", O_RDONLY);
  if (leer >= 0) ::dup2(leer, 0);
  std::vector<char*> argv;
  for (const auto& a : argumente) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execv(argv[0], argv.data());
  std::_Exit(127);
}

// Waits for the process at most `sekunden`; false on timeout (the process is killed then).
bool abwarten(pid_t pid, int sekunden, int& status) {
  const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(sekunden);
  while (std::chrono::steady_clock::now() < ende) {
    if (::waitpid(pid, &status, WNOHANG) == pid) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return false;
}

void beenden(pid_t pid) {
  ::kill(pid, SIGTERM);
  int status = 0;
  if (!abwarten(pid, 5, status)) std::fprintf(stderr, "Xvfb musste hart beendet werden\n");
}

void protokollzeigen(const std::string& datei) {
  if (FILE* f = std::fopen(datei.c_str(), "r")) {
    char zeile[512];
    while (std::fgets(zeile, sizeof zeile, f)) std::fprintf(stderr, "  | %s", zeile);
    std::fclose(f);
  }
}

int pruefen(const std::string& programm, const std::filesystem::path& ordner, bool ausfuehren) {
  std::filesystem::create_directories(ordner / "config");
  std::filesystem::create_directories(ordner / "home");

  const std::string xvfb = programmsuchen("Xvfb");
  if (xvfb.empty()) {
    std::printf("Bildschirmfoto-Test übersprungen: Xvfb fehlt (Debian-Paket \"xvfb\").\n");
    return Uebersprungen;
  }

  // Xvfb picks a free display itself and names it on the pipe when it is ready.
  int rohr[2];
  if (::pipe(rohr) != 0) return 1;
  ::fcntl(rohr[0], F_SETFD, FD_CLOEXEC);
  const std::string xlog = (ordner / "xvfb.log").string();
  const pid_t server = starten({xvfb, "-displayfd", std::to_string(rohr[1]), "-screen", "0", "1280x1024x24",
                                "-nolisten", "tcp"},
                               {}, xlog);
  ::close(rohr[1]);
  std::string anzeige;
  pollfd p{rohr[0], POLLIN, 0};
  const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (anzeige.find('\n') == std::string::npos && std::chrono::steady_clock::now() < frist) {
    if (::poll(&p, 1, 200) > 0) {
      char puffer[32];
      const ssize_t n = ::read(rohr[0], puffer, sizeof puffer);
      if (n <= 0) break;
      anzeige.append(puffer, size_t(n));
    }
  }
  ::close(rohr[0]);
  while (!anzeige.empty() && (anzeige.back() == '\n' || anzeige.back() == '\r')) anzeige.pop_back();
  if (anzeige.empty()) {
    beenden(server);
    std::printf("Bildschirmfoto-Test übersprungen: Xvfb startet nicht (Protokoll: %s).\n", xlog.c_str());
    protokollzeigen(xlog);
    return Uebersprungen;
  }

  const std::string bild = (ordner / "kartevo.png").string();
  const std::string plog = (ordner / "kartevo.log").string();
  // the program keeps its settings file in the work folder, not beside itself
  const pid_t kartevo = starten(ausfuehren ? std::vector<std::string>{programm}
                                           : std::vector<std::string>{programm, "-i", ordner.string()},
                                {"DISPLAY=:" + anzeige, "QT_QPA_PLATFORM=xcb", "KARTEVO_BILDSCHIRMFOTO=" + bild,
                                 "XDG_CONFIG_HOME=" + (ordner / "config").string(),
                                 "HOME=" + (ordner / "home").string()},
                                plog);
  int status = 0;
  const bool fertig = abwarten(kartevo, 90, status);
  beenden(server);

  if (!fertig) {
    std::fprintf(stderr, "FEHLER: kartevo endete nicht binnen 90 s (Protokoll %s)\n", plog.c_str());
    protokollzeigen(plog);
    return 1;
  }
  if (ausfuehren) {
    protokollzeigen(plog);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "FEHLER: kartevo endete mit Status %d\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    protokollzeigen(plog);
    return 1;
  }
  QImage foto(QString::fromStdString(bild));
  if (foto.isNull() || foto.width() < 100 || foto.height() < 100) {
    std::fprintf(stderr, "FEHLER: kein brauchbares Bild in %s\n", bild.c_str());
    protokollzeigen(plog);
    return 1;
  }
  const QRgb erstes = foto.pixel(0, 0);
  bool einfarbig = true;
  for (int y = 0; y < foto.height() && einfarbig; ++y)
    for (int x = 0; x < foto.width(); ++x)
      if (foto.pixel(x, y) != erstes) {
        einfarbig = false;
        break;
      }
  if (einfarbig) {
    std::fprintf(stderr, "FEHLER: das Bild %s ist einfarbig\n", bild.c_str());
    return 1;
  }
  std::printf("Bildschirmfoto %s: %d x %d Pixel\n", bild.c_str(), foto.width(), foto.height());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool ausfuehren = argc == 4 && std::string(argv[3]) == "--ausfuehren";
  if (argc != 3 && !ausfuehren) {
    std::fprintf(stderr, "Aufruf: %s <Programm> <Arbeitsordner> [--ausfuehren]\n", argv[0]);
    return 1;
  }
  // A work folder of this run's own beside the given name: runs side by side
  // (of one build tree too) never share the server's, the program's or the
  // pictures' files. It goes when the run passed and stays, named, when not.
  std::string ordner = std::string(argv[2]) + ".XXXXXX";
  std::filesystem::create_directories(std::filesystem::path(ordner).parent_path());
  if (!::mkdtemp(ordner.data())) {
    std::fprintf(stderr, "FEHLER: kein Arbeitsordner %s\n", ordner.c_str());
    return 1;
  }
  const int ergebnis = pruefen(argv[1], ordner, ausfuehren);
  std::error_code ec;
  if (ergebnis == 0 || ergebnis == Uebersprungen)
    std::filesystem::remove_all(ordner, ec);
  else
    std::fprintf(stderr, "Der Arbeitsordner bleibt zur Ansicht: %s\n", ordner.c_str());
  return ergebnis;
}
