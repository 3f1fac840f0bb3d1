#include "app/mausrad.h"

#include <cmath>
#include <limits>

#include "app/zoom.h"
#include "core/global.h"
#include "platform/system.h"
#include "core/sichttransformation.h"

namespace kv::app {

namespace {

// Messages that end less than this after the previous one are ignored.
constexpr uint32_t Mausradpause = 5;

uint32_t jetzt(const Mausradfenster& f) { return f.tickcount ? f.tickcount() : platform::tickCount(); }

void warten(const Mausradfenster& f, int32_t ms) {
  if (f.pause) f.pause(ms);
  else platform::pause(ms);
}

bool fokusimzeichenbereich(const Mausradfenster& f) { return f.dummyhatfokus && f.dummyhatfokus(); }

bool abgelaufen(const Mausradfenster& f, const Mausradzustand& z) {
  return jetzt(f) - uint32_t(z.Mausradzeit) > Mausradpause;
}

void beenden(const Mausradfenster& f, Mausradzustand& z) {
  warten(f, 1);
  global::Bewegungssperre = 1;
  z.Mausradzeit = int32_t(jetzt(f));
}

int32_t int32begrenzt(double v) {
  if (!(v > std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return int32_t(v);
}

// Clears Mausradzoom on every way out.
struct Zoomlauf {
  explicit Zoomlauf(uint8_t& f) : flag(f) { flag = 1; }
  ~Zoomlauf() { flag = 0; }
  uint8_t& flag;
};

}  // namespace

double mausradfaktor(int32_t index) {
  switch (index) {
    case MauszoomSehrfein: return 1.05;
    case MauszoomFein: return 1.2;
    case MauszoomNormal: return 1.414;
    case MauszoomStark: return 1.6;
    default: return index > MauszoomStark ? 1.8 : 0;
  }
}

void mausradnachricht(const platform::WheelMessage& m, Mausradzustand& zustand, const Mausradfenster& fenster) {
  if (global::Panmodus != 0) return;
  const int32_t index = fenster.mauszoom ? fenster.mauszoom() : MauszoomNormal;
  const bool weg = m.wParam() > 0;  // turned away from the user

  if (index < MauszoomSehrfein) {
    const double hoehe = fenster.zeichenflaechenhoehe ? fenster.zeichenflaechenhoehe() : 0;
    const int32_t schritt = int32begrenzt(std::nearbyint(core::weltlaenge(hoehe) / 8));
    if (!fokusimzeichenbereich(fenster)) return;
    if (abgelaufen(fenster, zustand) && fenster.vscrollposition && fenster.vscrollsetzen) {
      const double pos = double(fenster.vscrollposition()) + (weg ? double(schritt) : -double(schritt));
      fenster.vscrollsetzen(int32begrenzt(pos));
    }
    beenden(fenster, zustand);
    return;
  }

  if (!fokusimzeichenbereich(fenster)) return;
  const double faktor = mausradfaktor(index);
  Zoomlauf lauf(zustand.Mausradzoom);
  zustand.Mausradgezoomt = 1;
  if (abgelaufen(fenster, zustand)) {
    global::Fangbeibewegung = 0;
    global::Bewegungssperre = 1;
    const auto& zoom = weg ? fenster.hineinzoomen : fenster.herauszoomen;
    if (zoom) zoom(faktor);
  }
  beenden(fenster, zustand);
}

Mausradfenster mausradanschluss(Zoomzustand& zoom, std::function<bool()> dummyhatfokus,
                                std::function<int32_t()> mauszoom) {
  Mausradfenster f;
  f.dummyhatfokus = std::move(dummyhatfokus);
  f.mauszoom = std::move(mauszoom);
  Zoomzustand* z = &zoom;
  f.zeichenflaechenhoehe = [z] { return z->Hoehe; };
  f.vscrollposition = [z] { return z->vscrollbar.Position; };
  f.vscrollsetzen = [z](int32_t p) { vscrollbarsetzen(*z, p); };
  f.hineinzoomen = [z](double k) { hineinzoomen(*z, k); };
  f.herauszoomen = [z](double k) { herauszoomen(*z, k); };
  return f;
}

void mausradinstallieren(Mausradzustand& zustand, Mausradfenster fenster) {
  platform::setWheelHook([&zustand, fenster = std::move(fenster)](const platform::WheelMessage& m) {
    mausradnachricht(m, zustand, fenster);
  });
}

void mausradentfernen() { platform::setWheelHook({}); }

}  // namespace kv::app
