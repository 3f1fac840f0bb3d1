#include "core/zahlfelder.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "core/eingabeberechnen.h"
#include "core/zahlformat.h"

namespace kv::core {

// ===========================================================================
// Evaluator

namespace {

bool istziffer(char c) { return c >= '0' && c <= '9'; }
bool istbuchstabe(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char gross(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// Entries each production takes from the stack.
int produktionslaenge(int p) {
  switch (p) {
    case 1: case 2: case 4: case 5: case 7: case 14: case 100: return 3;
    case 9: return 2;
    case 16: return 4;
    default: return 1;
  }
}

// State after a reduction by production p with state `oben` on top.
int sprungziel(int p, int oben) {
  auto ist = [oben](std::initializer_list<int> l) {
    for (int x : l)
      if (x == oben) return true;
    return false;
  };
  switch (p) {
    case 1: case 2: case 3:
      if (oben == 0) return 1;
      if (oben == 9) return 19;
      if (oben == 20) return 28;
      break;
    case 4: case 5: case 6:
      if (ist({0, 9, 20})) return 2;
      if (oben == 12) return 21;
      if (oben == 13) return 22;
      break;
    case 7: case 8: case 100:
      if (ist({0, 9, 12, 13, 20})) return 3;
      if (oben == 14) return 23;
      if (oben == 15) return 24;
      if (oben == 16) return 25;
      if (oben == 40) return 80;
      break;
    case 9: case 10:
      if (ist({0, 9, 12, 13, 14, 15, 16, 20, 40})) return 4;
      break;
    case 11: case 12:
      if (ist({0, 9, 12, 13, 14, 15, 16, 20, 40})) return 6;
      if (oben == 5) return 17;
      break;
    case 13: case 14: case 15: case 16:
      if (ist({0, 5, 9, 12, 13, 14, 15, 16, 20, 40})) return 8;
      break;
  }
  throw std::logic_error("Invalid reduction");
}

}  // namespace

uint8_t TMathParser::nexttoken() {
  const std::string& s = ParseString;
  const size_t n = s.size();
  size_t i = Position - 1;
  while (i < n && s[i] == ' ') ++i;
  const size_t anfang = i;
  aktuell_ = Token{};
  uint8_t klasse;
  if (i >= n) {
    klasse = TokEnde;
  } else if (s[i] == '!') {
    ++i;
    klasse = TokFehler;
  } else if (istziffer(s[i]) || s[i] == '.') {
    const bool punktanfang = s[i] == '.';
    if (punktanfang && i == 0 && (n == 1 || !istziffer(s[1]))) {
      ++i;
      klasse = TokUngueltig;
    } else {
      std::string zahl;
      int punkte = 0;
      for (; i < n && (istziffer(s[i]) || s[i] == '.'); ++i) {
        if (s[i] == '.') {
          if (punktanfang && punkte > 0) break;
          ++punkte;
        }
        zahl += s[i];
      }
      if (i < n && (s[i] == 'E' || s[i] == 'e')) {
        zahl += 'E';
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) zahl += s[i++];
        for (int k = 0; k < 4 && i < n && istziffer(s[i]); ++k) zahl += s[i++];
      }
      if (zahl[0] == '.') zahl = "0" + zahl;
      long double v = 0;
      klasse = TokZahl;
      if (core::zahlversuchen(zahl, v, '.')) {
        aktuell_.value = v;
      } else {
        // Where the conversion fails: the second point, else the end.
        MathFault = true;
        ErrorCode = FehlerZahlungueltig;
        size_t p1 = zahl.find('.');
        size_t p2 = p1 == std::string::npos ? p1 : zahl.find('.', p1 + 1);
        size_t fehlstelle = p2 == std::string::npos ? i - anfang : std::min(p2, i - anfang);
        Position = anfang + fehlstelle + 1;
        Tokenlaenge = i - anfang;
        return klasse;
      }
    }
  } else if (istbuchstabe(s[i])) {
    std::string name;
    for (; i < n && (istbuchstabe(s[i]) || istziffer(s[i]) || s[i] == '_'); ++i) name += s[i];
    std::string upper;
    for (char c : name) upper += gross(c);
    static const char* const funktionen[] = {"ABS", "ATAN", "COS", "EXP", "LN",
                                             "ROUND", "SIN", "SQRT", "SQR", "TRUNC"};
    klasse = TokUngueltig;
    for (const char* f : funktionen)
      if (upper == f) {
        klasse = TokFunktion;
        aktuell_.funcname = upper;
      }
    if (klasse != TokFunktion) {
      if (upper == "MOD") {
        klasse = TokMod;
      } else {
        bool gefunden = false;
        long double v = 0;
        if (OnGetVar) OnGetVar(this, name, v, gefunden);
        if (gefunden) {
          klasse = TokZahl;
          aktuell_.value = v;
        }
      }
    }
  } else {
    switch (s[i]) {
      case '+': klasse = TokPlus; break;
      case '-': klasse = TokMinus; break;
      case '*': klasse = TokMal; break;
      case '/': klasse = TokDurch; break;
      case '^': klasse = TokHoch; break;
      case '(': klasse = TokKlammerauf; break;
      case ')': klasse = TokKlammerzu; break;
      default: klasse = TokUngueltig; break;
    }
    ++i;
  }
  Position = i + 1;
  Tokenlaenge = i - anfang;
  return klasse;
}

void TMathParser::push(const Token& t) {
  if (stapeltop_ >= Stapelgroesse) {
    ErrorCode = FehlerStapelvoll;
    return;
  }
  stapel_[stapeltop_++] = t;
}

void TMathParser::fehler(uint8_t code) {
  ErrorCode = code;
  Position = Position > Tokenlaenge ? Position - Tokenlaenge : 1;
}

void TMathParser::shift(uint8_t state) {
  aktuell_.state = state;
  push(aktuell_);
  if (ErrorCode == 0) tokenklasse_ = nexttoken();
}

void TMathParser::reduce(int p) {
  if (p == 11 || p == 13) throw std::logic_error("Invalid reduction");
  const int laenge = produktionslaenge(p);
  if (stapeltop_ <= laenge) throw std::logic_error("Invalid reduction");
  const Token* e = &stapel_[stapeltop_ - laenge];
  auto fehlerhaft = [this]() {
    MathFault = true;
    return 0.0L;
  };
  long double v = 0;
  switch (p) {
    case 1: v = e[0].value + e[2].value; break;
    case 2: v = e[0].value - e[2].value; break;
    case 4: v = e[0].value * e[2].value; break;
    case 5: v = e[2].value == 0 ? fehlerhaft() : e[0].value / e[2].value; break;
    case 7: {
      const long double basis = e[0].value, exponent = e[2].value;
      if (basis <= 0) {
        v = fehlerhaft();
      } else {
        const long double t = exponent * std::log(basis);
        v = (t >= -11356 && t <= 11356) ? std::exp(t) : fehlerhaft();
      }
      break;
    }
    case 9: v = -e[1].value; break;
    case 14: v = e[1].value; break;
    case 16: {
      const std::string& f = e[0].funcname;
      const long double x = e[2].value;
      if (f == "ABS") v = std::fabs(x);
      else if (f == "ATAN") v = std::atan(x);
      else if (f == "COS") v = std::fabs(x) <= 9e18L ? std::cos(x) : fehlerhaft();
      else if (f == "EXP") v = std::fabs(x) <= 11356 ? std::exp(x) : fehlerhaft();
      else if (f == "LN") v = x > 0 ? std::log(x) : fehlerhaft();
      else if (f == "ROUND") v = std::fabs(x) <= 1e9L ? std::nearbyint(x) : fehlerhaft();
      else if (f == "SIN") v = std::fabs(x) <= 9e18L ? std::sin(x) : fehlerhaft();
      else if (f == "SQRT") v = x >= 0 ? std::sqrt(x) : fehlerhaft();
      else if (f == "SQR") v = std::fabs(x) <= 1e2466L ? x * x : fehlerhaft();
      else if (f == "TRUNC") v = std::fabs(x) <= 1e9L ? std::trunc(x) : fehlerhaft();
      else v = fehlerhaft();
      break;
    }
    case 100: {
      const long double a = e[0].value, b = e[2].value;
      // Both rounded to whole numbers (halves to even); the remainder takes
      // the sign of the dividend.
      const long double grenze = 9.2e18L;
      if (b == 0 || !(std::fabs(a) < grenze) || !(std::fabs(b) < grenze)) {
        v = fehlerhaft();
        break;
      }
      const int64_t ga = int64_t(std::nearbyint(a)), gb = int64_t(std::nearbyint(b));
      v = gb == 0 ? fehlerhaft() : (gb == -1 ? 0.0L : static_cast<long double>(ga % gb));
      break;
    }
    default: v = e[0].value; break;  // 3, 6, 8, 10, 12, 15
  }
  // An overflow is a math fault like any other.
  if (!std::isfinite(v)) v = fehlerhaft();
  stapeltop_ -= laenge;
  Token t;
  t.value = v;
  t.state = uint8_t(sprungziel(p, stapel_[stapeltop_ - 1].state));
  push(t);
}

void TMathParser::Evaluate() {
  Position = 1;
  Tokenlaenge = 0;
  stapeltop_ = 0;
  ErrorCode = 0;
  MathFault = false;
  EvalFailed = false;
  push(Token{});
  tokenklasse_ = nexttoken();
  bool fertig = false;
  while (!fertig && ErrorCode == 0) {
    const uint8_t k = tokenklasse_;
    switch (stapel_[stapeltop_ - 1].state) {
      case 0: case 9: case 12: case 13: case 14: case 15: case 16: case 20: case 40:
        switch (k) {
          case TokZahl: shift(10); break;
          case TokFunktion: shift(11); break;
          case TokMinus: shift(5); break;
          case TokKlammerauf: shift(9); break;
          case TokFehler: MathFault = true; fertig = true; break;
          default: fehler(FehlerOperanderwartet); break;
        }
        break;
      case 1:
        switch (k) {
          case TokEnde: fertig = true; break;
          case TokPlus: shift(12); break;
          case TokMinus: shift(13); break;
          default: fehler(FehlerOperatorerwartet); break;
        }
        break;
      case 2:
        if (k == TokMal) shift(14);
        else if (k == TokDurch) shift(15);
        else reduce(3);
        break;
      case 3:
        if (k == TokMod) shift(40);
        else reduce(6);
        break;
      case 4:
        if (k == TokHoch) shift(16);
        else reduce(8);
        break;
      case 5:
        switch (k) {
          case TokZahl: shift(10); break;
          case TokFunktion: shift(11); break;
          case TokKlammerauf: shift(9); break;
          default: fehler(FehlerOperanderwartet); break;
        }
        break;
      case 6: reduce(10); break;
      case 7: reduce(13); break;
      case 8: reduce(12); break;
      case 10: reduce(15); break;
      case 11:
        if (k == TokKlammerauf) shift(20);
        else fehler(FehlerKlammerauferwartet);
        break;
      case 17: reduce(9); break;
      case 19: case 28:
        switch (k) {
          case TokPlus: shift(12); break;
          case TokMinus: shift(13); break;
          case TokKlammerzu: shift(stapel_[stapeltop_ - 1].state == 19 ? 27 : 29); break;
          default: fehler(FehlerOperatorklammerzu); break;
        }
        break;
      case 21: case 22:
        if (k == TokMal) shift(14);
        else if (k == TokDurch) shift(15);
        else reduce(stapel_[stapeltop_ - 1].state == 21 ? 1 : 2);
        break;
      case 23: reduce(4); break;
      case 24: reduce(5); break;
      case 25: reduce(7); break;
      case 26: reduce(11); break;
      case 27: reduce(14); break;
      case 29: reduce(16); break;
      case 80: reduce(100); break;
      default: throw std::logic_error("Bad token state");
    }
  }
  if (ErrorCode != 0 && OnParseError) OnParseError(this, ErrorCode);
  if (MathFault || ErrorCode != 0) {
    EvalFailed = true;
    ResultValue = 0;
  } else {
    EvalFailed = false;
    ResultValue = stapel_[stapeltop_ - 1].value;
  }
}

// ===========================================================================
// Validators

std::string trennerangleichen(std::string text) {
  if (core::dezimaltrennzeichen() == ',') {
    auto p = text.find('.');
    if (p != std::string::npos) text[p] = ',';
  } else {
    auto p = text.find(',');
    if (p != std::string::npos) text[p] = '.';
  }
  return text;
}

namespace {

// Steps shared by the edit and the spin edit: arithmetic, separator, empty text.
std::string berechnenundangleichen(std::string t) {
  if (!t.empty() && t != "0" && t != "-") {
    for (char& c : t)
      if (c == ',') c = '.';
    if (t[0] == '.') t = "0" + t;
    core::eingabeberechnen(t);
  }
  t = trennerangleichen(std::move(t));
  if (t.empty()) t = '0';
  return t;
}

double begrenzen(long double v, double unten, double oben) {
  long double w = v;
  if (w < unten) w = unten;
  if (w > oben) w = oben;
  return double(w);
}

}  // namespace

Zahlfeldergebnis eingabepruefen(const std::string& text, double unten, double oben) {
  const std::string t = berechnenundangleichen(text);
  long double v;
  if (!core::zahlversuchen(t, v)) return {"0", 0, true, true};
  if (v < unten || v > oben) {
    const double w = begrenzen(v, unten, oben);
    return {core::zahlallgemein(w, 15, 0), w, false, true};
  }
  return {t, double(v), false, true};
}

float spinwertlesen(const std::string& text, const Spinfeldeinstellung& feld) {
  if (text.empty()) return 0;
  long double v;
  if (!core::zahlversuchen(trennerangleichen(text), v) || std::fabs(v) > FLT_MAX) return feld.MinValue;
  return float(v);
}

float spinwertbegrenzen(double wert, const Spinfeldeinstellung& feld) {
  if (feld.MinValue != feld.MaxValue) {
    if (wert < feld.MinValue) wert = feld.MinValue;
    if (wert > feld.MaxValue) wert = feld.MaxValue;
  }
  if (std::isnan(wert)) wert = 0;
  if (wert > FLT_MAX) wert = FLT_MAX;
  if (wert < -FLT_MAX) wert = -FLT_MAX;
  return float(wert);
}

std::string spinwerttext(float wert, const Spinfeldeinstellung& feld) {
  return core::zahlfest(wert, 7, feld.Precision);
}

Zahlfeldergebnis spineingabepruefen(const std::string& text, const Spinfeldeinstellung& feld, double unten,
                                    double oben) {
  const std::string t = berechnenundangleichen(text);
  long double v;
  if (!core::zahlversuchen(t, v)) {
    const float w = spinwertbegrenzen(0, feld);
    return {spinwerttext(w, feld), w, true, true};
  }
  if (unten != 0 || oben != 0) {
    const float w = spinwertbegrenzen(begrenzen(v, unten, oben), feld);
    return {spinwerttext(w, feld), w, false, true};
  }
  return {t, double(v), false, t != text};
}

Zahlfeldergebnis comboeingabepruefen(const std::string& text, double unten, double oben) {
  std::string t = trennerangleichen(text);
  if (t.empty()) t = '0';
  long double v;
  bool fokus = false;
  if (!core::zahlversuchen(t, v)) {
    fokus = true;
    v = 0;
  }
  const double w = begrenzen(v, unten, oben);
  return {core::zahlallgemein(w, 15, 0), w, fokus, true};
}

}  // namespace kv::core
