/*
 * Splits the contents of a formatted multi-line text into pieces, runs of text that share one
 * format, with backslash codes, braces, stacked fractions and paragraph breaks resolved. Parse
 * first replaces the %% codes, then lets NextPiece read from Pos until a piece ends, with
 * ApplyCode handling one code at a time. Character format passes between pieces through
 * GroupStack, which holds indices into Pieces, while indents, tab stops and waiting tabs pass
 * through CurrentRecord. Paragraph breaks wait in PendingParagraphs until a piece with text takes
 * them. Stacked text is stored as one piece first and then divided by SplitStack.
 */
#include "cad/entities/base/kxmtextparser.h"
#include "platform/codepage.h"

#include <cmath>

#include "cad/entities/base/kxstrings.h"

namespace kv::cad {

namespace {

// An empty string counts as blank; a tab or any other character than the space does not.
bool IsBlankText(std::string_view S) {
  for (char C : S)
    if (C != ' ') return false;
  return true;
}

char Upper(char C) { return (C >= 'a' && C <= 'z') ? char(C - 32) : C; }

int HexValue(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  C = Upper(C);
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

// Four hexadecimal digits at S[At]; -1 when they are not all there.
long Hex4(std::string_view S, std::size_t At) {
  if (At + 4 > S.size()) return -1;
  long V = 0;
  for (std::size_t I = At; I < At + 4; ++I) {
    const int H = HexValue(S[I]);
    if (H < 0) return -1;
    V = V * 16 + H;
  }
  return V;
}

// Zero, surrogates and values above 0x10FFFF become U+FFFD, so the text never receives a code
// point that UTF-8 cannot carry or an embedded zero.
void AppendUtf8(std::string& S, char32_t C) {
  if (C == 0 || (C >= 0xD800 && C <= 0xDFFF) || C > 0x10FFFF) C = 0xFFFD;
  platform::appendUtf8(S, C);
}

// Counts code points by leaving out continuation bytes (10xxxxxx), so a degree sign of two bytes
// counts as one.
std::size_t Utf8Length(std::string_view S) {
  std::size_t N = 0;
  for (unsigned char C : S)
    if ((C & 0xC0) != 0x80) ++N;
  return N;
}

bool IsNumberChar(char C) { return C == '-' || C == '.' || (C >= '0' && C <= '9'); }

}  // namespace

// Brings an angle in degrees into 0 <= R < 180, as slants half a turn apart are the same: -15
// gives 165 and 195 gives 15. Exactly 90 has no finite slant and becomes 0, as do infinities and
// NaN.
double MTextObliqueAngle(double A) {
  if (!std::isfinite(A)) return 0;
  double R = A - 180.0 * std::floor(A / 180.0);
  // A tiny negative angle can round to exactly 180 in the line above, which would leave the range.
  if (R >= 180.0 || R < 0) R = 0;
  if (R == 90.0) R = 0;
  return R;
}

// State of a single NextPiece call: whether the group format was taken, whether the piece's index
// was put on GroupStack, and whether the last code read was a known one. The first two make those
// steps happen at most once per piece.
struct TkxMTextParser::Reading {
  bool Taken = false;
  bool Pushed = false;
  bool AppliedCode = false;
};

// Runs before the parsing proper, so its results are read like typed text. A %% sequence that is
// not recognised is copied unchanged, character by character.
std::string TkxMTextParser::ReplaceSpecialCodes(std::string_view S) const {
  std::string R;
  R.reserve(S.size());
  std::size_t I = 0;
  while (I < S.size()) {
    if (S[I] == '%' && I + 2 < S.size() && S[I + 1] == '%') {
      const char K = Upper(S[I + 2]);
      if (K == 'D') {
        R += "\xC2\xB0";
        I += 3;
        continue;
      }
      if (K == 'P') {
        R += "\xC2\xB1";
        I += 3;
        continue;
      }
      if (K == 'C') {
        // The diameter sign is written as a code, not as a character, so that ReadUnicode later
        // handles it like a typed \U+2205 and ends the piece after it.
        R += "\\U+2205";
        I += 3;
        continue;
      }
      // Three decimal digits name a character of code page 1252: %%065 gives 65, "A". 000 and
      // values above 255 stay as typed.
      if (UsesAnsiText && I + 4 < S.size() && IsDigitChar(S[I + 2]) && IsDigitChar(S[I + 3]) &&
          IsDigitChar(S[I + 4])) {
        const int N = (S[I + 2] - '0') * 100 + (S[I + 3] - '0') * 10 + (S[I + 4] - '0');
        if (N > 0 && N < 256) {
          R += StrToWideCodePage(std::string(1, char(N)), 1252);
          I += 5;
          continue;
        }
      }
    }
    R += S[I++];
  }
  return R;
}

// Starts from the base format, not from the previous piece; a running format has to come from
// TakeGroupFormat. The record does continue from the previous piece, so indents and tab stops
// last, while the marks that belong to one piece are cleared.
TkxMTextPiece TkxMTextParser::NewPiece() const {
  TkxMTextPiece P;
  P.FontName = Base.FontName;
  P.TrueType = Base.TrueType;
  P.CharSet = Base.CharSet;
  P.Height = Base.Height;
  P.WidthFactor = Base.WidthFactor;
  P.ObliqueAngle = Base.ObliqueAngle;
  P.Color = Base.Color;
  P.Rec = CurrentRecord;
  P.Rec.StackKind = 0;
  P.Rec.StartsLine = 0;
  P.Rec.StartsParagraph = 0;
  P.Rec.ParagraphBreaks = 0;
  P.Rec.FrameSeparator = 0;
  P.Rec.IsBlank = 0;
  return P;
}

// Copies the character format of the piece on top of GroupStack, but not its position. The top may
// be the index reserved for the piece now being read, which is not in Pieces yet; then nothing is
// copied and Taken stays false. It must run before a code changes P, or it would overwrite that
// change.
bool TkxMTextParser::TakeGroupFormat(TkxMTextPiece& P, Reading& R) const {
  if (R.Taken || GroupStack.empty() || GroupStack.back() >= Pieces.size()) return false;
  const TkxMTextPiece& G = Pieces[GroupStack.back()];
  P.Height = G.Height;
  P.WidthFactor = G.WidthFactor;
  P.TrueType = G.TrueType;
  P.VAlign = G.VAlign;
  P.HAlign = G.HAlign;
  P.ObliqueAngle = G.ObliqueAngle;
  P.Color = G.Color;
  P.FontName = G.FontName;
  P.CharSet = G.CharSet;
  P.FontStyle = uint8_t(G.FontStyle & 0x7F);
  R.Taken = true;
  return true;
}

// Makes the piece being read the format source for the following ones. Its index is Pieces.size(),
// the place Parse will give it. A top entry that is not stored yet or has only blank text is
// replaced, so the stack grows only above a piece with visible text.
void TkxMTextParser::PushPiece(const TkxMTextPiece& P, Reading& R) {
  (void)P;
  if (R.Pushed) return;
  R.Pushed = true;
  const std::size_t Index = Pieces.size();
  if (!GroupStack.empty() &&
      (GroupStack.back() >= Pieces.size() || IsBlankText(Pieces[GroupStack.back()].Text)))
    GroupStack.back() = Index;
  else
    GroupStack.push_back(Index);
}

// Leaves Pos on the stop character, or at the end of Data when none follows; the caller must step
// over it.
std::string TkxMTextParser::ReadUpTo(std::string_view Stops) {
  const std::size_t Start = Pos;
  while (Pos < Data.size() && Stops.find(Data[Pos]) == std::string_view::npos) ++Pos;
  return Data.substr(Start, Pos - Start);
}

void TkxMTextParser::SkipSemicolon() {
  if (Pos < Data.size() && Data[Pos] == ';') ++Pos;
}

// Reads only the name. In "\fArial|b1|i0|c0;" it stops at the first bar, and NextPiece then hands
// b1, i0 and c0 to ApplyCode as bar codes. Bold and italic are cleared here first, so they hold
// only if those parts set them again.
void TkxMTextParser::ReadFont(TkxMTextPiece& P, bool PreferTrueType) {
  std::string Name;
  while (Pos < Data.size()) {
    const char C = Data[Pos];
    if (C == ';' || C == '{' || C == '|' || C == '}') break;
    if (C == '\\') {
      // The start of a \U+ or \M+ code belongs to the name; any other backslash begins the next
      // format code and ends the name.
      if (Pos + 2 < Data.size() && (Upper(Data[Pos + 1]) == 'U' || Upper(Data[Pos + 1]) == 'M') &&
          Data[Pos + 2] == '+') {
        Name.append(Data, Pos, 3);
        Pos += 3;
        continue;
      }
      break;
    }
    Name += C;
    ++Pos;
  }
  SkipSemicolon();
  P.FontStyle &= uint8_t(~(kxMTextBold | kxMTextItalic));
  if (Name.empty()) return;
  // A name with coded characters is not decoded but replaced by a stock font of the wanted kind.
  if (Name.find("\\U+") != std::string::npos || Name.find("\\u+") != std::string::npos) {
    P.TrueType = PreferTrueType;
    P.FontName = PreferTrueType ? "Arial" : "simplex.shx";
    return;
  }
  const std::size_t Dot = Name.find_last_of('.');
  const std::size_t Slash = Name.find_last_of("/\\");
  // A dot counts as the start of an extension only behind the last path separator. The extension
  // outweighs the code letter: "txt.SHX" after \f still gives the shape font "txt.shx", and
  // "Arial.ttf" after \F is TrueType.
  const bool HasExt = Dot != std::string::npos && (Slash == std::string::npos || Dot > Slash);
  if (HasExt) {
    std::string Ext = Name.substr(Dot + 1);
    for (char& C : Ext) C = Upper(C);
    if (Ext == "SHX") {
      P.TrueType = false;
      P.FontName = Name.substr(0, Dot) + ".shx";
    } else {
      P.TrueType = true;
      P.FontName = Name;
    }
  } else if (PreferTrueType) {
    P.TrueType = true;
    P.FontName = Name;
  } else {
    P.TrueType = false;
    P.FontName = Name + ".shx";
  }
}

// A number followed by x multiplies the current height: with height 4, "0.5x" gives 2. Without a
// number the value is 1, so "x" alone changes nothing.
void TkxMTextParser::ReadHeight(TkxMTextPiece& P) {
  const std::size_t Start = Pos;
  while (Pos < Data.size() && (IsDigitChar(Data[Pos]) || Data[Pos] == '.' || Data[Pos] == ',')) ++Pos;
  const std::string_view Num(Data.data() + Start, Pos - Start);
  double D = Num.empty() ? 1.0 : StrToFloatDef(Num, 1.0);
  if (Pos < Data.size() && (Data[Pos] == 'x' || Data[Pos] == 'X')) {
    D *= P.Height;
    ++Pos;
  }
  SkipSemicolon();
  if (!std::isfinite(D)) return;
  // Y must be moved before Height is overwritten. Going from height 4 to 2 gives Diff -2, so Y
  // changes by -2 for VAlign 3 and by -1 for VAlign 4.
  const double Diff = D - P.Height;
  if (P.VAlign == 3) P.Y += Diff;
  else if (P.VAlign == 4) P.Y += Diff / 2;
  P.Height = D;
}

// Segments are separated by commas, and one without a letter continues the kind of the last:
// "i1,l2,t3,4" sets both indents and two tab stops. Segments with another letter are skipped.
void TkxMTextParser::ReadParagraphCode(TkxMTextPiece& P) {
  constexpr double kScale = 0.999963199872;
  char Kind = 0;
  bool TabsCleared = false;
  while (Pos < Data.size() && Data[Pos] != ';') {
    std::string Seg = ReadUpTo(",;");
    if (Pos < Data.size() && Data[Pos] == ',') ++Pos;
    std::size_t I = 0;
    if (!Seg.empty() && !IsNumberChar(Seg[0])) {
      const char K = char(Upper(Seg[0]) + 32);
      if (K != 'i' && K != 'l' && K != 't') continue;
      Kind = K;
      I = 1;
    }
    std::size_t E = I;
    while (E < Seg.size() && IsNumberChar(Seg[E])) ++E;
    const double V = StrToFloatDef(std::string_view(Seg).substr(I, E - I), 0) * kScale;
    if (Kind == 'i') {
      P.Rec.FirstIndent = V;
    } else if (Kind == 'l') {
      P.Rec.LeftIndent = V;
    } else if (Kind == 't') {
      // The record still holds the tab stops of earlier pieces; the first t value of this code
      // drops them, so a new list replaces the old one. Stops beyond the fifteenth are ignored.
      if (!TabsCleared) {
        P.Rec.TabStopCount = 0;
        TabsCleared = true;
      }
      if (P.Rec.TabStopCount < 15) P.Rec.TabStops[std::size_t(P.Rec.TabStopCount++)] = float(V);
    }
  }
  SkipSemicolon();
}

// Expects Pos on the plus sign and takes directly following \U+ codes into the same piece. On
// failure Pos has not moved, so the caller can keep the letters as plain text.
bool TkxMTextParser::ReadUnicode(TkxMTextPiece& P) {
  if (Pos >= Data.size() || Data[Pos] != '+') return false;
  const long First = Hex4(Data, Pos + 1);
  if (First < 0) return false;
  std::string Chars;
  AppendUtf8(Chars, char32_t(First));
  Pos += 5;
  while (Pos + 7 <= Data.size() && Data[Pos] == '\\' && Upper(Data[Pos + 1]) == 'U' && Data[Pos + 2] == '+') {
    const long Next = Hex4(Data, Pos + 3);
    if (Next < 0) break;
    // A diameter sign is left for the next piece, so it does not share one with the characters
    // before it; as the first code it is still accepted above.
    if (UsesAnsiText && (Next == 0x2205 || Next == 0x00D8)) break;
    AppendUtf8(Chars, char32_t(Next));
    Pos += 7;
  }
  P.UnicodeText += Chars;
  P.Text += Chars;
  return true;
}

// Reads a plus sign, one digit that selects the encoding and four hex digits, six characters in
// all. The high two digits are the lead byte, the low two the trail byte. Pos moves only on
// success.
bool TkxMTextParser::ReadDoubleByte(TkxMTextPiece& P) {
  if (Pos + 6 > Data.size() || Data[Pos] != '+' || !IsDigitChar(Data[Pos + 1])) return false;
  const long Code = Hex4(Data, Pos + 2);
  if (Code < 0) return false;
  const char32_t C = DoubleByteToWideChar((unsigned char)(Code >> 8), (unsigned char)(Code & 0xFF), Data[Pos + 1] - '0');
  std::string Chars;
  AppendUtf8(Chars, C);
  P.UnicodeText += Chars;
  P.Text += Chars;
  Pos += 6;
  return true;
}

// One format code; Pos stands on the code letter. True when it ends the piece.
bool TkxMTextParser::ApplyCode(TkxMTextPiece& P, Reading& R, bool FromBar) {
  if (Pos >= Data.size()) return false;
  const char C = Data[Pos];
  R.AppliedCode = true;
  // Steps over the code letter, takes one value character and an optional semicolon. At the end of
  // Data it gives 0, which the callers treat as any value they do not know.
  auto OneChar = [&]() -> char {
    ++Pos;
    char V = 0;
    if (Pos < Data.size()) V = Data[Pos++];
    SkipSemicolon();
    return V;
  };
  switch (C) {
    case '$':
      ++Pos;
      // Takes height, font and X from the group's piece and lowers Y by that height. XFrom keeps
      // the index of the piece X came from.
      if (!GroupStack.empty() && GroupStack.back() < Pieces.size()) {
        const TkxMTextPiece& G = Pieces[GroupStack.back()];
        P.Height = G.Height;
        P.FontName = G.FontName;
        P.TrueType = G.TrueType;
        P.X = G.X;
        P.XFrom = int32_t(GroupStack.back());
        P.Y -= G.Height;
      }
      return false;
    case 'A':
    case 'a': {
      const char V = OneChar();
      P.VAlign = V == '1' ? 4 : V == '2' ? 5 : 3;
      return false;
    }
    case 'B':
    case 'b':
      if (OneChar() == '1') P.FontStyle |= kxMTextBold;
      else P.FontStyle &= uint8_t(~kxMTextBold);
      return false;
    case 'I':
    case 'i':
      if (OneChar() == '1') P.FontStyle |= kxMTextItalic;
      else P.FontStyle &= uint8_t(~kxMTextItalic);
      return false;
    case 'C':
    case 'c': {
      // The number runs up to ";" or the vertical bar; a colour whose
      // digits are followed by text without its ";" ("{\C1Rot ...") ends
      // with its digits, so that the text behind it is kept.
      ++Pos;
      const std::size_t Start = Pos;
      std::size_t Digits = Pos;
      while (Digits < Data.size() && IsDigitChar(Data[Digits])) ++Digits;
      std::string V;
      // A dot or an e after the digits may still belong to the number, so such a value is read up
      // to its terminator instead.
      if (!FromBar && Digits > Start && Digits < Data.size() && Data[Digits] != ';' && Data[Digits] != '|' &&
          Data[Digits] != '.' && Data[Digits] != 'e' && Data[Digits] != 'E') {
        V = Data.substr(Start, Digits - Start);
        Pos = Digits;
      } else {
        V = ReadUpTo(";|");
      }
      SkipSemicolon();
      if (FromBar) {
        // A character set is a byte; anything else keeps the default.
        const double N = StrToFloatDef(V, 1);
        P.CharSet = (N >= 0 && N <= 255) ? int32_t(N) : 1;
      } else if (C == 'C') {
        const double N = StrToFloatDef(V, 0);
        P.Color = TkxColorCAD(0, (N >= 0 && N <= 257) ? int32_t(N) : 0);
      } else {
        const double N = StrToFloatDef(V, 0);
        P.Color = TkxColorCAD(1, (N >= 0 && N <= 0xFFFFFF) ? int32_t(N) : 0);
      }
      return false;
    }
    case 'F':
    case 'f':
      ++Pos;
      ReadFont(P, C == 'f');
      return false;
    case 'H':
    case 'h':
      ++Pos;
      ReadHeight(P);
      return false;
    case 'L':
      ++Pos;
      P.FontStyle |= kxMTextUnderline;
      return false;
    case 'l':
      ++Pos;
      P.FontStyle &= uint8_t(~kxMTextUnderline);
      return false;
    case 'O':
      ++Pos;
      P.FontStyle |= kxMTextOverline;
      return false;
    case 'o':
      ++Pos;
      P.FontStyle &= uint8_t(~kxMTextOverline);
      return false;
    case 'M':
    case 'm':
      ++Pos;
      if (ReadDoubleByte(P)) {
        PushPiece(P, R);
        return true;
      }
      P.Text += '\\';
      P.Text += C;
      return false;
    case 'P':
    case 'N':
      // "\N" is a column break; without columns the text goes on in a new
      // paragraph.
      ++Pos;
      // Only counted here; FlushParagraphs hands the count to the next piece that has text.
      if (!FromBar) ++PendingParagraphs;
      return false;
    case 'p':
      ++Pos;
      // Paragraph codes that do not begin with i, l or t are passed over up to their end without
      // effect.
      if (Pos < Data.size() && std::string_view("iltILT").find(Data[Pos]) != std::string_view::npos) {
        ReadParagraphCode(P);
      } else {
        ReadUpTo(";|");
        SkipSemicolon();
      }
      return false;
    case 'Q': {
      ++Pos;
      const std::size_t Start = Pos;
      while (Pos < Data.size() && IsNumberChar(Data[Pos])) ++Pos;
      double V = StrToFloatDef(std::string_view(Data).substr(Start, Pos - Start), 0);
      SkipSemicolon();
      // Angles beyond 85 either way are first brought to the nearest turn: 345 becomes -15, which
      // MTextObliqueAngle turns into 165.
      if (V < -85 || V > 85) V -= 360.0 * std::round(V / 360.0);
      P.ObliqueAngle = MTextObliqueAngle(V);
      return false;
    }
    case 'S':
    case 's': {
      ++Pos;
      // Without a closing semicolon the rest of the contents is kept as literal text. Otherwise
      // the whole stack text goes into this piece, and the provisional kind 1 makes Parse call
      // SplitStack.
      const std::size_t End = Data.find(';', Pos);
      if (End == std::string::npos) {
        P.Text = "\\S" + Data.substr(Pos);
        P.UnicodeText.clear();
        Pos = Data.size();
        return true;
      }
      P.Text = Data.substr(Pos, End - Pos);
      P.UnicodeText.clear();
      P.Rec.StackKind = 1;
      Pos = End + 1;
      return true;
    }
    case 'T':
    case 't':
      ++Pos;
      // The value is read only to get past it; nothing is stored.
      ReadUpTo("\\;");
      SkipSemicolon();
      return false;
    case 'U':
    case 'u':
      ++Pos;
      if (ReadUnicode(P)) {
        PushPiece(P, R);
        // Has the next piece take this piece's format before it reads anything.
        InheritAtStart = true;
        return true;
      }
      P.Text += '\\';
      P.Text += C;
      return false;
    case 'W':
    case 'w': {
      ++Pos;
      const std::string V = ReadUpTo("\\;");
      SkipSemicolon();
      if (!V.empty()) {
        const double W = StrToFloatDef(V, P.WidthFactor);
        if (std::isfinite(W)) P.WidthFactor = W;
      }
      return false;
    }
    case '~':
      ++Pos;
      P.Text += ' ';
      ++P.Rec.NbspCount;
      return false;
    default:
      R.AppliedCode = false;
      if (FromBar) {
        if (C != '|') ++Pos;
        return false;
      }
      // The backslash of an unknown code is kept as text, and Pos stays on the letter, which
      // NextPiece then reads as an ordinary character. A double backslash gives a single one.
      P.Text += '\\';
      if (C == '\\') ++Pos;
      return false;
  }
}

// Reads until the format may change or a stack ends the piece. A code met after text is left
// unread, so it opens the next piece; codes met before text act on this one. The result may have
// no text, which Parse drops.
void TkxMTextParser::NextPiece(TkxMTextPiece& P) {
  P = NewPiece();
  Reading R;
  if (!GroupStack.empty() && InheritAtStart) {
    TakeGroupFormat(P, R);
    InheritAtStart = false;
  }
  const std::size_t Size = Data.size();
  // True while the text consists only of spaces from \~. Ordinary characters then start a new
  // piece, so "\~ab" gives " " and "ab".
  auto OnlyNbsp = [&] { return P.Rec.NbspCount > 0 && P.Text.size() == std::size_t(P.Rec.NbspCount); };
  while (Pos < Size && P.Rec.StackKind == 0) {
    const char C = Data[Pos];
    if (C == '%') {
      if (FrameMode && Pos + 2 < Size && Data[Pos + 1] == '%' && Upper(Data[Pos + 2]) == 'V') {
        // The mark ends the text before it and is read again by the next call. It sets a flag that
        // Parse gives to the next piece with text.
        if (!P.Text.empty()) break;
        FrameSeparatorPending = 1;
        Pos += 3;
        break;
      }
      if (OnlyNbsp()) break;
      P.Text += C;
      ++Pos;
    } else if (C == '\\' || C == '|') {
      // Inside running text an escaped backslash is just a character, so "a\\b" stays one piece.
      // Any other code or bar ends the piece, which then serves as format source for the next.
      if (!P.Text.empty()) {
        if (C == '\\' && Pos + 1 < Size && Data[Pos + 1] == '\\') {
          P.Text += '\\';
          Pos += 2;
          continue;
        }
        if (C == '\\' && Pos + 1 == Size) {
          P.Text += '\\';
          ++Pos;
          continue;
        }
        PushPiece(P, R);
        break;
      }
      TakeGroupFormat(P, R);
      if (Pos + 1 >= Size) {
        if (C == '\\') P.Text += '\\';
        ++Pos;
        continue;
      }
      ++Pos;
      if (ApplyCode(P, R, C == '|')) break;
    } else if (C == '^') {
      if (Pos + 1 >= Size) {
        ++Pos;
        continue;
      }
      const char N = Upper(Data[Pos + 1]);
      if (N == 'I' || N == 'J') {
        // A tab or line feed belongs in front of a piece, so text already read is closed first.
        if (!P.Text.empty()) break;
        if (N == 'J') {
          P.X = 0;
          P.Rec.StartsLine = 1;
        } else {
          ++P.Rec.TabCount;
        }
        Pos += 2;
        continue;
      }
      if (OnlyNbsp()) break;
      P.Text += C;
      ++Pos;
    } else if (C == '{') {
      if (!P.Text.empty()) {
        // A piece that set its own format keeps it for what follows the group.
        if (R.AppliedCode) PushPiece(P, R);
        break;
      }
      // A brace at the very start has no outer format to return to, so nothing is put on the stack
      // for it.
      if (Pos != 0) {
        TakeGroupFormat(P, R);
        if (!R.Pushed) {
          // Reserves the index this piece will have. A later PushPiece in the same call then adds
          // no second entry for it.
          R.Pushed = true;
          GroupStack.push_back(Pieces.size());
        }
      }
      ++Pos;
    } else if (C == '}') {
      // A closing brace without an entry on the stack is just dropped.
      if (!GroupStack.empty()) GroupStack.pop_back();
      ++Pos;
      break;
    } else {
      if (OnlyNbsp()) break;
      P.Text += C;
      ++Pos;
    }
  }
  // Plain text without codes gets its format only here, after a closing brace may have removed the
  // top entry.
  if (!R.Taken) TakeGroupFormat(P, R);
}

// Breaks stay pending while pieces are empty, so in "a\P\Pb" the piece "b" receives both and
// ParagraphBreaks is 2. The first stored piece starts a paragraph even without a break.
void TkxMTextParser::FlushParagraphs(TkxMTextPiece& P) {
  P.Rec.StartsParagraph = (PendingParagraphs > 0 || Pieces.empty()) ? 1 : 0;
  if (PendingParagraphs == 0 || (P.Text.empty() && P.UnicodeText.empty())) return;
  P.X = 0;
  P.Rec.StartsLine = 1;
  P.Rec.ParagraphBreaks = PendingParagraphs;
  PendingParagraphs = 0;
}

// Returns 1, 2 or 3 for the separators /, ^ and #, or 0 when there is none and the piece becomes
// ordinary text. Parse passes the last piece, so erasing or inserting here does not shift the
// indices held in GroupStack.
int TkxMTextParser::SplitStack(std::size_t Index) {
  TkxMTextPiece& P = Pieces[Index];
  const std::string Text = P.Text;
  // The order of the searches decides, not the position: "1#2/3" is split at the slash.
  std::size_t K = Text.find('/');
  if (K == std::string::npos) K = Text.find('^');
  if (K == std::string::npos) K = Text.find('#');
  if (K == std::string::npos) {
    P.Rec.StackKind = 0;
    return 0;
  }
  const char Sep = Text[K];
  const int Result = Sep == '/' ? 1 : Sep == '^' ? 2 : 3;
  std::string Lower;
  bool HasLower = false;
  // A leading slash has no upper part: "/2" becomes the single text "2" of kind 6. A leading ^ or
  // # goes through the first branch with an empty upper text instead.
  if (K > 0 || Sep != '/') {
    P.Text = Text.substr(0, K);
    P.Rec.StackKind = Sep == '#' ? 7 : 5;
    std::size_t L = K + 1;
    while (L < Text.size() && Text[L] == ' ') ++L;
    Lower = Text.substr(L);
    HasLower = !Lower.empty();
  } else {
    P.Rec.StackKind = 6;
    std::size_t L = 0;
    while (L < Text.size() && std::string_view(" #/^").find(Text[L]) != std::string_view::npos) ++L;
    P.Text = Text.substr(L);
    P.UnicodeText.clear();
  }
  P.Rec.IsBlank = IsBlankText(P.Text) ? 1 : 0;
  if (P.Text.empty() && !HasLower) {
    Pieces.erase(Pieces.begin() + std::ptrdiff_t(Index));
    return Result;
  }
  if (!HasLower) return Result;
  // With a blank upper part no second piece is needed; "^2" becomes "2" with the kind of a lower
  // part.
  if (IsBlankText(P.Text)) {
    P.Text = Lower;
    P.Rec.StackKind = Sep == '#' ? 10 : 3;
    P.Rec.IsBlank = IsBlankText(P.Text) ? 1 : 0;
    return Result;
  }
  // The lower part copies format and position, but the line and paragraph marks stay with the
  // upper part alone, or the breaks would count twice.
  TkxMTextPiece L = P;
  L.Text = Lower;
  L.UnicodeText.clear();
  L.Rec.NbspCount = 0;
  L.Rec.StartsParagraph = 0;
  L.Rec.ParagraphBreaks = 0;
  L.Rec.StartsLine = 0;
  L.Rec.IsBlank = IsBlankText(L.Text) ? 1 : 0;
  if (!L.TrueType && (L.FontStyle & kxMTextItalic)) L.ObliqueAngle = 15;
  if (Sep == '#') {
    P.Rec.StackKind = 8;
    L.Rec.StackKind = 9;
  } else {
    P.Rec.StackKind = Sep == '/' ? 1 : 2;
    L.Rec.StackKind = 3;
    // Centres a shorter upper text over the lower one by character count, not by drawn width. For
    // "1" over "1234", (4 - 1) / 2 - 0.5 is 1, so two spaces go on each side; over "123" the
    // result rounds to 0 and nothing is added.
    const double Half = (double(Utf8Length(L.Text)) - double(Utf8Length(P.Text))) / 2.0 - 0.5;
    const long N = long(std::nearbyint(Half));
    if (N > 0) {
      const std::string Pad(std::size_t(N + 1), ' ');
      P.Text = Pad + P.Text + Pad;
    }
  }
  // May move the storage of Pieces, so the reference P must not be used after this.
  Pieces.insert(Pieces.begin() + std::ptrdiff_t(Index + 1), std::move(L));
  return Result;
}

// Returns true when at least one piece is not blank. Earlier results are cleared first, so blank
// contents leave no pieces.
bool TkxMTextParser::Parse(std::string_view Contents) {
  Pieces.clear();
  DiagonalBars = false;
  FrameSeparatorPending = 0;
  Data = ReplaceSpecialCodes(Contents);
  GroupStack.clear();
  PendingParagraphs = 0;
  InheritAtStart = false;
  Pos = 0;
  CurrentRecord = TkxMTextPieceRecord{};
  if (IsBlankText(Data)) return false;
  while (Pos < Data.size()) {
    const std::size_t Before = Pos;
    TkxMTextPiece P;
    NextPiece(P);
    // Italic in a font that is not TrueType becomes a slant of 15 and replaces an angle set by \Q.
    if (!P.TrueType && (P.FontStyle & kxMTextItalic)) P.ObliqueAngle = 15;
    FlushParagraphs(P);
    // Taken over even from a piece without text, so paragraph codes standing alone still reach the
    // following text. Its tab count is kept too and is reset only once a piece with text has used
    // it.
    CurrentRecord = P.Rec;
    CurrentRecord.NbspCount = 0;
    if (P.Text.empty() && P.UnicodeText.empty()) {
      if (Pos == Before) ++Pos;  // never stand still
      continue;
    }
    CurrentRecord.TabCount = 0;
    P.Rec.FrameSeparator = (FrameSeparatorPending && FrameMode) ? 1 : 0;
    P.Rec.IsBlank = IsBlankText(P.Text) ? 1 : 0;
    FrameSeparatorPending = 0;
    Pieces.push_back(std::move(P));
    // Must follow the push, as SplitStack works on the stored piece and may add or remove one.
    if (Pieces.back().Rec.StackKind != 0 && SplitStack(Pieces.size() - 1) == 3) DiagonalBars = true;
  }
  bool Any = false;
  for (const auto& P : Pieces)
    if (!P.Rec.IsBlank) Any = true;
  return Any;
}

}  // namespace kv::cad
