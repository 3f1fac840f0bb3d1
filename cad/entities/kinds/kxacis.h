#pragma once
// REGION, BODY and 3DSOLID: entities whose geometry is ACIS modeler data
// (SAT text; DWG files may hold the binary SAB form, converted to text on
// loading). Loaded has the data parsed into a B-rep tree; asked for its
// geometry, the entity drives the mesh builder face by face through the
// tree. Without the ACIS side or the mesh builder the entity keeps its data
// and builds nothing.

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cad/entities/kinds/kxbrep.h"

namespace kv::cad {

// Receives the meshes of a build: a face begins (its index in the face list,
// or -1: no face is current) and ends.
class IkxBrepFaceCreator {
 public:
  virtual void BeginFace(int32_t Index) = 0;
  virtual void EndFace() = 0;

 protected:
  ~IkxBrepFaceCreator() = default;
};

// The build request: the creator and, for one face only, its index in the
// face list (-1: all faces).
struct TkxBrepBuildRequest {
  IkxBrepFaceCreator* Creator = nullptr;
  int32_t FaceIndex = -1;
};

class TkxDXFACISEntity : public TkxBrepEntity {
  KX_CLASS_DECL(TkxDXFACISEntity)
  TkxDXFACISEntity() = default;
  ~TkxDXFACISEntity() override;

  // Stores the text and drops the B-rep tree and the face list.
  void SetModelerData(std::string_view Text);
  const std::string& GetModelerData() const { return ModelerData; }
  // Copies the bytes and loads them as a stream.
  void LoadModelerDataFromBuffer(const void* Buffer, std::size_t Size, uint8_t Mode);
  // The whole stream from its start (its position kept): binary data
  // converted to text, other data taken as text.
  void LoadModelerData(std::istream& Stream, uint8_t Mode);

  void Clear(bool FreeChildren) override;
  void AssignEntity(const TkxDXFEntity* Source) override;
  // Layer "0" when none; the data parsed into a new tree unless one exists;
  // then the group step.
  void Loaded(TkxDXFConverter* AConverter) override;
  // Context[6] is the parser mode value, Context[7] the address of a
  // TkxBrepBuildRequest (or 0): the mesh build, then the inherited step.
  void BuildFromParams(const TkxBrepContextRecord& Context, const TkxBrepConverterParams& Params) override;
  // The mesh build by itself (BuildFromParams without the colour step).
  void BuildMeshes(uintptr_t Mode, const TkxBrepBuildRequest& Request);

  // More than 50 loops.
  static bool IsLargeFace(const TkxBrepFace& Face) { return Face.Loops.size() > 50; }

  TkxBrepRoot* GetBrepRoot() const { return Root.get(); }
  // The root to fill (made when absent); for the parser.
  TkxBrepRoot& BrepRootForParser();
  const std::vector<TkxBrepFace*>* GetFaceList() const { return FaceList.get(); }
  TkxDXFConverter* GetParseConverter() const { return ParseConverter; }

  int32_t Value = 1;
  uint8_t LoadedFromStream = 0;
  uint8_t LoadedSecond = 0;
  uint8_t ParamByte1 = 127;
  uint8_t ParamByte2 = 35;
  uint8_t Mode = 0;

 protected:
  void freeTree();

  std::string ModelerData;
  std::unique_ptr<TkxBrepRoot> Root;
  TkxDXFConverter* ParseConverter = nullptr;
  std::unique_ptr<std::vector<TkxBrepFace*>> FaceList;
};

class TkxDXFRegion : public TkxDXFACISEntity {
  KX_CLASS_DECL(TkxDXFRegion)
  uint8_t GetEntType() const override { return ceRegion; }
  // Parsed with the parser's region mode on.
  void Loaded(TkxDXFConverter* AConverter) override;
};

class TkxDXFBody : public TkxDXFACISEntity {
  KX_CLASS_DECL(TkxDXFBody)
  uint8_t GetEntType() const override { return ceBody; }
};

class TkxDXF3dSolid : public TkxDXFACISEntity {
  KX_CLASS_DECL(TkxDXF3dSolid)
  uint8_t GetEntType() const override { return ce3dSolid; }
};

}  // namespace kv::cad
