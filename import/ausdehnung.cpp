#include "import/ausdehnung.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>

#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/kinds/kxproxy.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxentity.h"
#include "cad/entities/model/kxtables.h"
#include "import/importbericht.h"
#include "import/importzustand.h"

namespace kv::import {

namespace {

uint64_t summe_ausdehnung(uint64_t a, uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }
uint64_t produkt_ausdehnung(uint64_t a, uint64_t b) {
  if (a == 0 || b == 0) return 0;
  return a > UINT64_MAX / b ? UINT64_MAX : a * b;
}

// The walk enters inserts no deeper than this (as deep as the entity model
// walks them); the count stops there too, so that a long chain of blocks
// cannot exhaust the stack.
constexpr int Zaehltiefe = 320;

struct Blockzahl {
  uint64_t entitaeten = 0;
  uint64_t umsetzbar = 0;
  std::map<uint8_t, uint64_t> ausgelassen;

  void blatt(uint8_t art) {
    entitaeten = summe_ausdehnung(entitaeten, 1);
    // A viewport or a reference shows what another space or drawing holds:
    // it counts as something to convert.
    if (umsetzbareart(art) || art == cad::ceViewport || art == cad::ceXref) {
      umsetzbar = summe_ausdehnung(umsetzbar, 1);
    } else if (!auslassungsart(art).empty()) {
      uint64_t& n = ausgelassen[art];
      n = summe_ausdehnung(n, 1);
    }
  }
  void hinzu(const Blockzahl& b, uint64_t mal) {
    entitaeten = summe_ausdehnung(entitaeten, produkt_ausdehnung(b.entitaeten, mal));
    umsetzbar = summe_ausdehnung(umsetzbar, produkt_ausdehnung(b.umsetzbar, mal));
    for (const auto& [art, n] : b.ausgelassen) {
      uint64_t& m = ausgelassen[art];
      m = summe_ausdehnung(m, produkt_ausdehnung(n, mal));
    }
  }
};

class Ausdehnungszaehler {
 public:
  Blockzahl gruppe(const cad::TkxDXFGroup* g, int tiefe) {
    Blockzahl z;
    if (!g) return z;
    for (int32_t i = 0, n = g->GetEntityCount(); i < n; ++i)
      if (const cad::TkxDXFEntity* e = g->GetEntity(i)) entitaet(e, tiefe, z);
    return z;
  }

  std::vector<std::string> selbsteinfuegend;

 private:
  void entitaet(const cad::TkxDXFEntity* e, int tiefe, Blockzahl& z) {
    if (const auto* ins = dynamic_cast<const cad::TkxDXFInsert*>(e)) {
      if (ins->HoldsEntities()) {
        // Its entities are its own, as the entities of a block of its own.
        Blockzahl innen;
        if (tiefe < Zaehltiefe)
          for (int32_t i = 0, n = ins->GetHeldCount(); i < n; ++i)
            if (const cad::TkxDXFEntity* k = ins->GetHeld(i)) entitaet(k, tiefe + 1, innen);
        for (const cad::TkxDXFEntity* a : ins->GetAttributes())
          if (a) innen.blatt(a->GetEntType() & 0x7F);
        z.hinzu(innen, 1);
        return;
      }
      const cad::TkxDXFBlock* b = ins->GetBlock();
      if (!b) {
        z.blatt(e->GetEntType() & 0x7F);
        return;
      }
      uint64_t kopien = 1;
      if (const auto* m = dynamic_cast<const cad::TkxCADMInsert*>(e))
        kopien = std::min<uint64_t>(uint64_t(m->GetRowCount()) * m->GetColumnCount(), cad::MaxMInsertCopies);
      Blockzahl innen = block(b, tiefe + 1);
      for (const cad::TkxDXFEntity* a : ins->GetAttributes())
        if (a) innen.blatt(a->GetEntType() & 0x7F);
      z.hinzu(innen, kopien);
      return;
    }
    if (const auto* p = dynamic_cast<const cad::TkxDXFProxy*>(e)) {
      // A proxy with graphics of its own is drawn by them.
      if (p->GetEntityCount() == 0) {
        z.blatt(cad::ceProxy);
      } else {
        z.entitaeten = summe_ausdehnung(z.entitaeten, 1);
        for (int32_t i = 0, n = p->GetEntityCount(); i < n; ++i)
          if (const cad::TkxDXFEntity* k = p->GetEntity(i)) entitaet(k, tiefe, z);
      }
      return;
    }
    z.blatt(e->GetEntType() & 0x7F);
  }

  Blockzahl block(const cad::TkxDXFBlock* b, int tiefe) {
    if (auto it = fertig_.find(b); it != fertig_.end()) return it->second;
    if (unterwegs_.count(b)) {
      // A block met inside itself: the walk leaves this insert out.
      const std::string name = b->GetName();
      if (std::find(selbsteinfuegend.begin(), selbsteinfuegend.end(), name) == selbsteinfuegend.end())
        selbsteinfuegend.push_back(name);
      return {};
    }
    if (tiefe > Zaehltiefe) return {};
    unterwegs_.insert(b);
    Blockzahl z = gruppe(b, tiefe);
    unterwegs_.erase(b);
    fertig_.emplace(b, z);
    return z;
  }

  std::unordered_map<const cad::TkxDXFBlock*, Blockzahl> fertig_;
  std::unordered_set<const cad::TkxDXFBlock*> unterwegs_;
};

}  // namespace

bool umsetzbareart(uint8_t typcode) {
  switch (typcode) {
    case cad::cePoint: return global::Punkteimportieren != 0;
    case cad::ceLine:
    case cad::ceSolid:
    case cad::ceCircle:
    case cad::ceArc:
    case cad::ceEllipse:
    case cad::cePolyline:
    case cad::ceLWPolyline:
    case cad::ceSpline:
    case cad::ceLeader:
    case cad::ceText:
    case cad::ceAttdef:
    case cad::ceAttrib:
    case cad::ce3dFace:
    case cad::ceFlatPoly:
    case 39:
      return true;
    default:
      return false;
  }
}

Ausdehnung ausdehnungzaehlen(cad::TkxDXFGroup* gruppe) {
  Ausdehnungszaehler zaehler;
  const Blockzahl z = zaehler.gruppe(gruppe, 0);
  Ausdehnung a;
  a.entitaeten = z.entitaeten;
  a.umsetzbar = z.umsetzbar;
  a.ausgelassen = z.ausgelassen;
  a.selbsteinfuegend = std::move(zaehler.selbsteinfuegend);
  return a;
}

std::string expansionsmeldung(const std::string& Dateiname, uint64_t entitaeten) {
  const std::string anzahl = entitaeten == UINT64_MAX ? std::string("unzählige") : std::to_string(entitaeten);
  return "Die Datei \"" + std::filesystem::path(Dateiname).filename().string() +
         "\" wird nicht importiert: ihre Blöcke fügen einander so oft ein, dass " + anzahl +
         " Objekte entstünden (mehr als " + std::to_string(Expansionsgrenze / 1'000'000) +
         " Millionen). Die Datei ist vermutlich beschädigt oder absichtlich so angelegt.";
}

}  // namespace kv::import
