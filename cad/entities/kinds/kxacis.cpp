/*
 * Keeps ACIS modeler data as text, has it parsed into a B-rep tree and drives the mesh builder
 * over that tree. Setting or loading data only stores it; Loaded fills Root through the
 * ACISServices hooks, and BuildMeshes then walks Root and lists in FaceList the faces whose
 * surface was newly accepted. FaceList points at faces that Root owns, so the two are dropped
 * together. The order is data, Loaded, build: without a root a build meshes nothing.
 */
#include "cad/entities/kinds/kxacis.h"

#include <iterator>
#include <sstream>

#include "cad/entities/base/kxstrings.h"
#include "cad/entities/model/kxconverter.h"

namespace kv::cad {

KX_CLASS_DEF(TkxDXFACISEntity, TkxBrepEntity)
KX_CLASS_DEF(TkxDXFRegion, TkxDXFACISEntity)
KX_CLASS_DEF(TkxDXFBody, TkxDXFACISEntity)
KX_CLASS_DEF_NAMED(TkxDXF3dSolid, TkxDXFACISEntity, "3DSOLID")

TkxDXFACISEntity::~TkxDXFACISEntity() { ModelerData.clear(); }

// The list goes first because it holds plain pointers to faces that die with Root. Each dying face
// frees its own live mesh context.
void TkxDXFACISEntity::freeTree() {
  FaceList.reset();
  Root.reset();
}

void TkxDXFACISEntity::SetModelerData(std::string_view Text) {
  ModelerData = Text;
  // The old tree no longer matches the text. With Root gone, the next Loaded parses again instead
  // of keeping what it finds.
  freeTree();
}

void TkxDXFACISEntity::LoadModelerDataFromBuffer(const void* Buffer, std::size_t Size, uint8_t AMode) {
  std::string bytes;
  // A null buffer or a zero size gives an empty stream, which still clears the entity's earlier
  // data.
  if (Buffer && Size > 0) bytes.assign(static_cast<const char*>(Buffer), Size);
  std::istringstream stream(std::move(bytes));
  LoadModelerData(stream, AMode);
}

void TkxDXFACISEntity::LoadModelerData(std::istream& Stream, uint8_t AMode) {
  Clear(true);
  ModelerData.clear();
  std::string data;
  {
    // The stream may arrive at its end or in a failed state, where tellg would give -1. Its state
    // is therefore saved and cleared first, and put back after the position.
    const std::istream::iostate state = Stream.rdstate();
    Stream.clear();
    const std::streampos pos = Stream.tellg();
    try {
      Stream.seekg(0);
      if (Stream) data.assign(std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>());
    } catch (...) {
      data.clear();
    }
    Stream.clear();
    if (pos != std::streampos(-1)) Stream.seekg(pos);
    Stream.clear(state);
  }
  // A missing, failing or throwing converter leaves the text empty, so raw binary bytes are never
  // stored as if they were SAT text.
  if (IsACISBinaryData(data.data(), data.size())) {
    std::string text;
    if (ACISServices.ConvertBinaryToText) {
      try {
        if (!ACISServices.ConvertBinaryToText(data, ParamByte1, ParamByte2, text)) text.clear();
      } catch (...) {
        text.clear();
      }
    }
    ModelerData = std::move(text);
  } else {
    ModelerData = std::move(data);
  }
  // With no text the flags and Mode keep their earlier values.
  if (!ModelerData.empty()) {
    LoadedFromStream = 1;
    Mode = AMode;
    LoadedSecond = 1;
  }
}

void TkxDXFACISEntity::Clear(bool FreeChildren) {
  TkxBrepEntity::Clear(FreeChildren);
  freeTree();
  ParseConverter = nullptr;
}

void TkxDXFACISEntity::AssignEntity(const TkxDXFEntity* Source) {
  TkxBrepEntity::AssignEntity(Source);
  // A source of another kind gives only its inherited values; this entity's own data and tree then
  // stay as they are.
  auto* s = kx_cast<TkxDXFACISEntity>(Source);
  if (!s) return;
  // The tree is not copied, since its faces own mesh contexts. The copy gets a tree of its own
  // from the text when it is loaded.
  Clear(true);
  ModelerData = s->ModelerData;
  Value = s->Value;
  LoadedFromStream = s->LoadedFromStream;
  LoadedSecond = s->LoadedSecond;
  ParamByte1 = s->ParamByte1;
  ParamByte2 = s->ParamByte2;
  Mode = s->Mode;
}

TkxBrepRoot& TkxDXFACISEntity::BrepRootForParser() {
  if (!Root) Root = std::make_unique<TkxBrepRoot>();
  return *Root;
}

void TkxDXFACISEntity::Loaded(TkxDXFConverter* AConverter) {
  if (!Layer && AConverter) Layer = AConverter->LayerByName("0");
  // An existing tree is kept, so a second call does not parse again or lose meshes already built.
  if (!Root) {
    Clear(true);
    // Root and ParseConverter are set after Clear, which resets both, and before the parser runs,
    // so that it fills this root.
    Root = std::make_unique<TkxBrepRoot>();
    FaceList = std::make_unique<std::vector<TkxBrepFace*>>();
    ParseConverter = AConverter;
    if (ACISServices.ParseEntity && !ModelerData.empty()) {
      try {
        ACISServices.ParseEntity(AConverter, *this, ParamByte1, ParamByte2);
      } catch (...) {
        // A damaged model leaves what the parser built so far.
      }
    }
  }
  TkxBrepEntity::Loaded(AConverter);
}

void TkxDXFACISEntity::BuildFromParams(const TkxBrepContextRecord& Context, const TkxBrepConverterParams& Params) {
  // The request is only read during this call. An address of 0 means the default request: no
  // creator and all faces.
  const auto* request = reinterpret_cast<const TkxBrepBuildRequest*>(Context[7]);
  BuildMeshes(Context[6], request ? *request : TkxBrepBuildRequest{});
  TkxBrepEntity::BuildFromParams(Context, Params);
}

void TkxDXFACISEntity::BuildMeshes(uintptr_t AMode, const TkxBrepBuildRequest& Request) {
  IkxBrepFaceCreator* creator = Request.Creator;
  if (!FaceList) FaceList = std::make_unique<std::vector<TkxBrepFace*>>();
  // A single face is only run again on its live context, with no new surface or edges. In a list
  // of 3 faces, index 3 returns at once, as does a face without a valid context.
  if (Request.FaceIndex >= 0) {
    if (std::size_t(Request.FaceIndex) >= FaceList->size()) return;
    TkxBrepFace* face = (*FaceList)[std::size_t(Request.FaceIndex)];
    if (face && face->Context.IsValid()) {
      MeshBuilderInitParser(face->Context, AMode);
      MeshBuilderEndMakeShape(face->Context, face->EndShape);
    }
    return;
  }
  FaceList->clear();
  if (creator) creator->BeginFace(-1);
  if (!Root) {
    if (creator) creator->EndFace();
    return;
  }
  for (TkxBrepBody& body : Root->Bodies)
    for (TkxBrepLump& lump : body.Lumps)
      for (TkxBrepShell& shell : lump.Shells) {
        if (creator) creator->BeginFace(-1);
        for (auto& f : shell.Faces) {
          TkxBrepFace* face = f.get();
          if (!face || !face->HasSurface()) continue;
          TkxMeshContext& context = GetFaceMeshContext(*face);
          if (context.IsValid()) {
            MeshBuilderInitParser(context, AMode);
            MeshBuilderEndMakeShape(context, face->EndShape);
            continue;
          }
          // The steps for a new face build on each other: context, parser, shape start, surface,
          // one wire for each loop, shape end. Only the surface result and the shape end decide
          // whether the context is kept.
          MeshBuilderInitContext(context);
          MeshBuilderInitParser(context, AMode);
          TkxMeshShapeParams shape;
          shape.Matrix = body.Matrix;
          shape.Scale = body.Scale;
          shape.BodyValue1 = body.Value1;
          shape.BodyValue2 = body.Value2;
          shape.LargeFace = IsLargeFace(*face);
          MeshBuilderBeginMakeShape(context, shape);
          bool accepted = false;
          if (ACISServices.AddFaceSurface) {
            try {
              accepted = ACISServices.AddFaceSurface(*Root, context, *face);
            } catch (...) {
              accepted = false;
            }
          }
          if (!accepted) {
            MeshBuilderEndMakeShape(context, TkxEndShapeRecord{});
            // The face has no mesh: its context is released, so that a
            // later build does not take the face for a meshed one.
            if (context.IsValid()) MeshBuilderFreeContext(context);
            context.Reset();
            continue;
          }
          FaceList->push_back(face);
          // The face is already in the list, so its index is the size less one: the first accepted
          // face gets 0. Rejected faces take no index.
          if (creator) creator->BeginFace(int32_t(FaceList->size()) - 1);
          int32_t loopNumber = 0;
          for (TkxBrepLoop& loop : face->Loops) {
            MeshBuilderBeginWire(context);
            int32_t firstLoop = 0, firstEdge = 0, edgeNumber = 0;
            bool noted = false;
            for (TkxBrepCoedge& coedge : loop.Coedges)
              for (TkxBrepEdge& edge : coedge.Edges) {
                bool added = false;
                if (ACISServices.AddEdge) {
                  try {
                    added = ACISServices.AddEdge(*Root, context, edge, coedge.Reversed ? 1 : 0);
                  } catch (...) {
                    added = false;
                  }
                }
                // Notes the first edge the hook accepted. If loop 1 has its edge 0 refused and
                // edge 1 accepted, the wire ends with (1, 1); if none is accepted, with (0, 0).
                // Refused edges still count, and numbering runs on across the coedges of a loop.
                if (added && !noted) {
                  noted = true;
                  firstLoop = loopNumber;
                  firstEdge = edgeNumber;
                }
                ++edgeNumber;
              }
            MeshBuilderEndWire(context, firstLoop, firstEdge);
            ++loopNumber;
          }
          // A failed shape loses its context but stays in the list, so the indices already given
          // to the creator do not shift. A later request for that face finds no valid context and
          // does nothing.
          if (MeshBuilderEndMakeShape(context, face->EndShape) == -1) {
            MeshBuilderFreeContext(context);
            context.Reset();
          }
          if (creator) creator->EndFace();
        }
      }
  if (creator) creator->EndFace();
}

void TkxDXFRegion::Loaded(TkxDXFConverter* AConverter) {
  // The mode belongs to the parser, not to this entity, so it must be switched off again however
  // Loaded ends. The destructor does that even when an exception passes through.
  struct RegionMode {
    RegionMode() {
      if (ACISServices.SetSATRegionMode) ACISServices.SetSATRegionMode();
    }
    ~RegionMode() {
      if (ACISServices.ClearSATRegionMode) ACISServices.ClearSATRegionMode();
    }
  } mode;
  TkxDXFACISEntity::Loaded(AConverter);
}

}  // namespace kv::cad
