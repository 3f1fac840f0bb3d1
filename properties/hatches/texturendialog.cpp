#include "properties/hatches/texturendialog.h"

#include <algorithm>
#include <cmath>

#include "core/global.h"

namespace kv::properties {

namespace {

std::string& bibliothek(int32_t k) {
  return k == 1 ? global::Texturbibliothek1 : k == 2 ? global::Texturbibliothek2 : global::Texturbibliothek3;
}

// The characters of a UTF-8 text (each as its bytes).
std::vector<std::string> zeichen(const std::string& s) {
  std::vector<std::string> z;
  for (unsigned char c : s) {
    if ((c & 0xC0) != 0x80 || z.empty())
      z.emplace_back(1, char(c));
    else
      z.back().push_back(char(c));
  }
  return z;
}

std::string verbinden(const std::vector<std::string>& z, size_t von, size_t bis) {
  std::string s;
  for (size_t i = von; i < bis && i < z.size(); ++i) s += z[i];
  return s;
}

}  // namespace

Texturdialogdienste& texturdialogdienste() {
  static Texturdialogdienste d;
  return d;
}

TTexturendialog& texturendialog() {
  static TTexturendialog d;
  return d;
}

std::string texturbeschriftung(const std::string& pfad) {
  const size_t schraeg = pfad.find_last_of("/\\");
  const auto z = zeichen(schraeg == std::string::npos ? pfad : pfad.substr(schraeg + 1));
  const size_t n = z.size() > 4 ? z.size() - 4 : 0;
  if (n > 13) return verbinden(z, 0, 6) + ".." + verbinden(z, n - 5, n);
  return verbinden(z, 0, n);
}

void texturvorschaugroesse(int32_t breite, int32_t hoehe, int32_t& b, int32_t& h) {
  b = h = 70;
  if (breite <= 0 || hoehe <= 0 || breite == hoehe) return;
  if (breite > hoehe)
    h = int32_t(std::nearbyint(70.0 * hoehe / breite));
  else
    b = int32_t(std::nearbyint(70.0 * breite / hoehe));
}

TTexturendialog::TTexturendialog() {
  SpinEdit2.Text = "100";
  CheckBox1.Caption = "einfarbige Flächen texturieren";
  const char* hinweise[4] = {"", "Erste Texturbibliothek", "Zweite Texturbibliothek", "Dritte Texturbibliothek"};
  for (int k = 1; k <= 3; ++k) Bibliothek[size_t(k)].Hint = hinweise[k];
}

void TTexturendialog::listeuebernehmen() {
  const auto& d = texturdialogdienste();
  texturListBox.Items = d.texturliste ? d.texturliste() : std::vector<std::string>{};
  texturListBox.ItemIndex = -1;
}

void TTexturendialog::FormShow() {
  listeuebernehmen();
  ModalResult = 0;
  if (Texturnummer == 0) {
    SpinEdit2.Text.clear();
    Image1.reset();
    Panel1.Caption.clear();
    CheckBox1.Visible = true;
    return;
  }
  SpinEdit2.Text = std::to_string(global::Texturfaktor);
  CheckBox1.Visible = false;
  const auto& d = texturdialogdienste();
  const size_t k = size_t(Texturnummer - 1);
  if (d.bildtexturen && k < d.bildtexturen->size()) Image1 = (*d.bildtexturen)[k];
  if (d.bildtexturnamen && k < d.bildtexturnamen->size()) Panel1.Caption = " " + (*d.bildtexturnamen)[k];
}

void TTexturendialog::texturListBoxClick(int32_t position) {
  if (!texturListBox.setItemIndex(position)) return;
  const std::string text = texturListBox.itemText();
  Panel1.Caption = " " + text;
  const auto& d = texturdialogdienste();
  Image1 = position >= 0 && d.texturbild ? d.texturbild(size_t(position)) : nullptr;
}

void TTexturendialog::SpeedButton4Click() {
  const auto& d = texturdialogdienste();
  std::string ordner = global::Texturpfad;
  if (!d.ordnerwaehlen || !d.ordnerwaehlen(ordner)) return;
  global::Texturpfad = ordner;
  if (d.refreshtexturen) d.refreshtexturen();
  listeuebernehmen();
}

void TTexturendialog::Bibliothekklick(int32_t k) {
  if (k < 1 || k > 3 || bibliothek(k).empty()) return;
  global::Texturpfad = bibliothek(k);
  if (texturdialogdienste().refreshtexturen) texturdialogdienste().refreshtexturen();
  listeuebernehmen();
}

void TTexturendialog::Bibliothekrechtsklick(int32_t k) {
  if (k >= 1 && k <= 3) bibliothek(k) = global::Texturpfad;
}

void TTexturendialog::SpinEdit2Enter() {
  if (SpinEdit2.Text.empty()) SpinEdit2.Text = "100";
}

void TTexturendialog::Button1Click() {
  ModalResult = 1;
  const auto& d = texturdialogdienste();
  const bool gewaehlt = texturListBox.ItemIndex >= 0;
  if (!(global::Markierungaktiv == 1 || global::Einzelobjektaktiv == 1) || (!gewaehlt && SpinEdit2.Text.empty()))
    return;

  // The factor: 1..250 %, empty 0 (keeps each shape's).
  int32_t faktor = 0;
  if (!SpinEdit2.Text.empty()) {
    try {
      faktor = std::stoi(SpinEdit2.Text);
    } catch (...) {
      faktor = 100;
    }
    faktor = std::clamp(faktor, 1, 250);
  }

  int32_t n = -1;  // no picture: every shape keeps its texture
  const std::string text = texturListBox.itemText();
  if (gewaehlt && !text.empty() && d.bildtexturnamen) {
    auto& namen = *d.bildtexturnamen;
    for (size_t i = namen.size(); i-- > 0;)
      if (namen[i] == text) {
        n = int32_t(i);
        break;
      }
    if (n < 0) {
      namen.push_back(text);
      n = int32_t(namen.size()) - 1;
      if (d.bildtexturen) {
        auto bild = d.texturbild ? d.texturbild(size_t(texturListBox.ItemIndex)) : nullptr;
        d.bildtexturen->resize(namen.size() - 1);
        d.bildtexturen->push_back(bild ? std::make_shared<const platform::Image>(*bild) : nullptr);
      }
      global::Texturanzahl = uint16_t(namen.size());
    }
  }

  if (Texturnummer != 0) {
    global::Texturfaktor = uint16_t(faktor);
    if (n >= 0) Texturnummer = uint16_t(n + 1);
  } else if (d.texturwertezuweisen) {
    d.texturwertezuweisen(n >= 0 ? n + 1 : -1, uint8_t(faktor), CheckBox1.Checked);
  }
  if (global::Markierfarbmodus == 3 && d.figurzeichnen) d.figurzeichnen();
}

void TTexturendialog::Button3Click() {
  if (texturdialogdienste().hilfe) texturdialogdienste().hilfe(Hilfethema);
}

}  // namespace kv::properties
