#pragma once
// Readers of OBJECTS-section objects DICTIONARY, DICTIONARYVAR and
// SORTENTSTABLE, and of multilines (MLINE) with their styles (MLINESTYLE).

#include <memory>
#include <string>
#include <vector>

#include "cad/readers/dxf/dxfreader.h"

namespace kv::cad {

class TkxMVertex;

// Enters the readers of this file into the object table (once).
void RegisterDXFDictionaryReaders();

class TdxfDictionary : public TdxfObject {
 public:
  void ReadProperty(TdxfReader& R) override;
  void Apply(TdxfReader& R) override;

  // Entry names of the hard-owner (360) and soft-owner (350) entries, in the
  // order of the handles in HardOwners and SoftOwners.
  std::vector<std::string> HardNames, SoftNames;

 private:
  std::string LastName;
  void becomeRoot(TdxfReader& R);
  void fill(TdxfReader& R);
};

class TdxfDictionaryVar : public TdxfEntity {
 public:
  void Apply(TdxfReader& R) override;
};

class TdxfSortEntsTable : public TdxfObject {
 public:
  void ReadProperty(TdxfReader& R) override;
  void Apply(TdxfReader& R) override;

  bool InSortentsTable = false;
};

class TdxfMLStyle : public TdxfEntity {
 public:
  void ReadProperty(TdxfReader& R) override;
  void Apply(TdxfReader& R) override;

  int32_t ElementsBegun = 0;

 private:
  void addElement(TdxfReader& R);
};

class TdxfMLine : public TdxfEntity {
 public:
  TdxfMLine();
  ~TdxfMLine() override;
  void ReadProperty(TdxfReader& R) override;
  void Apply(TdxfReader& R) override;

  std::unique_ptr<TkxMVertex> Vertex;

 private:
  void finishVertex(bool BeginNext);
};

// The reader's root dictionary while it is part of the drawing, else null.
TkxDXFEntity* DXFRootDictionary(TdxfReader& R);

// The key the multilines read before their style wait under in the
// reader's waiting lists: the placeholder style, never a file handle.
uint64_t DXFPlaceholderKey(const TkxDXFEntity* Placeholder);

}  // namespace kv::cad
