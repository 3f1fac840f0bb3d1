// The text tools' services that need windows: the text editor, shown in the
// mode of the tool, and the one-line input of the comment abbreviation.
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>

#include "app/textknoepfe.h"
#include "core/global.h"
#include "platform/system.h"
#include "properties/texts/texteditor_form.h"
#include "tools/text_unit.h"

namespace kv::app {

void texteditordiensteinstallieren() {
  tools::Textdienste& d = tools::textdienste();
  d.editor = [] { return &properties::ftexteditor().logik; };
  d.editorzeigen = [](tools::Editormodus modus) {
    using M = tools::Editormodus;
    properties::TfTextEditor& ed = properties::ftexteditor();
    const bool kommentar = modus == M::kommentareinfuegen || modus == M::kommentarbearbeiten;
    const char* titel = modus == M::kommentareinfuegen    ? "Kommentar einfügen"
                        : modus == M::kommentarbearbeiten ? "Kommentar bearbeiten"
                                                          : "Texteditor";
    ed.modussetzen(titel, kommentar, modus == M::texteditieren || modus == M::kommentarbearbeiten);
    const bool ok = ed.zeigen();
    // the caption and the controls as they were
    ed.modussetzen("Texteditor", false, true);
    return ok;
  };
  d.eingabe = [](const std::string& titel, const std::string& frage) {
    bool ok = false;
    const QString antwort = QInputDialog::getText(QApplication::activeWindow(), QString::fromStdString(titel),
                                                  QString::fromStdString(frage), QLineEdit::Normal, {}, &ok);
    return ok ? antwort.toStdString() : std::string();
  };
  d.benutzername = [] { return platform::userName(); };
}

}  // namespace kv::app
