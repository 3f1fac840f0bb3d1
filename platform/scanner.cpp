/*
 * Lists SANE devices and scans a page into an Image. laden must succeed first; until then quellen
 * returns an empty list and scannen fails. scannen opens the device, then for each frame starts
 * it, checks its parameters, collects the raw bytes and converts them to three bytes a pixel,
 * until the device reports the last frame. Geraet closes the device whichever way the function
 * ends.
 */
#include "platform/scanner.h"

#include <sane/sane.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/bilddateien.h"

namespace kv::platform {

namespace {

constexpr const char* Scannichtgeoeffnet = "Die Scanquelle kann nicht geöffnet werden.";
constexpr const char* Scanfehlgeschlagen = "Der Scanvorgang ist fehlgeschlagen";
constexpr const char* Scanformat = "Die Scanquelle liefert ein Bildformat, das nicht unterstützt wird.";

std::string statustext(SANE_Status s) {
  const char* t = sane_strstatus(s);
  return std::string(Scanfehlgeschlagen) + (t && *t ? std::string(": ") + t : std::string()) + ".";
}

// Closes the device and ends a running transfer on every way out.
class Geraet {
 public:
  explicit Geraet(SANE_Handle h) : h_(h) {}
  ~Geraet() {
    // SANE expects the cancel after a completed scan too, and before the handle is closed.
    sane_cancel(h_);
    sane_close(h_);
  }
  SANE_Handle h() const { return h_; }

 private:
  SANE_Handle h_;
};

// One sample of a row as an 8-bit value.
uint8_t probe(const uint8_t* zeile, int32_t index, int32_t tiefe) {
  if (tiefe == 8) return zeile[index];
  if (tiefe == 16) {
    // SANE delivers 16-bit samples in the machine's byte order, so the shift keeps the high byte:
    // 0xABCD becomes 0xAB. The copy avoids an unaligned read.
    uint16_t v;
    std::memcpy(&v, zeile + 2 * size_t(index), 2);
    return uint8_t(v >> 8);
  }
  // The leftmost pixel is the highest bit: index 10 lies in byte 1, bit 5.
  const bool bit = (zeile[index / 8] >> (7 - index % 8)) & 1;
  return bit ? 255 : 0;
}

}  // namespace

std::string Scanquelle::anzeigename() const {
  std::string s = hersteller;
  if (!modell.empty()) s += (s.empty() ? "" : " ") + modell;
  // The device name stands in when maker and model are both empty.
  if (s.empty()) s = name;
  if (!art.empty()) s += " (" + art + ")";
  return s;
}

bool Scanner::laden() {
  // A repeated call does not start SANE again, so one sane_exit in entladen matches one sane_init.
  if (geladen_) return true;
  SANE_Int version = 0;
  geladen_ = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
  return geladen_;
}

void Scanner::entladen() {
  if (!geladen_) return;
  sane_exit();
  geladen_ = false;
}

std::vector<Scanquelle> Scanner::quellen() {
  std::vector<Scanquelle> ergebnis;
  if (!geladen_) return ergebnis;
  const SANE_Device** liste = nullptr;
  if (sane_get_devices(&liste, SANE_FALSE) != SANE_STATUS_GOOD || !liste) return ergebnis;
  const auto text = [](const char* s) { return std::string(s ? s : ""); };
  // The list ends with a null pointer and belongs to SANE; the texts are copied because it does
  // not stay valid, and null texts become empty.
  for (const SANE_Device** d = liste; *d; ++d)
    ergebnis.push_back({text((*d)->name), text((*d)->vendor), text((*d)->model), text((*d)->type)});
  return ergebnis;
}

Scanergebnis Scanner::scannen(const std::string& quelle, Image& bild, std::string& fehler,
                              const std::function<bool()>& abbrechen) {
  fehler.clear();
  if (!geladen_) {
    fehler = Scannichtgeoeffnet;
    return Scanergebnis::fehler;
  }
  SANE_Handle h = nullptr;
  if (sane_open(quelle.c_str(), &h) != SANE_STATUS_GOOD || !h) {
    fehler = Scannichtgeoeffnet;
    return Scanergebnis::fehler;
  }
  Geraet geraet(h);
  Image ergebnis;
  std::vector<uint8_t> daten, block(32768);
  try {
    // One turn for each frame. A three-pass device sends red, green and blue as separate frames,
    // each begun by its own sane_start.
    for (;;) {
      SANE_Status s = sane_start(h);
      if (s == SANE_STATUS_CANCELLED) return Scanergebnis::abgebrochen;
      if (s != SANE_STATUS_GOOD) {
        fehler = statustext(s);
        return Scanergebnis::fehler;
      }
      SANE_Parameters p;
      if ((s = sane_get_parameters(h, &p)) != SANE_STATUS_GOOD) {
        fehler = statustext(s);
        return Scanergebnis::fehler;
      }
      const bool rgb = p.format == SANE_FRAME_RGB;
      const bool kanal = p.format == SANE_FRAME_RED || p.format == SANE_FRAME_GREEN || p.format == SANE_FRAME_BLUE;
      const int32_t w = p.pixels_per_line, proben = rgb ? 3 : 1;
      // The row must be long enough for its samples, otherwise probe would read past it: 100 RGB
      // pixels at 8 bits need 2400 bits, so at least 300 bytes. The 64-bit products cannot
      // overflow here.
      if ((p.format != SANE_FRAME_GRAY && !rgb && !kanal) || (p.depth != 1 && p.depth != 8 && p.depth != 16) ||
          w <= 0 || p.bytes_per_line <= 0 ||
          int64_t(p.bytes_per_line) * 8 < int64_t(w) * proben * p.depth) {
        fehler = Scanformat;
        return Scanergebnis::fehler;
      }
      // The line count may be unknown in advance, so the height is checked only when it is
      // positive; hoechstens bounds the other case while reading.
      if (w > Bildseitengrenze || (p.lines > 0 && (p.lines > Bildseitengrenze || int64_t(w) * p.lines > Bildpixelgrenze))) {
        fehler = Bildzugross;
        return Scanergebnis::fehler;
      }
      // Rows beyond the limits are not kept, however many the device sends.
      const int64_t grenzzeilen = std::min<int64_t>(Bildseitengrenze, Bildpixelgrenze / w);
      const size_t hoechstens = size_t(p.bytes_per_line) * size_t(p.lines > 0 ? p.lines : grenzzeilen);
      daten.clear();
      for (;;) {
        // Asked before each read; the return lets Geraet cancel the transfer.
        if (abbrechen && abbrechen()) return Scanergebnis::abgebrochen;
        SANE_Int laenge = 0;
        s = sane_read(h, block.data(), SANE_Int(block.size()), &laenge);
        // Ends this frame, not necessarily the page; last_frame decides that below.
        if (s == SANE_STATUS_EOF) break;
        if (s == SANE_STATUS_CANCELLED) return Scanergebnis::abgebrochen;
        if (s != SANE_STATUS_GOOD) {
          fehler = statustext(s);
          return Scanergebnis::fehler;
        }
        if (laenge < 0 || size_t(laenge) > block.size()) {
          fehler = Scanformat;
          return Scanergebnis::fehler;
        }
        // Tested before the insert, so daten does not grow beyond the announced or permitted size.
        if (daten.size() + size_t(laenge) > hoechstens) {
          fehler = Bildzugross;
          return Scanergebnis::fehler;
        }
        daten.insert(daten.end(), block.begin(), block.begin() + laenge);
      }
      // An incomplete last row is dropped: 1000 bytes at 300 a row give 3 rows.
      const int32_t zeilen = int32_t(daten.size() / size_t(p.bytes_per_line));
      if (zeilen <= 0) {
        fehler = statustext(SANE_STATUS_IO_ERROR);
        return Scanergebnis::fehler;
      }
      // Single-colour frames share the picture made by the first of them; a new one here would
      // wipe the channels already stored.
      if (ergebnis.empty() || !kanal) {
        ergebnis = Image(w, zeilen);
        for (int32_t y = 0; y < zeilen; ++y) std::memset(ergebnis.scanLine(y), 255, size_t(w) * 3);
      }
      // A later colour frame may differ in size from the first, so only the common area is
      // written.
      const int32_t bw = std::min(w, ergebnis.width()), bh = std::min(zeilen, ergebnis.height());
      for (int32_t y = 0; y < bh; ++y) {
        const uint8_t* q = daten.data() + size_t(y) * size_t(p.bytes_per_line);
        uint8_t* z = ergebnis.scanLine(y);
        for (int32_t x = 0; x < bw; ++x) {
          if (rgb) {
            // SANE sends red, green, blue; the picture stores blue first.
            z[3 * x + 2] = probe(q, 3 * x, p.depth);
            z[3 * x + 1] = probe(q, 3 * x + 1, p.depth);
            z[3 * x] = probe(q, 3 * x + 2, p.depth);
          } else if (kanal) {
            const int32_t k = p.format == SANE_FRAME_RED ? 2 : p.format == SANE_FRAME_GREEN ? 1 : 0;
            z[3 * x + k] = probe(q, x, p.depth);
          } else {
            uint8_t v = probe(q, x, p.depth);
            if (p.depth == 1) v = uint8_t(255 - v);  // line art: a set bit is black
            z[3 * x] = z[3 * x + 1] = z[3 * x + 2] = v;
          }
        }
      }
      if (p.last_frame) break;
    }
  } catch (const std::bad_alloc&) {
    fehler = Bildzugross;
    return Scanergebnis::fehler;
  }
  // Assigned only after the last frame, so a cancelled or failed scan leaves the caller's picture
  // as it was.
  bild = std::move(ergebnis);
  return Scanergebnis::bild;
}

}  // namespace kv::platform
