#include "platform/pdfseiten.h"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <algorithm>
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

bool Pdfdokument::seiterendern(int32_t index, int32_t dpi, Image& bild, std::string& fehler,
                               const Pdfrenderung& r) const {
  bild = Image();
  int32_t breite = 0, hoehe = 0;
  if (!seitenpixel(index, dpi, breite, hoehe, fehler, r)) return false;
  try {
    std::unique_ptr<poppler::page> seite(d_->dokument->create_page(index));
    if (!seite) {
      fehler = Pdfseitefehler;
      return false;
    }
    poppler::page_renderer renderer;
    renderer.set_image_format(poppler::image::format_argb32);
    renderer.set_paper_color(0xffffffffu);
    renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
    renderer.set_render_hint(poppler::page_renderer::text_antialiasing, true);
    Image ergebnis(breite, hoehe);
    const int32_t band =
        static_cast<int32_t>(std::clamp<int64_t>(r.bandpixel / std::max<int32_t>(breite, 1), 1, hoehe));
    for (int32_t y0 = 0; y0 < hoehe; y0 += band) {
      const int32_t zeilen = std::min(band, hoehe - y0);
      const poppler::image streifen = renderer.render_page(seite.get(), dpi, dpi, 0, y0, breite, zeilen);
      if (!streifen.is_valid() || streifen.format() != poppler::image::format_argb32 ||
          streifen.width() < breite || streifen.height() < zeilen ||
          streifen.bytes_per_row() < breite * 4) {
        fehler = Pdfseitefehler;
        return false;
      }
      const char* quelle = streifen.const_data();
      for (int32_t y = 0; y < zeilen; ++y) {
        const auto* q = reinterpret_cast<const uint8_t*>(quelle + size_t(y) * size_t(streifen.bytes_per_row()));
        uint8_t* z = ergebnis.scanLine(y0 + y);
        // blue, green, red, alpha in memory; the paper is opaque white
        for (int32_t x = 0; x < breite; ++x, q += 4, z += 3) {
          z[0] = q[0];
          z[1] = q[1];
          z[2] = q[2];
        }
      }
    }
    bild = std::move(ergebnis);
    return true;
  } catch (const std::bad_alloc&) {
    fehler = Bildzugross;
  } catch (...) {
    fehler = Pdfseitefehler;
  }
  bild = Image();
  return false;
}

}  // namespace kv::platform
