#pragma once
// The drawing open dialog "OpenDAZDialog1": the platform's open dialog with a
// preview panel at its right. Selecting a drawing shows the preview picture
// stored in its header; the panel reads "Kein Vorschaubild" otherwise. The
// logic lives here; the Qt dialog with the panel is app/oeffnendialog_form.h,
// which installs itself as `TOpenDAZDialog::anzeige`.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/filedialog.h"

namespace kv::files {

inline constexpr const char* KeinVorschaubild = "Kein Vorschaubild";
inline constexpr const char* KeineZeichnungsinformationen = "Diese Datei enthält keine Zeichnungsinformationen!";

// True for the extensions whose files carry a preview (".KXZ", ".DAZ",
// ".ZEI", ".A11", ".BAK", compared in upper case).
bool vorschaudateityp(const std::string& datei);

// The preview picture stored in a drawing's header: the bytes of a complete
// Windows BMP file. None for another file type, a file that cannot be read,
// a wrong magic, a header without preview or a preview cut short.
std::optional<std::string> vorschaulesen(const std::string& datei);

// Labels of the 35 fields of the drawing information, in field order.
extern const std::array<const char*, 35> Zeichnungsinformationsfelder;

// The lines "label: text" of the drawing information of a file (fields that
// are empty or begin with "$" are left out). Empty when the file is no
// drawing or holds no such information.
std::vector<std::string> zeichnungsinformationenlesen(const std::string& datei);

class TOpenDAZDialog : public platform::OpenDialog {
 public:
  TOpenDAZDialog();

  // The preview panel.
  std::string Panelcaption;  // status text of the panel
  bool Bildsichtbar = false; // the image shows Vorschaubild
  std::string Vorschaubild;  // BMP bytes of the shown preview
  bool Informationsknopfsichtbar = false;  // "Zeichnungsinformationen" (hidden while shown)

  // Resets the panel and the file name (the dialog opens with nothing
  // selected), then shows the dialog: through `anzeige` when installed, else
  // as the platform's open dialog. True when a file was chosen.
  bool Execute();
  // The selection moved to `datei` (empty: none).
  void Dateiwechsel(const std::string& datei);

  // Shows the dialog with its panel (the Qt dialog installs it).
  std::function<bool(TOpenDAZDialog&)> anzeige;
};

// The dialog of the shared dialog form.
TOpenDAZDialog& OpenDAZDialog1();

}  // namespace kv::files
