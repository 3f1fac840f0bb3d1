#include "platform/pdfseiten.h"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <new>

namespace kv::platform {

namespace {

// poppler's own complaints about damaged files go nowhere; the caller gets
// one German message instead.
void pdfstumm(const std::string&, void*) {}

void pdfleiseschalten() {
  static const bool einmal = [] {
    poppler::set_debug_error_function(&pdfstumm, nullptr);
    return true;
  }();
  (void)einmal;
}

// The picture's side in pixels for a side of `punkte` points at `dpi`:
// rounded up, as the page's last partial pixel is still drawn.
double pdfseitenpixel(double punkte, int32_t dpi) { return std::ceil(punkte * dpi / 72.0 - 1e-6); }

}  // namespace

struct Pdfdokument::Daten {
  std::string bytes;  // a document opened from memory keeps them here
  std::unique_ptr<poppler::document> dokument;
};

Pdfdokument::Pdfdokument() = default;
Pdfdokument::~Pdfdokument() = default;
Pdfdokument::Pdfdokument(Pdfdokument&&) noexcept = default;
Pdfdokument& Pdfdokument::operator=(Pdfdokument&&) noexcept = default;

void Pdfdokument::schliessen() { d_.reset(); }
bool Pdfdokument::offen() const { return d_ && d_->dokument; }

namespace {

bool pdfpruefen(std::unique_ptr<poppler::document>& dok, std::string& fehler) {
  if (!dok) {
    fehler = Pdfbeschaedigt;
    return false;
  }
  if (dok->is_locked()) {
    fehler = Pdfverschluesselt;
    return false;
  }
  if (dok->pages() <= 0) {
    fehler = Pdfohneseiten;
    return false;
  }
  return true;
}

// Opens the document `laden` gives (poppler throws on some damage and on
// memory it cannot get) and checks it.
template <class Laden>
bool pdfladen(std::unique_ptr<poppler::document>& dok, Laden laden, std::string& fehler) {
  try {
    dok.reset(laden());
  } catch (const std::bad_alloc&) {
    fehler = Bildzugross;
    return false;
  } catch (...) {
    fehler = Pdfbeschaedigt;
    return false;
  }
  return pdfpruefen(dok, fehler);
}

}  // namespace

bool Pdfdokument::oeffnen(const std::string& datei, std::string& fehler) {
  schliessen();
  pdfleiseschalten();
  {
    std::ifstream probe(datei, std::ios::binary);
    if (!probe) {
      fehler = Pdfdateifehlt;
      return false;
    }
  }
  auto d = std::make_unique<Daten>();
  if (!pdfladen(d->dokument, [&] { return poppler::document::load_from_file(datei); }, fehler)) return false;
  d_ = std::move(d);
  return true;
}

bool Pdfdokument::ausdaten(std::string daten, std::string& fehler) {
  schliessen();
  pdfleiseschalten();
  if (daten.empty() || daten.size() > size_t(INT32_MAX)) {
    fehler = Pdfbeschaedigt;
    return false;
  }
  auto d = std::make_unique<Daten>();
  d->bytes = std::move(daten);
  const auto laden = [&] {
    return poppler::document::load_from_raw_data(d->bytes.data(), static_cast<int>(d->bytes.size()));
  };
  if (!pdfladen(d->dokument, laden, fehler)) return false;
  d_ = std::move(d);
  return true;
}

int32_t Pdfdokument::seitenzahl() const { return offen() ? d_->dokument->pages() : 0; }

bool Pdfdokument::seitengroesse(int32_t index, double& breite, double& hoehe) const {
  breite = hoehe = 0;
  if (!offen() || index < 0 || index >= seitenzahl()) return false;
  std::unique_ptr<poppler::page> seite(d_->dokument->create_page(index));
  if (!seite) return false;
  const poppler::rectf r = seite->page_rect(poppler::crop_box);
  double w = std::fabs(r.width()), h = std::fabs(r.height());
  if (!std::isfinite(w) || !std::isfinite(h) || w < 1e-3 || h < 1e-3) return false;
  const auto lage = seite->orientation();
  if (lage == poppler::page::landscape || lage == poppler::page::seascape) std::swap(w, h);
  breite = w;
  hoehe = h;
  return true;
}

bool Pdfdokument::seitenpixel(int32_t index, int32_t dpi, int32_t& breite, int32_t& hoehe, std::string& fehler,
                              const Pdfrenderung& r) const {
  breite = hoehe = 0;
  double w = 0, h = 0;
  if (dpi <= 0 || !seitengroesse(index, w, h)) {
    fehler = Pdfseiteungueltig;
    return false;
  }
  const double pw = pdfseitenpixel(w, dpi), ph = pdfseitenpixel(h, dpi);
  if (pw < 1 || ph < 1) {
    fehler = Pdfseiteungueltig;
    return false;
  }
  if (pw > r.seitengrenze || ph > r.seitengrenze || pw * ph > double(r.pixelgrenze)) {
    fehler = Pdfseitezugross;
    return false;
  }
  breite = static_cast<int32_t>(pw);
  hoehe = static_cast<int32_t>(ph);
  return true;
}

namespace {

// What a page's rendering ended with; the child process reports it in the
// shared header.
enum class Pdfausgang : int32_t { laeuft, fertig, fehler, speicher };

// Renders the page in bands into rows of `abstand` bytes from `ziel` (blue,
// green, red per pixel); poppler's own image of a band is the only other
// memory it takes.
Pdfausgang baenderrendern(poppler::document& dokument, int32_t index, int32_t dpi, int32_t breite, int32_t hoehe,
                          int64_t bandpixel, uint8_t* ziel, size_t abstand) {
  try {
    std::unique_ptr<poppler::page> seite(dokument.create_page(index));
    if (!seite) return Pdfausgang::fehler;
    poppler::page_renderer renderer;
    renderer.set_image_format(poppler::image::format_argb32);
    renderer.set_paper_color(0xffffffffu);
    renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
    renderer.set_render_hint(poppler::page_renderer::text_antialiasing, true);
    const int32_t band =
        static_cast<int32_t>(std::clamp<int64_t>(bandpixel / std::max<int32_t>(breite, 1), 1, hoehe));
    for (int32_t y0 = 0; y0 < hoehe; y0 += band) {
      const int32_t zeilen = std::min(band, hoehe - y0);
      const poppler::image streifen = renderer.render_page(seite.get(), dpi, dpi, 0, y0, breite, zeilen);
      if (!streifen.is_valid() || streifen.format() != poppler::image::format_argb32 ||
          streifen.width() < breite || streifen.height() < zeilen || streifen.bytes_per_row() < breite * 4)
        return Pdfausgang::fehler;
      const char* quelle = streifen.const_data();
      for (int32_t y = 0; y < zeilen; ++y) {
        const auto* q = reinterpret_cast<const uint8_t*>(quelle + size_t(y) * size_t(streifen.bytes_per_row()));
        uint8_t* z = ziel + size_t(y0 + y) * abstand;
        // blue, green, red, alpha in memory; the paper is opaque white
        for (int32_t x = 0; x < breite; ++x, q += 4, z += 3) {
          z[0] = q[0];
          z[1] = q[1];
          z[2] = q[2];
        }
      }
    }
    return Pdfausgang::fertig;
  } catch (const std::bad_alloc&) {
    return Pdfausgang::speicher;
  } catch (...) {
    return Pdfausgang::fehler;
  }
}

// The program's address space in bytes (0 when it cannot be told).
uint64_t adressraum() {
  std::ifstream statm("/proc/self/statm");
  uint64_t seiten = 0;
  if (!(statm >> seiten)) return 0;
  const long seite = ::sysconf(_SC_PAGESIZE);
  return seiten * uint64_t(seite > 0 ? seite : 4096);
}

// The shared memory a child process renders into: a header word, then the
// picture's rows.
class Geteilt {
 public:
  explicit Geteilt(size_t groesse) : groesse_(groesse) {
    void* p = ::mmap(nullptr, groesse_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    p_ = p == MAP_FAILED ? nullptr : static_cast<uint8_t*>(p);
  }
  ~Geteilt() {
    if (p_) ::munmap(p_, groesse_);
  }
  Geteilt(const Geteilt&) = delete;
  Geteilt& operator=(const Geteilt&) = delete;
  uint8_t* daten() const { return p_; }
  std::atomic<int32_t>& ausgang() const { return *reinterpret_cast<std::atomic<int32_t>*>(p_); }

 private:
  size_t groesse_;
  uint8_t* p_ = nullptr;
};

constexpr size_t Geteiltkopf = 64;

// Renders the page in a child process of this one: poppler cannot be
// interrupted, a process can. The parent polls `r.abbrechen` between waits of
// at most 50 ms and ends the child when it says stop or the time is up. The
// child may grow the address space by r.speicherzuwachs at most.
bool kindrendern(poppler::document& dokument, int32_t index, int32_t dpi, int32_t breite, int32_t hoehe, Image& bild,
                 std::string& fehler, const Pdfrenderung& r) {
  const size_t abstand = size_t(((breite * 3) + 3) & ~3);
  Geteilt geteilt(Geteiltkopf + abstand * size_t(hoehe));
  int rohr[2] = {-1, -1};
  if (!geteilt.daten() || ::pipe2(rohr, O_CLOEXEC) != 0) {
    fehler = Bildzugross;
    return false;
  }
  new (geteilt.daten()) std::atomic<int32_t>(int32_t(Pdfausgang::laeuft));
  const uint64_t grenze = r.speicherzuwachs > 0 ? adressraum() + uint64_t(r.speicherzuwachs) : 0;
  const pid_t kind = ::fork();
  if (kind == 0) {
    ::close(rohr[0]);
    // poppler ends the process when memory runs out: no core file
    const rlimit keinkern{0, 0};
    ::setrlimit(RLIMIT_CORE, &keinkern);
    if (grenze > 0) {
      const rlimit rl{rlim_t(grenze), rlim_t(grenze)};
      ::setrlimit(RLIMIT_AS, &rl);
    }
    Pdfausgang a =
        baenderrendern(dokument, index, dpi, breite, hoehe, r.bandpixel, geteilt.daten() + Geteiltkopf, abstand);
    // poppler gives no image when it cannot get a band's memory: a band
    // (and poppler's copy of it) that no longer fits the allowance says so
    const uint64_t band = uint64_t(std::clamp<int64_t>(r.bandpixel / breite, 1, hoehe)) * uint64_t(breite) * 4;
    if (a == Pdfausgang::fehler && grenze > 0 && adressraum() + 2 * band > grenze) a = Pdfausgang::speicher;
    geteilt.ausgang().store(int32_t(a));
    ::_exit(0);
  }
  ::close(rohr[1]);
  if (kind < 0) {
    ::close(rohr[0]);
    fehler = Pdfseitefehler;
    return false;
  }
  // The child's end of the pipe closes when it ends, however it ends. The
  // poll and the time limit are asked before every wait.
  const auto jetzt = [&r]() -> int64_t {
    if (r.uhr) return r.uhr();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
  const int64_t anfang = r.zeitgrenzems > 0 ? jetzt() : 0;
  const char* abbruch = nullptr;
  for (;;) {
    if (r.abbrechen && r.abbrechen()) {
      abbruch = Pdfseiteabgebrochen;
      break;
    }
    if (r.zeitgrenzems > 0 && jetzt() - anfang >= r.zeitgrenzems) {
      abbruch = Pdfseitezulangsam;
      break;
    }
    pollfd p{rohr[0], POLLIN, 0};
    const int n = ::poll(&p, 1, 50);
    if (n > 0) break;
    if (n < 0 && errno != EINTR) break;
  }
  ::close(rohr[0]);
  if (abbruch) ::kill(kind, SIGKILL);
  int status = 0;
  while (::waitpid(kind, &status, 0) < 0 && errno == EINTR) {
  }
  if (abbruch) {
    fehler = abbruch;
    return false;
  }
  const auto a = Pdfausgang(geteilt.ausgang().load());
  if (a != Pdfausgang::fertig) {
    // a child that ran out of its address space either says so or is ended
    // by the system's refusal inside poppler
    fehler = a == Pdfausgang::speicher || a == Pdfausgang::laeuft ? Bildzugross : Pdfseitefehler;
    return false;
  }
  try {
    Image ergebnis(breite, hoehe);
    for (int32_t y = 0; y < hoehe; ++y)
      std::memcpy(ergebnis.scanLine(y), geteilt.daten() + Geteiltkopf + size_t(y) * abstand, size_t(breite) * 3);
    bild = std::move(ergebnis);
  } catch (const std::bad_alloc&) {
    fehler = Bildzugross;
    return false;
  }
  return true;
}

}  // namespace

bool Pdfdokument::seiterendern(int32_t index, int32_t dpi, Image& bild, std::string& fehler,
                               const Pdfrenderung& r) const {
  bild = Image();
  int32_t breite = 0, hoehe = 0;
  if (!seitenpixel(index, dpi, breite, hoehe, fehler, r)) return false;
  if (r.zeitgrenzems > 0 || r.abbrechen) return kindrendern(*d_->dokument, index, dpi, breite, hoehe, bild, fehler, r);
  try {
    Image ergebnis(breite, hoehe);
    switch (baenderrendern(*d_->dokument, index, dpi, breite, hoehe, r.bandpixel, ergebnis.scanLine(0),
                           size_t(ergebnis.stride()))) {
      case Pdfausgang::fertig:
        bild = std::move(ergebnis);
        return true;
      case Pdfausgang::speicher:
        fehler = Bildzugross;
        return false;
      default:
        fehler = Pdfseitefehler;
        return false;
    }
  } catch (const std::bad_alloc&) {
    fehler = Bildzugross;
  }
  return false;
}

}  // namespace kv::platform
