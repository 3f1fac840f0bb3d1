#include "files/zwischenablagekopie.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/dienste.h"
#include "core/global.h"
#include "edit/auswerten.h"
#include "files/bildexport.h"
#include "files/symboldatei.h"
#include "platform/messagebox.h"
#include "platform/zwischenablage.h"
#include "core/sichttransformation.h"

namespace kv::files {

namespace {

// The number of a registered format: the one of the start-up, else registered now.
platform::ClipboardFormat format(int index, const char* name) {
  uint32_t& f = global::Zwischenablageformate[size_t(index)];
  if (f == 0) f = platform::registerClipboardFormat(name);
  return f;
}

void markerablegen(int index, const char* name) { platform::clipboardSetData(format(index, name), std::string(1, '\0')); }

// Flags of the copy, cleared however it ends.
struct Kopiersicherung {
  explicit Kopiersicherung(bool nurmarkierte) : nurmarkierte_(nurmarkierte) {
    global::Zwischenablagekopie = 1;
    if (nurmarkierte_) global::Nurmarkierte = 1;
  }
  ~Kopiersicherung() {
    global::Zwischenablagekopie = 0;
    if (nurmarkierte_) global::Nurmarkierte = 0;
  }
  bool nurmarkierte_;
};

void wartecursor(uint8_t an) { core::dienstaufrufen(core::wartecursor, an); }

}  // namespace

Zwischenablagedienste& zwischenablagedienste() {
  static Zwischenablagedienste dienste = [] {
    Zwischenablagedienste d;
    d.symbolschreiben = [](const std::string& datei) {
      // The symbol writer writes to the name of its dialog, which keeps its own.
      const std::string name = SaveDialog2.FileName;
      SaveDialog2.FileName = datei;
      try {
        symbolspeichern();
      } catch (...) {
        SaveDialog2.FileName = name;
        throw;
      }
      SaveDialog2.FileName = name;
    };
    return d;
  }();
  return dienste;
}

platform::Image markiertesbild() {
  Kopiersicherung sicherung(true);
  const int32_t ursprungx = global::Bildursprungx, ursprungy = global::Bildursprungy;
  struct Zurueck {
    int32_t x, y;
    ~Zurueck() {
      global::Bildursprungx = x;
      global::Bildursprungy = y;
      bildfreigeben();
    }
  } zurueck{ursprungx, ursprungy};

  edit::markierungauswerten();
  if (!core::zoomgueltig() || global::Rahmenrechts < global::Rahmenlinks || global::Rahmenoben < global::Rahmenunten)
    return {};
  const double breite = std::round(core::pixellaenge(global::Rahmenrechts - global::Rahmenlinks) + 10);
  const double hoehe = std::round(core::pixellaenge(global::Rahmenoben - global::Rahmenunten) + 10);
  if (breite * hoehe > double(1 << 28)) throw std::runtime_error("Bildgröße");
  // The frame's lower corner five pixels from the picture's corner: the
  // view origin is whole world units, so the picture is drawn larger by the
  // rest and cut at the pixel that lies on that corner.
  const double ax = global::Rahmenlinks - core::weltlaenge(5), ay = global::Rahmenunten - core::weltlaenge(5);
  global::Bildursprungx = int32_t(std::floor(ax));
  global::Bildursprungy = int32_t(std::floor(ay));
  const int32_t versatzx = int32_t(std::lround(core::pixelx(ax)));
  const int32_t versatzy = int32_t(std::lround(core::pixely(ay)));
  const int32_t w = int32_t(breite), h = int32_t(hoehe);
  const platform::Image& gross = zeichnunginbild(w + versatzx, h + versatzy);
  platform::Image bild(w, h);
  for (int32_t y = 0; y < h; ++y) {
    const uint8_t* q = gross.scanLine(y + versatzy) + size_t(versatzx) * 3;
    std::copy(q, q + size_t(w) * 3, bild.scanLine(y));
  }
  return bild;
}

platform::Metafile markiertesmetafile(Metafileabbildung* abbildung) {
  Kopiersicherung sicherung(true);
  const Metafileabbildung a = metafileabbildung(global::Rahmenrechts - global::Rahmenlinks + 4,
                                                global::Rahmenoben - global::Rahmenunten + 4);
  if (abbildung) *abbildung = a;
  return metafilezeichnen(a, int32_t(std::lround(global::Rahmenlinks - 2)),
                          int32_t(std::lround(global::Rahmenunten - 2)));
}

void inzwischenablage() {
  auto& dienste = zwischenablagedienste();
  switch (global::Zwischenablageformat) {
    case 2: {
      try {
        platform::Image bild = markiertesbild();
        if (!bild.empty()) platform::clipboardSetImage(bild);
      } catch (const std::exception&) {
        global::Zwischenablagefehler = 2;
      }
      break;
    }
    case 1: {
      try {
        platform::Metafile m = markiertesmetafile();
        platform::clipboardSetEmf(std::string(m.bytes().begin(), m.bytes().end()));
      } catch (const std::exception&) {
        global::Zwischenablagefehler = 2;
      }
      break;
    }
    case 3: {
      global::Beschaeftigt = 1;
      {
        Kopiersicherung sicherung(false);
        const std::string name = core::SaveDialog1.FileName;
        core::SaveDialog1.FileName = global::Tempzeichnung;
        wartecursor(1);
        try {
          core::dienstaufrufen(dienste.zeichnungsichern);
        } catch (...) {
          // the writer reports its own failures; the marker is placed all the same
        }
        wartecursor(0);
        global::Beschaeftigt = 0;
        core::SaveDialog1.FileName = name;
        markerablegen(1, "KXZ-Format");
      }
      global::Beschaeftigt = 0;
      break;
    }
    default: {
      global::Beschaeftigt = 1;
      Kopiersicherung sicherung(false);
      wartecursor(1);
      bool geschrieben = true;
      try {
        if (!dienste.symbolschreiben) throw std::runtime_error("kein Symbolschreiber");
        dienste.symbolschreiben(global::Zwischenablagedatei);
      } catch (...) {
        geschrieben = false;
        global::Zwischenablagefehler = 1;
      }
      wartecursor(0);
      global::Beschaeftigt = 0;
      if (geschrieben) markerablegen(0, "KXC-Format");
      break;
    }
  }
}

void Kopieren1Click() {
  global::Zwischenablagefehler = 0;
  inzwischenablage();
  if (global::Zwischenablagefehler != 0)
    platform::messageBox("Fehler beim Kopieren:" + std::to_string(global::Zwischenablagefehler),
                         platform::MsgIcon::Warning, platform::MsgButtons::OK);
}

void AlsBildKopieren1Click() {
  const uint8_t modus = global::Zwischenablageformat;
  struct Zurueck {
    uint8_t m;
    ~Zurueck() { global::Zwischenablageformat = m; }
  } zurueck{modus};
  global::Zwischenablageformat = 2;
  Kopieren1Click();
}

}  // namespace kv::files
