#include "app/knopfbefehle.h"
#include "commands/befehle.h"
#include "commands/import.h"
#include "commands/scannen.h"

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
  // "B&itmaps" > "&Importieren...".
  knopfbefehlregistrieren("Bitmap2", [] { Bitmap2Click(); });
}

}  // namespace kv::commands
