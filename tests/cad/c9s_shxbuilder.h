#pragma once
// Small shape font files built in memory for the shape font tests.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace c9s_shxbuilder {

using Bytes = std::vector<uint8_t>;

struct Shape {
  uint16_t Number;
  std::string Name;
  Bytes Code;  // the definition after the name, ending in 0
};

inline void PutU16(Bytes& B, uint32_t V) {
  B.push_back(uint8_t(V & 0xFF));
  B.push_back(uint8_t((V >> 8) & 0xFF));
}
inline void PutU32(Bytes& B, uint32_t V) {
  PutU16(B, V & 0xFFFF);
  PutU16(B, V >> 16);
}
inline Bytes Definition(const Shape& S) {
  Bytes D(S.Name.begin(), S.Name.end());
  D.push_back(0);
  D.insert(D.end(), S.Code.begin(), S.Code.end());
  return D;
}
inline void PutHeader(Bytes& B, const std::string& Signature) {
  B.assign(Signature.begin(), Signature.end());
  B.push_back('\r');
  B.push_back('\n');
  B.push_back(0x1A);
}

// A shape file or text font ("shapes 1.0"): text fonts carry a shape 0
// (name, above, below, modes).
inline Bytes ShapesFont(const std::vector<Shape>& Shapes) {
  Bytes B;
  PutHeader(B, "AutoCAD-86 shapes 1.0");
  PutU16(B, 0);
  PutU16(B, 0);
  PutU16(B, uint32_t(Shapes.size()));
  std::vector<Bytes> Defs;
  for (const Shape& S : Shapes) {
    Defs.push_back(Definition(S));
    PutU16(B, S.Number);
    PutU16(B, uint32_t(Defs.back().size()));
  }
  for (const Bytes& D : Defs) B.insert(B.end(), D.begin(), D.end());
  return B;
}

// A big font with escape ranges; shape 0 (the font information) first.
inline Bytes BigFont(const std::vector<std::pair<uint16_t, uint16_t>>& Ranges, const std::vector<Shape>& Shapes) {
  Bytes B;
  PutHeader(B, "AutoCAD-86 bigfont 1.0");
  PutU16(B, 0);
  PutU16(B, uint32_t(Shapes.size()));
  PutU16(B, uint32_t(Ranges.size()));
  for (const auto& [S, E] : Ranges) {
    PutU16(B, S);
    PutU16(B, E);
  }
  std::size_t Offset = B.size() + 8 * Shapes.size();
  std::vector<Bytes> Defs;
  for (const Shape& S : Shapes) {
    Defs.push_back(Definition(S));
    PutU16(B, S.Number);
    PutU16(B, uint32_t(Defs.back().size()));
    PutU32(B, uint32_t(Offset));
    Offset += Defs.back().size();
  }
  for (const Bytes& D : Defs) B.insert(B.end(), D.begin(), D.end());
  return B;
}

// A unicode font; the first shape is the font information (name, above,
// below, modes, encoding, type).
inline Bytes UniFont(const std::vector<Shape>& Shapes) {
  Bytes B;
  PutHeader(B, "AutoCAD-86 unifont 1.0");
  PutU16(B, uint32_t(Shapes.size()));
  for (const Shape& S : Shapes) {
    const Bytes D = Definition(S);
    PutU16(B, S.Number);
    PutU16(B, uint32_t(D.size()));
    B.insert(B.end(), D.begin(), D.end());
  }
  return B;
}

inline void WriteFile(const std::string& Path, const Bytes& B) {
  std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
  Out.write(reinterpret_cast<const char*>(B.data()), std::streamsize(B.size()));
}

}  // namespace c9s_shxbuilder
