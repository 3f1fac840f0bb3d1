// The memory of entities: cut from slabs per size. Objects of many kinds,
// made and freed in a random order, never share memory; a drawing read and
// closed leaves no object behind and gives its slabs back. Lists whose items
// lie in slabs keep their items through every size, into the heap and back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "cad/entities/base/kxzellen.h"
#include "cad/entities/kinds/kxcircles.h"
#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxpolylines.h"
#include "cad/entities/kinds/kxtexts.h"
#include "cad/entities/kinds/kxvertex.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/readers/svg/svgentities.h"
#include "cad/readers/dxf/dxfimage.h"
#include "platform/grossspeicher.h"

namespace c5_zellen {

using namespace kv::cad;

struct Art {
  const char* Name;
  std::function<TkxDXFEntity*()> Neu;
  std::size_t Groesse;
};

template <class T>
Art art(const char* Name) {
  return {Name, [] { return new T; }, sizeof(T)};
}

// Eight kinds of different sizes, alive together in their thousands, made and
// freed in a random order in three rounds: each keeps its own data (a
// handle and a point), no two overlap, and at the end every cell is back.
TEST(C5Zellen, ArtenDurcheinanderTeilenNieSpeicher) {
  const std::vector<Art> arten = {art<TkxDXFLine>("LINE"),     art<TkxDXFSolid>("SOLID"),
                                  art<TkxDXFCircle>("CIRCLE"), art<TkxDXFArc>("ARC"),
                                  art<TkxDXFText>("TEXT"),     art<TkxDXFVertex>("VERTEX"),
                                  art<TkxDXFLWPolyline>("LWPOLYLINE"), art<TkxDXFInsert>("INSERT")};
  const TkxZellenStand anfang = ZellenStand();
  std::mt19937 zufall(43);
  struct Lebend {
    std::unique_ptr<TkxDXFEntity> E;
    std::size_t Art;
    uint64_t Handle;
  };
  std::vector<Lebend> lebend;
  uint64_t naechster = 0x100;
  for (int runde = 0; runde < 3; ++runde) {
    for (int i = 0; i < 30000; ++i) {
      const std::size_t a = zufall() % arten.size();
      Lebend l{std::unique_ptr<TkxDXFEntity>(arten[a].Neu()), a, naechster++};
      ASSERT_EQ(reinterpret_cast<uintptr_t>(l.E.get()) % (arten[a].Groesse % 16 ? 8 : 16), 0u) << arten[a].Name;
      l.E->SetHandle(l.Handle);
      if (auto* p = dynamic_cast<TkxDXFPenLine*>(l.E.get())) p->SetPoint({double(l.Handle), -1.0, 0.5});
      lebend.push_back(std::move(l));
    }
    // free about two thirds, scattered over every slab
    std::shuffle(lebend.begin(), lebend.end(), zufall);
    lebend.resize(lebend.size() / 3);

    std::vector<std::pair<uintptr_t, std::size_t>> bereiche;
    for (const Lebend& l : lebend) {
      SCOPED_TRACE(arten[l.Art].Name);
      EXPECT_EQ(l.E->GetHandle(), l.Handle);
      if (auto* p = dynamic_cast<TkxDXFPenLine*>(l.E.get())) EXPECT_EQ(p->GetPoint().X, double(l.Handle));
      bereiche.push_back({reinterpret_cast<uintptr_t>(l.E.get()), arten[l.Art].Groesse});
    }
    std::sort(bereiche.begin(), bereiche.end());
    for (std::size_t k = 1; k < bereiche.size(); ++k)
      ASSERT_LE(bereiche[k - 1].first + bereiche[k - 1].second, bereiche[k].first) << "round " << runde;
  }
  lebend.clear();
  const TkxZellenStand ende = ZellenStand();
  EXPECT_EQ(ende.Objekte, anfang.Objekte);
  // at most one spare slab per size stays
  EXPECT_LE(ende.Platten, anfang.Platten + arten.size());
}

// A drawing read from a DXF file and closed: every entity of it freed, the
// slabs given back; read again, it gives the same entities.
TEST(C5Zellen, ZeichnungGeschlossenGibtAllesZurueck) {
  std::string dxf = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nWände\n70\n0\n62\n3\n0\nENDTAB\n"
                    "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
  for (int i = 0; i < 20000; ++i) {
    const std::string n = std::to_string(i);
    switch (i % 4) {
      case 0: dxf += "0\nLINE\n8\nWände\n10\n" + n + "\n20\n1\n11\n" + n + ".5\n21\n2\n"; break;
      case 1: dxf += "0\nCIRCLE\n8\n0\n10\n" + n + "\n20\n3\n40\n0.5\n"; break;
      case 2: dxf += "0\nTEXT\n8\n0\n10\n" + n + "\n20\n4\n40\n2.5\n1\nText " + n + "\n"; break;
      default: dxf += "0\nLWPOLYLINE\n8\n0\n90\n2\n10\n" + n + "\n20\n5\n10\n" + n + "\n20\n6\n"; break;
    }
  }
  dxf += "0\nENDSEC\n0\nEOF\n";
  auto abbild = [](TkxCADdxfImage& bild) {
    std::string s;
    TkxDXFLayout* m = bild.Converter()->GetModelLayout();
    for (int32_t i = 0; i < m->GetEntityCount(); ++i) {
      TkxDXFEntity* e = m->GetEntity(i);
      TFRect b;
      e->GetBox(b);
      s += e->GetEntName() + " " + std::to_string(b.Left) + " " + std::to_string(b.Top) + "\n";
    }
    return s;
  };
  const TkxZellenStand anfang = ZellenStand();
  std::string erstes;
  for (int runde = 0; runde < 2; ++runde) {
    auto bild = std::make_unique<TkxCADdxfImage>();
    bild->LoadFromClipboardText(dxf);
    ASSERT_EQ(bild->Converter()->GetModelLayout()->GetEntityCount(), 20000);
#if !defined(KV_ADRESSPRUEFUNG)  // the checked build takes every object from the heap
    EXPECT_GT(ZellenStand().Objekte, anfang.Objekte + 20000);
#endif
    const std::string jetzt = abbild(*bild);
    if (runde == 0) erstes = jetzt;
    else EXPECT_EQ(jetzt, erstes);
    bild.reset();
    const TkxZellenStand ende = ZellenStand();
    EXPECT_EQ(ende.Objekte, anfang.Objekte);
    EXPECT_LE(ende.Platten, anfang.Platten + 64);
  }
}

// Point lists in slabs, hundreds alive at once, grown point by point, set to
// capacities on both sides of every size step (8-byte steps up to 512 bytes,
// 64-byte steps up to 4 KB, the heap beyond) and shrunk again, in a random
// order: each keeps exactly its points, no two share memory, and outlines
// copied from each other keep theirs when the source goes.
TEST(C5Zellen, ListenInZellenBehaltenIhrePunkteUeberJedeGroesse) {
  const int32_t kapazitaeten[] = {0, 1, 2, 21, 22, 23, 169, 170, 171, 172, 400, 5, 1};
  std::mt19937 zufall(7);
  struct Liste {
    std::unique_ptr<TFPointList> L = std::make_unique<TFPointList>();
    std::vector<TFPoint> Soll;
  };
  std::vector<Liste> listen(300);
  for (Liste& l : listen) l.L->ItemsInZellen();
  double wert = 0;
  for (int schritt = 0; schritt < 40000; ++schritt) {
    Liste& l = listen[zufall() % listen.size()];
    switch (zufall() % 6) {
      case 0:
      case 1:
      case 2: {
        const TFPoint p{wert, -wert, wert * 0.5};
        wert += 1;
        l.L->Add(p);
        l.Soll.push_back(p);
        break;
      }
      case 3: {
        const int32_t n = kapazitaeten[zufall() % std::size(kapazitaeten)];
        l.L->SetCapacity(n);
        if (int32_t(l.Soll.size()) > n) l.Soll.resize(size_t(n));
        break;
      }
      case 4:
        if (!l.Soll.empty()) {
          l.L->Delete(0);
          l.Soll.erase(l.Soll.begin());
        }
        break;
      default:
        if (zufall() % 8 == 0) {
          l.L->Clear(true);
          l.Soll.clear();
        }
        break;
    }
  }
  std::vector<std::pair<uintptr_t, uintptr_t>> bereiche;
  for (const Liste& l : listen) {
    ASSERT_EQ(l.L->GetCount(), int32_t(l.Soll.size()));
    for (int32_t i = 0; i < l.L->GetCount(); ++i) {
      const TFPoint p = l.L->GetPoint(i);
      ASSERT_TRUE(p.X == l.Soll[size_t(i)].X && p.Y == l.Soll[size_t(i)].Y && p.Z == l.Soll[size_t(i)].Z) << i;
    }
    if (l.L->GetCapacity() > 0) {
      const auto a = reinterpret_cast<uintptr_t>(l.L->GetItemPtr(0));
      bereiche.push_back({a, a + uintptr_t(l.L->GetCapacity()) * sizeof(TFPoint)});
    }
  }
  std::sort(bereiche.begin(), bereiche.end());
  for (std::size_t k = 1; k < bereiche.size(); ++k) ASSERT_LE(bereiche[k - 1].second, bereiche[k].first);

  // Outlines of the imported kind: a copy holds its own points.
  for (const int32_t n : {3, 21, 22, 170, 171, 1000}) {
    std::vector<TFPoint> pts;
    for (int32_t i = 0; i < n; ++i) pts.push_back({double(i), double(n), 0});
    auto quelle = std::make_unique<TkxCADPointPolyline>();
    quelle->SetPoints(pts);
    TkxCADPointPolyline kopie;
    kopie.AssignEntity(quelle.get());
    quelle.reset();
    ASSERT_EQ(kopie.GetPointCount(), n);
    for (int32_t i = 0; i < n; ++i) ASSERT_EQ(kopie.GetPoints().GetPoint(i).X, double(i)) << n;
  }
}

// Entities larger than 512 bytes (the shapes of an imported SVG drawing)
// come from the slabs too, and go back there.
TEST(C5Zellen, GrosseEntitaetenAusPlatten) {
  ASSERT_GT(sizeof(TkxSVGText), 512u);
  const TkxZellenStand anfang = ZellenStand();
  {
    std::vector<std::unique_ptr<TkxSVGText>> texte;
    for (int i = 0; i < 500; ++i) {
      texte.push_back(std::make_unique<TkxSVGText>());
      texte.back()->SetHandle(uint64_t(1000 + i));
      ASSERT_EQ(reinterpret_cast<uintptr_t>(texte.back().get()) % 16, 0u);
    }
#if !defined(KV_ADRESSPRUEFUNG)
    EXPECT_GE(ZellenStand().Objekte, anfang.Objekte + 500);
#endif
    for (int i = 0; i < 500; ++i) EXPECT_EQ(texte[size_t(i)]->GetHandle(), uint64_t(1000 + i));
  }
  EXPECT_EQ(ZellenStand().Objekte, anfang.Objekte);
}

}  // namespace c5_zellen
