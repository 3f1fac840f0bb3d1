#pragma once
// The entity base of the CAD model: TkxDXFEntity, the root of every object of
// a drawing database (drawable entities, table entries, containers, objects),
// with the virtual operations that readers, renderer and import ask of an
// entity; TkxDXFObjectEntity, the first class with data (drawing, handle,
// layer, flags); TkxDXFObjectEntityColor, which adds the colour record.
//
// Kept lean: a coloured object entity is 64 bytes; names, extended data and
// other optional data live in the classes that need them.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "cad/entities/base/kxdefs.h"
#include "cad/entities/base/kxzellen.h"
#include "cad/entities/model/kxextdata.h"
#include "cad/entities/model/kxproperties.h"

namespace kv::cad {

class TkxDXFConverter;
class TkxDXFLayer;
class TkxDXFLineType;
class TkxDXFGroup;
class TkxLines;

// Line weights in millimetres and their reserved values.
inline constexpr double lwByLayer = -1;
inline constexpr double lwByBlock = -2;
inline constexpr double lwDefault = -3;
// The global default line weight of a new entity.
inline double DefaultLineWeight = lwByLayer;

// Entity type codes.
enum : uint8_t {
  ceNone = 0, cePoint = 1, ceLine = 2, ceSolid = 3, ceTrace = 4, ceCircle = 5, ceArc = 6, ceEllipse = 7,
  cePolyline = 8, ceLWPolyline = 9, ceSpline = 10, ceHelix = 11, ceLeader = 12, ceInsert = 13, ceDimension = 14,
  ceTolerance = 15, ceMText = 16, ceShape = 17, ceText = 18, ceAttdef = 19, ceAttrib = 20, ce3dFace = 21,
  ceImageEnt = 22, ceViewport = 23, ceRegion = 24, ceBody = 25, ce3dSolid = 26, ceOle2Frame = 29,
  cePolyPolygon = 30, ceGradientPolygon = 31, ceCurvePolygon = 32, ceHatch = 33, ceAcadTable = 34,
  ceFlatPoly = 35, ceFlatHatch = 36, ceXref = 37, ceProxy = 38, ceWipeout = 40, ceMLine = 41, ceMPolygon = 42,
  ceSurface = 43, ceSeqend = 44, ceBrepIndexFace = 48,
};

// The global continuous dash pattern shared by all entities; set by the
// line-type code, null until then.
inline TkxLines* ContinuousLines = nullptr;

// The callbacks of a walk through a drawing: called with one entity, they
// return the walker's decision (for an insert: 0 skip, 1 enter its block, any
// other value walk only its attributes). An empty finish callback is absent.
class TkxDXFEntity;
class IkxBlockReferrer;
using TkxIterateProc = std::function<int32_t(TkxDXFEntity*)>;

// Every entity is also a list of child entities (empty unless a class holds
// children); the list operations are its virtual operations, so an entity
// carries no second table pointer.
class TkxDXFEntity : public TkxListObject {
  KX_CLASS_DECL(TkxDXFEntity)
  TkxDXFEntity() = default;
  TkxDXFEntity(const TkxDXFEntity&) = delete;
  TkxDXFEntity& operator=(const TkxDXFEntity&) = delete;
  ~TkxDXFEntity() override = default;
  // Entities are cut from slabs of their size (kxzellen.h).
  static void* operator new(std::size_t Size) { return ZelleHolen(Size); }
  static void operator delete(void* P, std::size_t Size) noexcept { ZelleFreigeben(P, Size); }

  std::unique_ptr<TkxListAutoDeleted> CreatePropertyList() const override {
    return TkxListObject::CreatePropertyList();
  }

  virtual bool BeginStyleOverrides(TkxCADExtendedData& Data) { return false; }
  virtual bool IsRegistered() const { return false; }
  virtual void EndStyleOverrides(TkxCADExtendedData& Data) {}
  virtual void GetBox(TFRect& Box) const { SetBadRect(Box); }
  virtual TkxColorCAD GetColorCAD() const { return DefaultColorCAD(); }
  virtual bool IsTableOrBlock() const { return false; }
  virtual TkxDXFConverter* GetConverter() const { return nullptr; }
  virtual int32_t GetEntityCount() const { return 0; }
  virtual TkxDXFEntity* GetEntity(int32_t Index) const { return nullptr; }
  virtual uint8_t GetEntType() const { return ceNone; }
  virtual int32_t GetDefaultIndex() const { return -1; }
  virtual uint16_t GetEntTypeEx() const { return uint16_t(GetEntType()) * 256; }
  virtual TFPoint GetExtrusion() const { return DefaultExtrusion; }
  virtual void FreeDrawGroup() {}
  virtual bool MakeDrawGroup(TkxDXFConverter* Converter) { return false; }
  virtual bool HasDrawGroup() const { return false; }
  virtual bool DrawGroupOwnsEntities() const { return false; }
  virtual TkxDXFGroup* GetDrawGroup() const { return nullptr; }
  virtual uint64_t GetHandle() const { return 0; }
  virtual TkxLines* GetLines() const { return ContinuousLines; }
  virtual TkxDXFLayer* GetLayer() const { return nullptr; }
  virtual uint16_t GetFlagsNibble2() const { return 0; }
  virtual uint16_t GetFlagsNibble3() const { return 0; }
  virtual TkxDXFLineType* GetLineType() const { return nullptr; }
  virtual double GetLineTypeScale() const { return 1.0; }
  virtual double GetLineWeight() const { return DefaultLineWeight; }
  virtual bool GetFlag4() const { return false; }
  virtual std::string GetName() const { return GetEntName(); }
  // The effective visibility: the layer's frozen and on/off state first.
  virtual bool IsVisible() const;
  virtual bool GetVisible() const { return true; }
  virtual void AssignHandle(TkxDXFConverter* Converter);
  // Does nothing here; the entity classes finish their loading.
  virtual void Loaded(TkxDXFConverter* Converter) {}
  virtual void SetColorCAD(const TkxColorCAD& Color) {}
  virtual void SetConverter(TkxDXFConverter* Converter) {}
  virtual void SetExtrusion(const TFPoint& P) {}
  virtual void SetEntity(int32_t Index, TkxDXFEntity* Entity) {}
  virtual void SetHandle(uint64_t Handle) {}
  virtual void SetLayer(TkxDXFLayer* Layer) {}
  virtual void SetFlagsNibble2(uint16_t Value) {}
  virtual void SetFlagsNibble3(uint16_t Value) {}
  virtual void SetLineType(TkxDXFLineType* LineType) {}
  virtual void SetLineTypeScale(double Value) {}
  virtual void SetLineWeight(double Value) {}
  virtual void SetFlag4(bool Value) {}
  virtual void SetName(std::string_view Name) {}
  virtual void SetIsVisible(bool Value) {}
  virtual void SetVisible(bool Value) {}
  // Copies definitions and flags, never cached geometry and never the handle.
  virtual void AssignEntity(const TkxDXFEntity* Source);
  virtual void Clear(bool FreeChildren) {}
  virtual int32_t AddEntity(TkxDXFEntity* Entity) {
    return InsertEntity(GetEntityCount(), Entity) ? GetEntityCount() - 1 : -1;
  }
  virtual TkxDXFEntity* ExtractEntity(int32_t Index) { return nullptr; }
  virtual int32_t IndexOfEntity(const TkxDXFEntity* Entity) const { return -1; }
  virtual int32_t IndexOfName(std::string_view Name) const { return -1; }
  virtual bool InsertEntity(int32_t Index, TkxDXFEntity* Entity) { return false; }
  virtual TkxDXFEntity* FindEntityByName(std::string_view Name) const;
  // The class name in upper case without its prefix: "LINE" for TkxDXFLine.
  virtual std::string GetEntName() const;
  virtual bool GetStyleOverrides(TkxCADExtendedData& Data) const { return false; }
  // The box corners: two, or all eight; nothing for a bad box.
  virtual bool EnumPoints(bool AllCorners, const std::function<void(const TFPoint&)>& Proc) const;
  // The corners of a box given to Proc: two opposite ones, all eight with
  // AllCorners; nothing for an empty box. Always false.
  static bool EnumBoxCorners(const TFRect& b, bool AllCorners, const std::function<void(const TFPoint&)>& Proc);
  virtual double GetDrawLineWeight() const { return 0; }
  virtual bool IsInsert() const { return false; }
  // The entity as a referrer of blocks, or null; cheaper than a cast across
  // the class tree where every entity of a block is asked.
  virtual const IkxBlockReferrer* AsBlockReferrer() const { return nullptr; }
  virtual bool IsSolidLine() const { return true; }
  virtual void SetExtendedData(const TkxCADExtendedData& Data) {}
  virtual void InitLineWeight(int32_t HundredthsOfMM) {}
  // One step of a walk (kxlayouts.h): Proc of the entity when it passes the
  // clip filter, else 0.
  virtual int32_t Iterate(TkxDXFConverter* Converter, const TkxIterateProc& Proc, const TkxIterateProc& FinishProc);
  // False only while converting with a clip box that the entity's box, taken
  // through the walk's matrix, does not meet.
  virtual bool PassesIterateFilter(TkxDXFConverter* Converter) const;

  // Takes every occurrence of the child out of the list, without freeing it.
  bool RemoveEntity(TkxDXFEntity* Entity);
  // Handle, then Loaded, both with that converter.
  void FinishLoading(TkxDXFConverter* Converter);
  void AssignWithHandle(const TkxDXFEntity* Source);
  int32_t IndexOfHandle(uint64_t Handle) const;
  TkxDXFEntity* FindEntityByHandle(uint64_t Handle) const;
  int32_t GetColorRGB() const { return ColorCADToInt(GetColorCAD()); }
  void SetColorByValue(int32_t Value) { SetColorCAD(IntToColorCAD(Value)); }
  void SetLineTypeChecked(TkxObject* Object);
};

class TkxDXFObjectEntity : public TkxDXFEntity {
  KX_CLASS_DECL(TkxDXFObjectEntity)
  TkxDXFObjectEntity() = default;
  ~TkxDXFObjectEntity() override;

  std::unique_ptr<TkxListAutoDeleted> CreatePropertyList() const override;
  bool ApplyProperty(TkxObject& Prop) override;
  bool IsRegistered() const override { return true; }
  TkxDXFConverter* GetConverter() const override { return Converter; }
  void FreeDrawGroup() override;
  bool MakeDrawGroup(TkxDXFConverter* AConverter) override;
  TkxDXFGroup* GetDrawGroup() const override { return DrawGroup; }
  uint64_t GetHandle() const override { return Handle; }
  TkxDXFLayer* GetLayer() const override { return Layer; }
  uint16_t GetFlagsNibble2() const override { return PenStyleFlags & 0x0F00; }
  uint16_t GetFlagsNibble3() const override { return PenStyleFlags & 0xF000; }
  bool GetFlag4() const override { return Flags & 0x10; }
  bool GetVisible() const override { return !(Flags & 0x80); }
  void Loaded(TkxDXFConverter* AConverter) override { SetConverter(AConverter); }
  void SetConverter(TkxDXFConverter* AConverter) override;
  // As SetConverter, for an entity that the drawing indexes by its handle
  // at once: it does not wait in the drawing's queue for a handle.
  void JoinConverter(TkxDXFConverter* AConverter);
  void SetHandle(uint64_t AHandle) override;
  void SetLayer(TkxDXFLayer* ALayer) override { Layer = ALayer; }
  void SetFlagsNibble2(uint16_t V) override { PenStyleFlags = uint16_t((PenStyleFlags & ~0x0F00) | (V & 0x0F00)); }
  void SetFlagsNibble3(uint16_t V) override { PenStyleFlags = uint16_t((PenStyleFlags & ~0xF000) | (V & 0xF000)); }
  void SetFlag4(bool V) override { Flags = uint8_t(V ? Flags | 0x10 : Flags & ~0x10); }
  void SetVisible(bool V) override { Flags = uint8_t(V ? Flags & ~0x80 : Flags | 0x80); }
  void AssignEntity(const TkxDXFEntity* Source) override;
  virtual bool FillDrawGroup(TkxDXFConverter* AConverter);

  uint8_t GetFlags() const { return Flags; }
  // Bit 1 of Flags: the entity is listed in its drawing's handle index.
  bool InHandleIndex() const { return Flags & 0x02; }
  void SetInHandleIndex(bool V) { Flags = uint8_t(V ? Flags | 0x02 : Flags & ~0x02); }
  // Bit 2 of Flags: the entity waits in its drawing's queue for a handle.
  bool IsQueued() const { return Flags & 0x04; }
  void SetQueued(bool V) { Flags = uint8_t(V ? Flags | 0x04 : Flags & ~0x04); }

 protected:
  TkxDXFConverter* Converter = nullptr;
  TkxDXFGroup* DrawGroup = nullptr;
  uint64_t Handle = 0;
  TkxDXFLayer* Layer = nullptr;
  // Bit 7 hidden, bit 4 the flag of GetFlag4, bit 2 queued for a handle,
  // bit 1 listed in the handle index, bit 0 the solid fill of an MPOLYGON.
  uint8_t Flags = 0;
  // Bits 8-11 pen end cap, bits 12-15 pen join (GDI extended pen bits).
  uint16_t PenStyleFlags = 0;
};

class TkxDXFObjectEntityColor : public TkxDXFObjectEntity {
  KX_CLASS_DECL(TkxDXFObjectEntityColor)
  std::unique_ptr<TkxListAutoDeleted> CreatePropertyList() const override;
  bool ApplyProperty(TkxObject& Prop) override;
  TkxColorCAD GetColorCAD() const override { return Color; }
  void SetColorCAD(const TkxColorCAD& C) override { Color = C; }
  void AssignEntity(const TkxDXFEntity* Source) override;

 protected:
  TkxColorCAD Color;
};

}  // namespace kv::cad
