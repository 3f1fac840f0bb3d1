#include "app/einstellungen_ordner.h"
#include "app/einstellungen_stifte.h"
#include "app/befehlsrahmen.h"
#include "app/knopfbefehle.h"
#include "app/statuszeile.h"
#include "commands/befehle.h"
#include "commands/import.h"
#include "commands/scannen.h"
#include "import/importanpassung.h"
#include "import/dwg2007_form.h"
#include "import/importoptionen.h"
#include "import/importzustand.h"

namespace kv::commands {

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
