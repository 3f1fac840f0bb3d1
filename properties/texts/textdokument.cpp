/*
 * Converts between plain text and paragraphs of formatted runs, and tidies a document by joining
 * neighbouring runs that look alike.
 */
#include "properties/texts/textdokument.h"

namespace kv::properties {

std::string Textabsatz::klartext() const {
  std::string s;
  for (const Textlauf& l : laeufe) s += l.text;
  return s;
}

void Textdokument::zusammenfassen() {
  for (Textabsatz& a : absaetze) {
    std::vector<Textlauf> neu;
    neu.reserve(a.laeufe.size());
    for (Textlauf& l : a.laeufe) {
      if (l.text.empty()) continue;
      // Empty runs are skipped before this test, so "a", "" and "b" still become "ab" if "a" and
      // "b" share a format.
      if (!neu.empty() && neu.back().gleichesformat(l))
        neu.back().text += l.text;
      else
        neu.push_back(std::move(l));
    }
    a.laeufe = std::move(neu);
  }
}

std::string Textdokument::klartext() const {
  std::string s;
  for (size_t i = 0; i < absaetze.size(); ++i) {
    if (i) s += '\n';
    s += absaetze[i].klartext();
  }
  return s;
}

Textdokument klartextlesen(const std::string& text, const Textlauf& format) {
  Textdokument dok;
  std::string zeile;
  // True while a line has characters but no break yet: "a\n" gives one paragraph, "a\n\n" two and
  // an empty text none.
  bool offen = false;
  const auto absatz = [&] {
    Textabsatz a;
    if (!zeile.empty()) {
      Textlauf l = format;
      l.text = std::move(zeile);
      a.laeufe.push_back(std::move(l));
    }
    dok.absaetze.push_back(std::move(a));
    zeile.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      // Steps over the LF of a CR LF pair, which would otherwise add an empty paragraph.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      absatz();
      offen = false;
    } else {
      zeile += c;
      offen = true;
    }
  }
  if (offen) absatz();
  return dok;
}

std::string klartextschreiben(const Textdokument& dok) {
  std::string s;
  for (size_t i = 0; i < dok.absaetze.size(); ++i) {
    if (i) s += "\r\n";
    s += dok.absaetze[i].klartext();
  }
  return s;
}

}  // namespace kv::properties
