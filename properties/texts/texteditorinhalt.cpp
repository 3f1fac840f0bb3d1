/*
 * Converts between the editor's own text model and the paragraphs and runs of a rich-text
 * document, and captures how that document wraps. inhaltsetzen and inhaltlesen mirror each other:
 * attribute bits become single flags and back, and half points become points. A new attribute has
 * to be added to both, or it is lost on the way through the control.
 */
#include "properties/texts/texteditorinhalt.h"

#include <memory>

#include "properties/texts/textzeilen.h"

namespace kv::properties {

void inhaltsetzen(platform::RichTextDocument& dok, const Textdokument& inhalt) {
  std::vector<platform::RichTextParagraph> absaetze;
  absaetze.reserve(inhalt.absaetze.size());
  for (const Textabsatz& a : inhalt.absaetze) {
    platform::RichTextParagraph p;
    p.alignment = a.ausrichtung;
    for (const Textlauf& l : a.laeufe) {
      platform::RichTextRun r;
      r.text = l.text;
      r.bold = l.code & Attributfett;
      r.italic = l.code & Attributkursiv;
      r.underline = l.code & Attributunterstrichen;
      r.strikeOut = l.code & Attributdurchgestrichen;
      // If both bits are set, superscript wins.
      r.offset = (l.code & Attributhochgestellt) ? 1 : (l.code & Attributtiefgestellt) ? -1 : 0;
      r.color = l.farbe;
      r.background = (l.code & Attributhintergrund) ? l.hintergrundfarbe : -1;
      r.font = l.schrift;
      r.pointSize = l.halbpunkte / 2.0;
      p.runs.push_back(std::move(r));
    }
    absaetze.push_back(std::move(p));
  }
  dok.setParagraphs(absaetze);
}

Textdokument inhaltlesen(const platform::RichTextDocument& dok) {
  Textdokument inhalt;
  for (const platform::RichTextParagraph& p : dok.paragraphs()) {
    Textabsatz a;
    a.ausrichtung = p.alignment;
    for (const platform::RichTextRun& r : p.runs) {
      Textlauf l;
      l.text = r.text;
      l.code = static_cast<uint8_t>((r.bold ? Attributfett : 0) | (r.italic ? Attributkursiv : 0) |
                                    (r.underline ? Attributunterstrichen : 0) |
                                    (r.strikeOut ? Attributdurchgestrichen : 0) |
                                    (r.offset > 0 ? Attributhochgestellt : r.offset < 0 ? Attributtiefgestellt : 0));
      // A negative value means no background, and white counts as none too, since the editor
      // writes white for a released background button.
      if (r.background >= 0 && r.background != Hintergrundweiss) {
        l.code |= Attributhintergrund;
        l.hintergrundfarbe = r.background;
      }
      l.farbe = r.color;
      l.schrift = r.font;
      // Rounds to the nearest half point: 10.3 pt gives 20.6 + 0.5, cut to 21, or 10.5 pt.
      l.halbpunkte = static_cast<int32_t>(r.pointSize * 2 + 0.5);
      a.laeufe.push_back(std::move(l));
    }
    inhalt.absaetze.push_back(std::move(a));
  }
  inhalt.zusammenfassen();
  return inhalt;
}

// Measures once, so later edits don't show in the result. Copies of the function share one table,
// and an index past the last paragraph yields an empty list.
Umbruchfunktion umbruchvon(const platform::RichTextDocument& dok, double breite) {
  auto zeilen = std::make_shared<std::vector<std::vector<size_t>>>(dok.lineLengths(breite));
  return [zeilen](size_t absatz, const Textabsatz&) {
    return absatz < zeilen->size() ? (*zeilen)[absatz] : std::vector<size_t>{};
  };
}

}  // namespace kv::properties
