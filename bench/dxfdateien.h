#pragma once
// Generated DXF drawings for the benchmarks, as a CAD program writes them:
// only lines (about 160 bytes each), or a mix of lines, arcs, polylines,
// texts, inserts and hatches.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>
#include <utility>

#include <unistd.h>

namespace kv::bench {

// Header and tables shared by the generated drawings: ten layers, two line
// types, a text style and three small blocks for the inserts.
inline std::string kopf(bool mitBloecken) {
  std::string s =
      "999\nKartevo Lesetest\n0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$DWGCODEPAGE\n3\nANSI_1252\n"
      "9\n$INSUNITS\n70\n4\n9\n$EXTMIN\n10\n0.0\n20\n0.0\n30\n0.0\n9\n$EXTMAX\n10\n1000.0\n20\n1000.0\n30\n0.0\n"
      "0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLTYPE\n70\n2\n"
      "0\nLTYPE\n2\nCONTINUOUS\n70\n0\n3\nSolid\n72\n65\n73\n0\n40\n0.0\n"
      "0\nLTYPE\n2\nDASHED\n70\n0\n3\n__ __\n72\n65\n73\n2\n40\n0.75\n49\n0.5\n74\n0\n49\n-0.25\n74\n0\n0\nENDTAB\n"
      "0\nTABLE\n2\nLAYER\n70\n10\n";
  for (int i = 0; i < 10; ++i)
    s += "0\nLAYER\n2\nEbene" + std::to_string(i) + "\n70\n0\n62\n" + std::to_string(i + 1) + "\n6\n" +
         (i % 2 ? "DASHED" : "CONTINUOUS") + "\n";
  s += "0\nENDTAB\n0\nTABLE\n2\nSTYLE\n70\n1\n0\nSTYLE\n5\n11\n2\nSTANDARD\n70\n0\n40\n0.0\n41\n1.0\n3\ntxt\n"
       "0\nENDTAB\n0\nENDSEC\n";
  if (mitBloecken) {
    s += "0\nSECTION\n2\nBLOCKS\n";
    for (int b = 0; b < 3; ++b) {
      s += "0\nBLOCK\n8\n0\n2\nSymbol" + std::to_string(b) + "\n70\n0\n10\n0.0\n20\n0.0\n30\n0.0\n";
      s += "0\nLINE\n8\n0\n10\n0.0\n20\n0.0\n30\n0.0\n11\n2.0\n21\n1.0\n31\n0.0\n";
      s += "0\nCIRCLE\n8\n0\n10\n1.0\n20\n1.0\n30\n0.0\n40\n" + std::to_string(0.5 + b) + "\n";
      s += "0\nLWPOLYLINE\n8\n0\n90\n3\n70\n1\n10\n0.0\n20\n0.0\n10\n1.0\n20\n0.0\n10\n1.0\n20\n1.0\n";
      s += "0\nENDBLK\n8\n0\n";
    }
    s += "0\nENDSEC\n";
  }
  s += "0\nSECTION\n2\nENTITIES\n";
  return s;
}

inline const char* const fuss = "0\nENDSEC\n0\nEOF\n";

inline void schreibe(std::string& s, const char* format, auto... werte) {
  char buf[512];
  const int n = std::snprintf(buf, sizeof buf, format, werte...);
  s.append(buf, std::size_t(n));
}

// Count LINE entities as a CAD program writes them, about 170 bytes each.
inline std::string dxflinien(std::size_t Count) {
  std::string s = kopf(false);
  s.reserve(s.size() + Count * 176 + 64);
  for (uint64_t i = 0; i < Count; ++i)
    schreibe(s,
             "0\nLINE\n5\n%llX\n330\n1F\n100\nAcDbEntity\n8\nEbene%d\n6\nByLayer\n62\n256\n370\n-1\n100\nAcDbLine\n"
             "39\n0.0\n10\n%.6f\n20\n%.6f\n30\n0.0\n11\n%.6f\n21\n%.6f\n31\n0.0\n",
             static_cast<unsigned long long>(0x100 + i), int(i % 10), double(i % 1000) + 0.125,
             double(i / 1000) + 0.5, double(i % 1000) + 0.625, double(i / 1000) + 0.75);
  return s + fuss;
}

// Count entities in turn: lines, arcs, polylines (light and with vertices),
// texts, inserts of the three blocks and hatches.
inline std::string dxfgemischt(std::size_t Count) {
  std::string s = kopf(true);
  s.reserve(s.size() + Count * 260 + 64);
  for (uint64_t i = 0; i < Count; ++i) {
    const double x = double(i % 300) * 3.0, y = double(i / 300) * 3.0;
    const unsigned long long h = 0x100 + i;
    const int ebene = int(i % 10);
    switch (i % 8) {
      case 0:
        schreibe(s, "0\nLINE\n5\n%llX\n8\nEbene%d\n10\n%.4f\n20\n%.4f\n30\n0.0\n11\n%.4f\n21\n%.4f\n31\n0.0\n", h,
                 ebene, x, y, x + 2.5, y + 1.5);
        break;
      case 1:
        schreibe(s, "0\nARC\n5\n%llX\n8\nEbene%d\n10\n%.4f\n20\n%.4f\n30\n0.0\n40\n1.25\n50\n%d\n51\n%d\n", h, ebene,
                 x + 1, y + 1, int(i % 360), int((i + 135) % 360));
        break;
      case 2:
        schreibe(s,
                 "0\nLWPOLYLINE\n5\n%llX\n8\nEbene%d\n90\n4\n70\n1\n10\n%.4f\n20\n%.4f\n10\n%.4f\n20\n%.4f\n42\n0.4\n"
                 "10\n%.4f\n20\n%.4f\n10\n%.4f\n20\n%.4f\n",
                 h, ebene, x, y, x + 2, y, x + 2, y + 2, x, y + 2);
        break;
      case 3:
        schreibe(s,
                 "0\nPOLYLINE\n5\n%llX\n8\nEbene%d\n66\n1\n70\n0\n10\n0.0\n20\n0.0\n30\n0.0\n"
                 "0\nVERTEX\n8\nEbene%d\n10\n%.4f\n20\n%.4f\n30\n0.0\n0\nVERTEX\n8\nEbene%d\n10\n%.4f\n20\n%.4f\n30\n0.0\n"
                 "0\nVERTEX\n8\nEbene%d\n10\n%.4f\n20\n%.4f\n30\n0.0\n0\nSEQEND\n8\nEbene%d\n",
                 h, ebene, ebene, x, y, ebene, x + 1, y + 2, ebene, x + 2, y, ebene);
        break;
      case 4:
        schreibe(s, "0\nTEXT\n5\n%llX\n8\nEbene%d\n10\n%.4f\n20\n%.4f\n30\n0.0\n40\n0.5\n1\nRaum %llu\n50\n%d\n7\nSTANDARD\n",
                 h, ebene, x, y, static_cast<unsigned long long>(i), int(i % 4) * 15);
        break;
      case 5:
      case 6:
        schreibe(s, "0\nINSERT\n5\n%llX\n8\nEbene%d\n2\nSymbol%d\n10\n%.4f\n20\n%.4f\n30\n0.0\n41\n0.8\n42\n0.8\n50\n%d\n",
                 h, ebene, int(i % 3), x, y, int(i % 360));
        break;
      default:
        schreibe(s,
                 "0\nHATCH\n5\n%llX\n8\nEbene%d\n10\n0.0\n20\n0.0\n30\n0.0\n2\n%s\n70\n%d\n71\n0\n91\n1\n92\n2\n72\n0\n"
                 "73\n1\n93\n4\n10\n%.4f\n20\n%.4f\n10\n%.4f\n20\n%.4f\n10\n%.4f\n20\n%.4f\n10\n%.4f\n20\n%.4f\n97\n0\n"
                 "75\n0\n76\n1\n52\n0.0\n41\n1.0\n77\n0\n78\n1\n53\n45.0\n43\n0.0\n44\n0.0\n45\n-0.5\n46\n0.5\n79\n0\n98\n0\n",
                 h, ebene, i % 16 == 7 ? "SOLID" : "ANSI31", i % 16 == 7 ? 1 : 0, x, y, x + 2, y, x + 2, y + 2, x,
                 y + 2);
        break;
    }
  }
  return s + fuss;
}

// Count texts as plans bring them: TEXT entities at every horizontal and
// vertical alignment, turned, some with a width factor, in a TrueType and
// an SHX style, and every fourth an MTEXT at one of its nine attachments,
// of several lines with formatting; the strings made of random words with
// capitals, descenders, umlauts and figures (in the file's code page).
inline std::string dxftexte(std::size_t Count) {
  std::string s = kopf(false);
  // Three more styles beside STANDARD: the tables section is reopened for them.
  const std::string styles =
      "0\nSTYLE\n5\n12\n2\nARIAL\n70\n0\n40\n0.0\n41\n1.0\n3\narial.ttf\n"
      "0\nSTYLE\n5\n13\n2\nSCHMAL\n70\n0\n40\n0.0\n41\n0.7\n3\narial.ttf\n"
      "0\nSTYLE\n5\n14\n2\nROMANS\n70\n0\n40\n0.0\n41\n1.0\n3\nromans.shx\n";
  const std::string tab = "0\nTABLE\n2\nSTYLE\n70\n1\n";
  const std::size_t at = s.find(tab);
  if (at != std::string::npos) {
    s.replace(at, tab.size(), "0\nTABLE\n2\nSTYLE\n70\n4\n");
    s.insert(s.find("0\nENDTAB\n0\nENDSEC\n", at), styles);
  }
  s.reserve(s.size() + Count * 240 + 64);
  static const char* const woerter[] = {
      "Raum",     "Flur",        "K\xFC" "che",   "Bad",   "Wohnen", "Schlafzimmer", "Ma\xDF" "stab",
      "1:100",    "H\xF6" "he",  "+2,45",         "Fenster", "T\xFC" "r", "gegen",  "Br\xFC" "stung",
      "Typ",      "Ag 12",       "L\xFC" "ftung", "Stra\xDF" "e", "Geschoss", "HHxg", "(12)",
      "Wandaufbau", "D\xE4" "mmung", "yjpq"};
  static const char* const stile[] = {"STANDARD", "ARIAL", "SCHMAL", "ROMANS"};
  uint64_t z = 88172645463325252ull;
  const auto zufall = [&z](uint64_t n) {
    z ^= z << 13, z ^= z >> 7, z ^= z << 17;
    return z % n;
  };
  const auto satz = [&](int worte, const char* trenner) {
    std::string t;
    for (int w = 0; w < worte; ++w) {
      if (w) t += trenner;
      t += woerter[zufall(sizeof woerter / sizeof *woerter)];
    }
    return t;
  };
  for (uint64_t i = 0; i < Count; ++i) {
    const double x = double(i % 200) * 12.0, y = double(i / 200) * 6.0;
    const unsigned long long h = 0x100 + i;
    const int ebene = int(i % 10);
    const char* stil = stile[zufall(4)];
    const double hoehe = 0.5 + double(zufall(8)) * 0.25;
    if (i % 4 == 3) {
      // MTEXT: attachment 1 to 9, two or three paragraphs, some formatting.
      std::string t = satz(2, " ") + "\\P{\\fArial|b1|i0;" + satz(2, " ") + "}";
      if (zufall(2)) t += "\\P\\L" + satz(1, " ") + "\\l " + satz(2, " ");
      schreibe(s,
               "0\nMTEXT\n5\n%llX\n8\nEbene%d\n100\nAcDbMText\n10\n%.4f\n20\n%.4f\n30\n0.0\n40\n%.3f\n"
               "41\n%.3f\n71\n%d\n72\n1\n1\n%s\n7\n%s\n50\n%d\n",
               h, ebene, x, y, hoehe, hoehe * 12, int(1 + zufall(9)), t.c_str(), stil, int(zufall(4)) * 30);
      continue;
    }
    // TEXT: alignments 0 to 5 (3 aligned and 5 fitted between two points)
    // and vertical 0 to 3 for the plain ones.
    const int waag = int(zufall(6));
    const int senk = waag == 3 || waag == 5 ? 0 : int(zufall(4));
    const std::string t = satz(1 + int(zufall(3)), " ");
    schreibe(s, "0\nTEXT\n5\n%llX\n8\nEbene%d\n100\nAcDbText\n10\n%.4f\n20\n%.4f\n30\n0.0\n40\n%.3f\n1\n%s\n7\n%s\n",
             h, ebene, x, y, hoehe, t.c_str(), stil);
    if (zufall(5) == 0) schreibe(s, "41\n%.2f\n", zufall(2) ? 0.5 : 2.0);
    if (zufall(3) == 0) schreibe(s, "50\n%d\n", int(zufall(12)) * 30);
    if (waag || senk)
      schreibe(s, "72\n%d\n11\n%.4f\n21\n%.4f\n31\n0.0\n100\nAcDbText\n73\n%d\n", waag, x + 8.0, y, senk);
  }
  return s + fuss;
}

// The generated files, written once per run into a temp folder and removed
// when the run ends.
struct Dateien {
  std::map<std::pair<bool, std::size_t>, std::string> Namen;
  ~Dateien() {
    std::error_code ec;
    for (const auto& [k, n] : Namen) std::filesystem::remove(n, ec);
  }
};

inline const std::string& datei(bool mischung, std::size_t Count) {
  static Dateien dateien;
  std::string& name = dateien.Namen[{mischung, Count}];
  if (name.empty()) {
    namespace fs = std::filesystem;
    const fs::path ordner = fs::temp_directory_path() / "kartevo_dxfbench";
    fs::create_directories(ordner);
    name = (ordner / ((mischung ? "gemischt_" : "linien_") + std::to_string(Count) + "_" +
                      std::to_string(::getpid()) + ".dxf"))
               .string();
    const std::string text = mischung ? dxfgemischt(Count) : dxflinien(Count);
    std::ofstream(name, std::ios::binary).write(text.data(), std::streamsize(text.size()));
  }
  return name;
}

// The text-heavy drawing of Count texts, written once per run.
inline const std::string& textdatei(std::size_t Count) {
  static Dateien dateien;
  std::string& name = dateien.Namen[{true, Count}];
  if (name.empty()) {
    namespace fs = std::filesystem;
    const fs::path ordner = fs::temp_directory_path() / "kartevo_dxfbench";
    fs::create_directories(ordner);
    name = (ordner / ("texte_" + std::to_string(Count) + "_" + std::to_string(::getpid()) + ".dxf")).string();
    const std::string text = dxftexte(Count);
    std::ofstream(name, std::ios::binary).write(text.data(), std::streamsize(text.size()));
  }
  return name;
}

}  // namespace kv::bench
