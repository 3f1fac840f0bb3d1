#pragma once
// File names: the extension by which the readers tell the kinds apart, and
// the names the save dialogs propose.
#include <string>

namespace kv::files {

// The extension of the file part in upper case with its dot; empty when none.
std::string endunggross(const std::string& datei);

// The name a save dialog proposes for the drawing in the format of `endung`
// (".kxz", ".pdf", ".png", ...): the dialog's previous name `bisher` when it
// has one, else the drawing's name `zeichnung`, with `endung` in place of the
// file part's extension; "Neue Zeichnung" for an unnamed drawing.
std::string dateivorschlag(const std::string& bisher, const std::string& zeichnung, const std::string& endung);

// The name with the drawing extension: ".KXZ" in any case stays, any other
// extension is replaced, a name without one gets ".KXZ".
std::string zeichnungsname(const std::string& datei);
// The autosave copy of a drawing named "….KXZ": "…_autosave.KXZ", in
// `verzeichnis` when that is not empty.
std::string autosavename(const std::string& datei, const std::string& verzeichnis);

}  // namespace kv::files
