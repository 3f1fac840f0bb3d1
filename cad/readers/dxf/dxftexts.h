#pragma once
// Readers of TEXT, ATTDEF and ATTRIB, MTEXT and SHAPE. Texts are passed on
// as read; their formatting codes are the text entities' business.

#include <string>

#include "cad/readers/dxf/dxfreader.h"

namespace kv::cad {

// The not-given marker of a second alignment point.
inline constexpr double DXFUnsetCoordinate = -93823560581120.0;

void RegisterDXFTextReaders();

class TdxfText : public TdxfEntity {
 public:
  TdxfText();
  void ReadProperty(TdxfReader& R) override;
  void Apply(TdxfReader& R) override;
};

class TdxfAttdef : public TdxfText {
 public:
  void Apply(TdxfReader& R) override;
};

class TdxfMText : public TdxfEntity {
 public:
  TdxfMText();
  void ReadProperty(TdxfReader& R) override;
  void Apply(TdxfReader& R) override;

 private:
  std::string Leading;
  std::string Last;
};

class TdxfShape : public TdxfEntity {
 public:
  TdxfShape();
  void Apply(TdxfReader& R) override;
};

}  // namespace kv::cad
