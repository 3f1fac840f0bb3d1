#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "app/einstellungen_ordner.h"
#include "app/einstellungen_stifte.h"
#include "app/befehlsrahmen.h"
#include "app/knopfbefehle.h"
#include "app/statuszeile.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/entities/kinds/kxinserts.h"
#include "cad/image/kximage.h"
#include "cad/readers/dxf/dxfimage.h"
#include "cad/readers/dxf/dxfpicture.h"
#include "cad/readers/svg/svgimage.h"
#include "cad/readers/cgm/cgmimage.h"
#include "cad/readers/hpgl/hpglimage.h"
#include "commands/befehle.h"
#include "commands/cadbilddienste.h"
#include "commands/import.h"
#include "import/ausdehnung.h"
#include "commands/scannen.h"
#include "import/importanpassung.h"
#include "cad/readers/dwg/dwgimage.h"
#include "import/cadimport.h"
#include "import/dwg2007_form.h"
#include "import/importoptionen.h"
#include "import/importzustand.h"
#include "import/pdfimport.h"
#include "app/einstellungsdatei.h"
#include "platform/bildvorschau.h"
#include "platform/metafileplayer.h"
#include "platform/rastercanvas.h"
#include "platform/messagebox.h"

namespace kv::commands {

namespace {

// A CAD drawing (DXF, SVG, plot file, metafile) loaded as a picture for
// "DXF/DWG als Bild...".
class DXFBild : public Cadbild {
 public:
  explicit DXFBild(std::unique_ptr<cad::TkxMetafilePicture> bild) : bild_(std::move(bild)) {}
  double Width() const override { return bild_->Width(); }
  double Height() const override { return bild_->Height(); }
  bool alsmetafile(int32_t breite, int32_t hoehe, platform::Metafile& ergebnis) override {
    return bild_->RenderToMetafile(breite, hoehe, ergebnis);
  }
  bool abgebrochen() const override { return bild_->Stopped(); }
  bool zugross() const override { return bild_->TooLarge(); }

 private:
  std::unique_ptr<cad::TkxMetafilePicture> bild_;
};

// Opens a CAD file as a picture: DXF, DWG, SVG, plot files and CGM through
// the CAD library. Null with the German reason for a release the library
// refuses, a drawing without a single object in its shown layout, or blocks
// that insert each other into more objects than the limit.
std::unique_ptr<cad::TkxMetafilePicture> cadbildoeffnen(Cadbildart art, const std::string& datei,
                                                         std::string& fehler) {
  std::unique_ptr<cad::TkxMetafilePicture> bild;
  if (art == Cadbildart::DWG) {
    try {
      bild = cad::LoadMetafilePicture(&cad::CreateCADImage<cad::TkxDWGImage>, datei);
    } catch (const cad::EdwgError& f) {
      fehler = import::dwgablehnung(datei, f.what());
      return nullptr;
    }
  } else {
    bild = art == Cadbildart::DXF    ? cad::LoadDXFPicture(datei)
           : art == Cadbildart::SVG  ? cad::LoadSVGPicture(datei)
           : art == Cadbildart::HPGL ? cad::LoadMetafilePicture(&cad::CreateCADImage<cad::TkxHPGLImage>, datei)
                                     : cad::LoadMetafilePicture(&cad::CreateCADImage<cad::TkxCGMImage>, datei);
  }
  const cad::TkxDXFLayout* blatt = bild ? bild->Image().GetCurrentLayout() : nullptr;
  if (!blatt || blatt->GetEntityCount() == 0) {
    // A damaged or cut-off file says so.
    fehler = bild ? import::leeremeldung(datei, import::lesehinweise(bild->Image())) : import::ohneobjekte(datei);
    return nullptr;
  }
  // Drawn for hours otherwise: refused before its first picture. The count
  // stops at the limit, so the true number is not known.
  if (cad::CountExpandedEntities(*blatt, int64_t(import::Expansionsgrenze) + 1) > int64_t(import::Expansionsgrenze)) {
    fehler = import::expansionsmeldung(datei, UINT64_MAX);
    return nullptr;
  }
  return bild;
}

// The drawing a CAD picture form on the clipboard holds; nothing when it
// has no object to draw or would expand beyond the limit.
std::unique_ptr<Cadbild> cadbildausablage(Cadbildart art, const std::string& daten) {
  static_assert(std::string_view(Cadablageformen[0].Name) == cad::HPGLClipboardFormatName);
  static_assert(std::string_view(Cadablageformen[1].Name) == cad::SVGClipboardFormatName);
  static_assert(std::string_view(Cadablageformen[2].Name) == cad::CGMClipboardFormatName);
  std::unique_ptr<cad::TkxCADImage> bild;
  switch (art) {
    case Cadbildart::HPGL: bild = cad::CreateCADImage<cad::TkxHPGLImage>(); break;
    case Cadbildart::SVG: bild = cad::CreateCADImage<cad::TkxSVGImage>(); break;
    case Cadbildart::CGM: bild = cad::CreateCADImage<cad::TkxCGMImage>(); break;
    default: return nullptr;
  }
  if (!bild) return nullptr;
  std::istringstream strom(daten);
  bild->LoadFromStream(strom);
  bild->SetConverterOwnsSource(false);
  auto metafilebild = std::make_unique<cad::TkxMetafilePicture>(std::move(bild));
  const cad::TkxDXFLayout* blatt = metafilebild->Image().GetCurrentLayout();
  if (!blatt || blatt->GetEntityCount() == 0) return nullptr;
  if (cad::CountExpandedEntities(*blatt, int64_t(import::Expansionsgrenze) + 1) > int64_t(import::Expansionsgrenze))
    throw std::length_error("expands beyond the limit");
  return std::make_unique<DXFBild>(std::move(metafilebild));
}

}  // namespace

// Loads a CAD file as a picture; what it cannot take is said in a message.
std::unique_ptr<Cadbild> cadbildladen(Cadbildart art, const std::string& datei) {
  std::string fehler;
  std::unique_ptr<cad::TkxMetafilePicture> bild = cadbildoeffnen(art, datei, fehler);
  if (!bild) {
    platform::messageBox(fehler, platform::MsgIcon::Error, platform::MsgButtons::OK);
    return nullptr;
  }
  return std::make_unique<DXFBild>(std::move(bild));
}

// The preview of a CAD file in the picture-open dialogs: the drawing with
// this many pixels along its longer side, on white, without any message.
constexpr int32_t Cadvorschauseite = 1024;
bool cadvorschau(const std::string& datei, platform::Image& ergebnis, std::string& fehler) {
  std::string ext = std::filesystem::path(datei).extension().string();
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  Cadbildart art{};
  if (!cadartausendung(ext, art)) return false;
  try {
    std::unique_ptr<cad::TkxMetafilePicture> bild = cadbildoeffnen(art, datei, fehler);
    if (!bild) return false;
    const double w = bild->Width(), h = bild->Height();
    if (!(w > 0 && h > 0 && std::isfinite(w / h))) {
      fehler = import::ohneobjekte(datei);
      return false;
    }
    const double seitenverhaeltnis = std::clamp(h / w, 1.0 / Cadvorschauseite, double(Cadvorschauseite));
    const int32_t b = seitenverhaeltnis <= 1 ? Cadvorschauseite
                                              : std::max(1, int32_t(std::lround(Cadvorschauseite / seitenverhaeltnis)));
    const int32_t hh = seitenverhaeltnis >= 1 ? Cadvorschauseite
                                               : std::max(1, int32_t(std::lround(Cadvorschauseite * seitenverhaeltnis)));
    // The dialog's limits: its time, and its poll for a newer selection.
    const platform::Vorschaugrenzen& grenzen = platform::vorschaugrenzen();
    const int64_t anfang = platform::vorschauzeit(grenzen);
    bool zulange = false;
    const auto poll = [&](uint8_t) {
      if (grenzen.abbrechen && grenzen.abbrechen()) return true;
      zulange = platform::vorschauzeit(grenzen) - anfang >= grenzen.zeitms;
      return zulange;
    };
    platform::Metafile mf;
    if (!bild->RenderToMetafile(b, hh, mf, poll)) {
      fehler = zulange           ? "Keine Vorschau: das Zeichnen der Zeichnung dauert zu lange."
               : bild->TooLarge() ? Cadbildzugross
                                  : "Die Zeichnung kann nicht gezeichnet werden.";
      return false;
    }
    ergebnis.resize(b, hh);
    platform::RasterCanvas leinwand(ergebnis);
    leinwand.setBrushColor(platform::clWhite);
    leinwand.fillRect(platform::Rect{0, 0, b, hh});
    return platform::playMetafile(leinwand, mf, platform::Rect{0, 0, b, hh}, &fehler);
  } catch (...) {
    fehler = "Die Zeichnung kann nicht gelesen werden.";
    return false;
  }
}

void importbefehleinstallieren() {
  using app::knopfbefehlregistrieren;
  // File > "&Importieren" and the hidden File item.
  knopfbefehlregistrieren("DXFDateien1", [] { Bitmap2Click(); });
  knopfbefehlregistrieren("Grafikimportieren1", [] { Grafikimportieren1Click(); });
  knopfbefehlregistrieren("DXFDWGalsBild1", [] { DXFDWGalsBild1Click(); });
  knopfbefehlregistrieren("HPGLPlotdatei1", [] { HPGLPlotdatei1Click(); });
  knopfbefehlregistrieren("SVG1", [] { SVG1Click(); });
  knopfbefehlregistrieren("Scannen1", [] { Scannen1Click(); });
  knopfbefehlregistrieren("KartevoZeichnungen1", [] { KartevoZeichnungen1Click(); });
  knopfbefehlregistrieren("DXF3", [] { DXFDWG1Click(); });
  knopfbefehlregistrieren("DXFDWG1", [] { DXFDWG1Click(); });
  knopfbefehlregistrieren("DXFimportieren1", [] { DXF3Click(); });
  knopfbefehlregistrieren("Zeichnungenkonvertieren1", [] { Zeichnungenkonvertieren1Click(); });
  // Options > "Im- und Export...".
  knopfbefehlregistrieren("DXFDWGImport1", [] { DXFDWGImport1Click(); });
  // "B&itmaps" > "&Importieren...".
  knopfbefehlregistrieren("Bitmap2", [] { Bitmap2Click(); });

  // What the CAD import needs of the main window: the layout choice, its
  // progress in the status line, and the message pump between objects.
  import::dwg2007forminstallieren(nullptr);
  import::importdienste().fortschritt = [](const std::string& text) {
    app::statusfeld(5) = app::zeichenkuerzen(text, 23);
    app::statuszeileaktualisieren();
  };
  import::importdienste().pause = [] { app::pause(1); };

  // CAD files as pictures; DXF files known to the CAD library by their
  // extension, on the clipboard and as external references.
  cad::RegisterCADdxfImage();
  cad::RegisterSVGImage();
  cadbilddienste().laden = cadbildladen;
  cadbilddienste().ausablage = cadbildausablage;
  // A page of a PDF file as a picture, chosen in "PDF-Datei importieren".
  cadbilddienste().pdfseite = [](const std::string& datei, platform::Image& bild) {
    return import::pdfseitewaehlen(datei, bild, app::inidateiname());
  };
  // The picture-open dialogs preview a PDF file by its first page and a CAD
  // file by its drawing.
  platform::vorschauladersetzen(".PDF", &import::Tpdfimport::ladevorschau);
  for (const std::string& ext : cadendungen()) platform::vorschauladersetzen(ext, cadvorschau);

  // What the import dialogs keep in the settings file.
  import::Importoptionendienste& optionen = import::importoptionendienste();
  optionen.zwischenablageschreiben = [] { return app::zwischenablageoptionschreiben(); };
  optionen.vazimportdialog = &global::Importdialogzeigen;
  import::Importanpassungsdienste& anpassung = import::importanpassungsdienste();
  anpassung.einheitlesen = [](int32_t& index, double& faktor) {
    app::TImportEinheitOpt o;
    const bool gelesen = app::importeinheitlesen(o);
    index = o.Index;
    faktor = o.Faktor;
    return gelesen;
  };
  anpassung.einheitschreiben = [](int32_t index, double faktor) {
    return app::importeinheitschreiben({index, faktor});
  };
}

}  // namespace kv::commands
