#pragma once
// Property objects of the CAD model: small typed value objects through which
// every object of the model describes its fields and takes edited values back,
// the class descriptors that stand in for class references (virtual
// construction, type names, class tests), and the three global registries
// (live value objects, type names, option identifiers).

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cad/entities/base/kxdefs.h"
#include "cad/entities/base/kxgraphics.h"
#include "cad/entities/base/kxlists.h"

namespace kv::cad {

class TkxObject;

// A class reference: the class name, its parent and its virtual constructor.
struct TkxClass {
  const char* Name;
  const TkxClass* Parent;
  TkxObject* (*Create)();
  // A fixed type name that replaces the one derived from the class name.
  const char* TypeName = nullptr;
  bool InheritsFrom(const TkxClass& Other) const;
};

// Declares the class descriptor of a class inside its body.
#define KX_CLASS_DECL(Cls)                                   \
 public:                                                     \
  static const ::kv::cad::TkxClass ClassInfo;                \
  const ::kv::cad::TkxClass& GetClass() const override { return ClassInfo; }

// Defines it in one source file; Base names the parent class.
#define KX_CLASS_DEF(Cls, Base) \
  const ::kv::cad::TkxClass Cls::ClassInfo{#Cls, &Base::ClassInfo, []() -> ::kv::cad::TkxObject* { return new Cls(); }};
#define KX_CLASS_DEF_ABSTRACT(Cls, Base) const ::kv::cad::TkxClass Cls::ClassInfo{#Cls, &Base::ClassInfo, nullptr};
#define KX_CLASS_DEF_NAMED(Cls, Base, TypeName)                                                                   \
  const ::kv::cad::TkxClass Cls::ClassInfo{#Cls, &Base::ClassInfo, []() -> ::kv::cad::TkxObject* { return new Cls(); }, \
                                          TypeName};

// The colour record of an entity: indexed (AutoCAD colour index) or RGB.
// Special indices: 0 BYBLOCK, 256 BYLAYER, 7 the foreground colour. The book
// name is rare, so it is kept out of line.

inline constexpr int32_t clByLayer = 256;
inline constexpr int32_t clByBlock = 0;
inline constexpr int32_t clForeground = 7;

TkxColorCAD DefaultColorCAD();
// The text form of ColorCADToStr; false when the text is not of that form
// (C untouched).
bool TryStrToColorCAD(std::string_view S, TkxColorCAD& C);
// Record to one 32-bit value (the reserved values clForegroundCAD ...);
// IntToColorCAD is the reverse.
int32_t ColorCADToInt(const TkxColorCAD& C);

// Raised when a coordinate of a point property is read that is not present.
class EkxNoSetValue : public std::runtime_error {
 public:
  EkxNoSetValue() : std::runtime_error("No set value") {}
};
// Raised by a text that is no integer (the run-time library's conversion error).
class EkxConvertError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class TkxObject : public TkxInterfacedObject {
 public:
  static const TkxClass ClassInfo;
  virtual const TkxClass& GetClass() const { return ClassInfo; }
  // The class-level type name of a class (see TypeNameOfClass).
  static std::string GetTypeNameOf(const TkxClass& Class);
  std::string GetTypeName() const { return GetTypeNameOf(GetClass()); }
  virtual std::string GetValueAsString() const { return GetTypeName(); }
  virtual bool SetValueAsString(std::string_view) { return false; }
  virtual bool IsPointValue() const { return false; }
  virtual bool IsEqual(const TkxObject& Other) const = 0;

  bool IsA(const TkxClass& Class) const { return GetClass().InheritsFrom(Class); }
  bool IsExactly(const TkxClass& Class) const { return &GetClass() == &Class; }
  const char* ClassName() const { return GetClass().Name; }
};

template <class T>
T* kx_cast(TkxObject* O) {
  return O && O->IsA(T::ClassInfo) ? static_cast<T*>(O) : nullptr;
}
template <class T>
const T* kx_cast(const TkxObject* O) {
  return O && O->IsA(T::ClassInfo) ? static_cast<const T*>(O) : nullptr;
}
// Makes an object of a class through its virtual constructor.
std::unique_ptr<TkxObject> CreateObject(const TkxClass& Class);

// A value object; it is listed in the object registry while it lives.
class TkxAtomObject : public TkxObject {
  KX_CLASS_DECL(TkxAtomObject)
  TkxAtomObject();
  TkxAtomObject(const TkxAtomObject&) = delete;
  TkxAtomObject& operator=(const TkxAtomObject&) = delete;
  ~TkxAtomObject() override;
  bool IsEqual(const TkxObject& Other) const override { return &Other == this; }
};

// The list a property list is handed out in. Items that the list owns are
// freed with it; an entity may also publish an object it keeps (its layer),
// which the list only refers to.
class TkxListAutoDeleted : public TkxObject {
  KX_CLASS_DECL(TkxListAutoDeleted)
  TkxListAutoDeleted();
  TkxListAutoDeleted(const TkxListAutoDeleted&) = delete;
  TkxListAutoDeleted& operator=(const TkxListAutoDeleted&) = delete;
  ~TkxListAutoDeleted() override;
  bool IsEqual(const TkxObject& Other) const override { return &Other == this; }

  void Add(std::unique_ptr<TkxObject> Item);
  void AddReference(TkxObject* Item);
  int32_t GetCount() const { return int32_t(Items.size()); }
  TkxObject* GetItem(int32_t I) const { return Items[I].Object; }
  bool OwnsItem(int32_t I) const { return Items[I].Owned; }
  // Takes item I out of the list; the caller owns it when the list did.
  std::unique_ptr<TkxObject> Extract(int32_t I);
  // Takes out, without freeing, every item of exactly that class.
  void RemoveByClass(const TkxClass& Class);

 private:
  struct Entry {
    TkxObject* Object;
    bool Owned;
  };
  std::vector<Entry> Items;
};

// An object with properties and children: the base of every entity and of
// the drawing database.
class TkxListObject : public TkxObject {
  KX_CLASS_DECL(TkxListObject)
  bool IsEqual(const TkxObject& Other) const override { return &Other == this; }
  // The first property of exactly that class, as a live object handed over
  // to the caller; null when none.
  virtual std::unique_ptr<TkxObject> FindPropertyByClass(const TkxClass& Class) const;
  // The first property whose type name matches, ignoring case; null when none.
  virtual std::unique_ptr<TkxObject> FindPropertyByName(std::string_view Name) const;
  virtual std::unique_ptr<TkxListAutoDeleted> CreatePropertyList() const;
  virtual std::unique_ptr<std::vector<TkxObject*>> CreateChildList() const { return nullptr; }
  // 0 none, 1 entities, 2 vertices, 3 attributes.
  virtual uint8_t GetChildKind() const { return 0; }
  virtual bool ApplyProperty(TkxObject& Prop) { return false; }
};

// Which components of a point value are present: bit 0 X, bit 1 Y, bit 2 Z.
class TkxValidateData : public TkxAtomObject {
  KX_CLASS_DECL(TkxValidateData)
  uint8_t Mask = 0;
};

class TkxFPoint : public TkxValidateData {
  KX_CLASS_DECL(TkxFPoint)
  TkxFPoint() = default;
  explicit TkxFPoint(const TFPoint& P) { SetPoint(P); }
  std::string GetValueAsString() const override;
  bool SetValueAsString(std::string_view S) override;
  bool IsPointValue() const override { return true; }
  bool IsEqual(const TkxObject& Other) const override;
  double GetX() const;
  double GetY() const;
  double GetZ() const;
  TFPoint GetPoint() const { return {GetX(), GetY(), GetZ()}; }
  void SetPoint(const TFPoint& P) {
    Mask = 7;
    Point = P;
  }
  // Source with every present coordinate replaced by this object's.
  void MergeInto(const TFPoint& Source, TFPoint& Result) const;
  TFPoint Point{0, 0, 0};
};

class TkxF2DPoint : public TkxValidateData {
  KX_CLASS_DECL(TkxF2DPoint)
  TkxF2DPoint() = default;
  explicit TkxF2DPoint(const TF2DPoint& P) { SetPoint(P); }
  std::string GetValueAsString() const override;
  bool SetValueAsString(std::string_view S) override;
  bool IsPointValue() const override { return true; }
  bool IsEqual(const TkxObject& Other) const override;
  TF2DPoint GetPoint() const;
  void SetPoint(const TF2DPoint& P) {
    Mask = 3;
    Point = P;
  }
  TF2DPoint Point{0, 0};
};

class TkxDouble : public TkxAtomObject {
  KX_CLASS_DECL(TkxDouble)
  TkxDouble() = default;
  explicit TkxDouble(double V) : Value(V) {}
  std::string GetValueAsString() const override;
  bool SetValueAsString(std::string_view S) override;
  bool IsEqual(const TkxObject& Other) const override;
  double Value = 0;
};

class TkxInteger : public TkxAtomObject {
  KX_CLASS_DECL(TkxInteger)
  TkxInteger() = default;
  explicit TkxInteger(int32_t V) : Value(V) {}
  std::string GetValueAsString() const override;
  // Throws EkxConvertError for a text that is no integer.
  bool SetValueAsString(std::string_view S) override;
  bool IsEqual(const TkxObject& Other) const override;
  int32_t Value = 0;
};

// An index into 0..MaxIndex; not kept in the object registry.
class TkxIndex : public TkxInteger {
  KX_CLASS_DECL(TkxIndex)
  TkxIndex();
  explicit TkxIndex(int32_t V) : TkxIndex() { Value = V; }
  bool SetValueAsString(std::string_view S) override;
  int32_t MaxIndex = 0;
};

class TkxBoolean : public TkxAtomObject {
  KX_CLASS_DECL(TkxBoolean)
  TkxBoolean() = default;
  explicit TkxBoolean(bool V) : Value(V) {}
  std::string GetValueAsString() const override { return Value ? "True" : "False"; }
  bool SetValueAsString(std::string_view S) override;
  bool IsEqual(const TkxObject& Other) const override;
  bool Value = false;
};

class TkxString : public TkxAtomObject {
  KX_CLASS_DECL(TkxString)
  TkxString() = default;
  explicit TkxString(std::string_view V) : Value(V) {}
  std::string GetValueAsString() const override { return Value; }
  bool SetValueAsString(std::string_view S) override {
    Value = S;
    return true;
  }
  bool IsEqual(const TkxObject& Other) const override;
  std::string Value;
};

class TkxCADColor : public TkxAtomObject {
  KX_CLASS_DECL(TkxCADColor)
  TkxCADColor() = default;
  explicit TkxCADColor(const TkxColorCAD& V) : Value(V) {}
  std::string GetValueAsString() const override { return ColorCADToStr(Value); }
  bool SetValueAsString(std::string_view S) override;
  bool IsEqual(const TkxObject& Other) const override;
  TkxColorCAD Value;
};

class TkxUInt64 : public TkxAtomObject {
  KX_CLASS_DECL(TkxUInt64)
  TkxUInt64() = default;
  explicit TkxUInt64(uint64_t V) : Value(V) {}
  TkxUInt64(uint32_t Low, uint32_t High) : Value(uint64_t(High) << 32 | Low) {}
  std::string GetValueAsString() const override;
  bool IsEqual(const TkxObject& Other) const override;
  uint64_t Value = 0;
};

class TkxEnumObject : public TkxAtomObject {
  KX_CLASS_DECL(TkxEnumObject)
  virtual int32_t GetCount() const = 0;
};

class TkxSizeMode : public TkxEnumObject {
  KX_CLASS_DECL(TkxSizeMode)
  TkxSizeMode() = default;
  explicit TkxSizeMode(uint8_t V) : Value(V) {}
  int32_t GetCount() const override { return 4; }
  std::string GetValueAsString() const override;
  bool SetValueAsString(std::string_view S) override;
  bool IsEqual(const TkxObject& Other) const override;
  uint8_t Value = 0;  // 0 Actual, 1 Maximum, 2 Custom, 3 Same
};

// A reference to a point list (not owned).
class TkxFPointList : public TkxListObject {
  KX_CLASS_DECL(TkxFPointList)
  TkxFPointList() = default;
  explicit TkxFPointList(TFPointList* P) : Points(P) {}
  TFPointList* GetPoints() const { return Points; }
  TFPointList* Points = nullptr;
};

// A reference to a list of numbers (not owned).
class TkxSingleValueList : public TkxListObject {
  KX_CLASS_DECL(TkxSingleValueList)
  TkxSingleValueList() = default;
  explicit TkxSingleValueList(TkxBaseList* V) : Values(V) {}
  TkxBaseList* GetValues() const { return Values; }
  TkxBaseList* Values = nullptr;
};

// A reference to a list of boundary objects (not owned).
class TkxBoundaryData : public TkxListObject {
  KX_CLASS_DECL(TkxBoundaryData)
  void SetBoundaries(std::vector<TkxObject*>* B) { Boundaries = B; }
  std::unique_ptr<std::vector<TkxObject*>> CreateChildList() const override;
  std::vector<TkxObject*>* Boundaries = nullptr;
};

// Named property classes: their class is their meaning.
#define KX_NAMED_PROPERTY(Cls, Base) \
  class Cls : public Base {          \
    KX_CLASS_DECL(Cls)               \
    using Base::Base;                \
  };
#define KX_NAMED_PROPERTIES(X)                                                                          \
  X(TkxBasePoint, TkxFPoint) X(TkxElevation, TkxFPoint) X(TkxExtrusion, TkxFPoint) X(TkxOffset, TkxFPoint) \
  X(TkxPoint1, TkxFPoint) X(TkxPoint2, TkxFPoint) X(TkxPoint3, TkxFPoint) X(TkxStartTangentVector, TkxFPoint) \
  X(TkxEndTangentVector, TkxFPoint) X(TkxRadPt, TkxFPoint) X(TkxScale, TkxFPoint) X(TkxStart, TkxFPoint)     \
  X(TkxCenterPoint, TkxF2DPoint) X(TkxMajorPoint, TkxF2DPoint) X(TkxEndPoint, TkxF2DPoint)                   \
  X(TkxStartPoint, TkxF2DPoint)                                                                              \
  X(TkxAngle, TkxDouble) X(TkxRadius, TkxDouble) X(TkxWidth, TkxDouble) X(TkxHeight, TkxDouble)              \
  X(TkxEndAngle, TkxDouble) X(TkxStartAngle, TkxDouble) X(TkxEndParam, TkxDouble) X(TkxStartParam, TkxDouble) \
  X(TkxSpecUnitInMM, TkxDouble) X(TkxSpecUnitInInch, TkxDouble) X(TkxLength, TkxDouble) X(TkxArea, TkxDouble) \
  X(TkxCircleLength, TkxDouble) X(TkxLineTypeScale, TkxDouble) X(TkxBulge, TkxDouble)                        \
  X(TkxStartWidth, TkxDouble) X(TkxEndWidth, TkxDouble) X(TkxRatio, TkxDouble) X(TkxRotation, TkxDouble)     \
  X(TkxObliquing, TkxDouble) X(TkxPatternScale, TkxDouble) X(TkxArrowSize, TkxDouble)                        \
  X(TkxDimScaleOverall, TkxDouble) X(TkxTurns, TkxDouble) X(TkxTurnHeight, TkxDouble)                        \
  X(TkxColSpacing, TkxDouble) X(TkxRowSpacing, TkxDouble)                                                    \
  X(TkxColumnCount, TkxInteger) X(TkxCount, TkxInteger) X(TkxDegree, TkxInteger) X(TkxFlags, TkxInteger)     \
  X(TkxJpegQuality, TkxInteger) X(TkxJustification, TkxInteger) X(TkxHorDPU, TkxInteger)                     \
  X(TkxImageIndex, TkxInteger) X(TkxPixelFormat, TkxInteger) X(TkxRowCount, TkxInteger)                      \
  X(TkxVertDPU, TkxInteger) X(TkxIntWidth, TkxInteger) X(TkxIntHeight, TkxInteger) X(TkxArrowType, TkxInteger) \
  X(TkxClockwise, TkxBoolean) X(TkxDPURatio, TkxBoolean) X(TkxUsable, TkxBoolean) X(TkxSolidFill, TkxBoolean) \
  X(TkxSaveRatio, TkxBoolean) X(TkxTrancparent, TkxBoolean)                                                  \
  X(TkxBlockName, TkxString) X(TkxLayerName, TkxString) X(TkxFileName, TkxString) X(TkxHatchName, TkxString) \
  X(TkxName, TkxString) X(TkxTextValue, TkxString) X(TkxTag, TkxString) X(TkxValue, TkxString)               \
  X(TkxHandle, TkxUInt64)                                                                                    \
  X(TkxFitPoints, TkxFPointList) X(TkxControlPoints, TkxFPointList)                                          \
  X(TkxKnots, TkxSingleValueList) X(TkxWeights, TkxSingleValueList)
KX_NAMED_PROPERTIES(KX_NAMED_PROPERTY)

// ---- registries ----

// The live value objects and auto-deleted lists, in order of creation.
int32_t GlobalObjectCount();
// Frees every object still listed, the last first (end of the program). Value
// objects are made with new, as every object of the model; one that lives on
// the stack must be gone before this runs.
void FreeGlobalObjects();
// The type-name table: type names in lower case with their classes.
void RegisterPropertyType(const TkxClass& Class);
// The class registered under that type name (any case); null when none.
const TkxClass* FindPropertyType(std::string_view TypeName);
// The option identifier of a class for the image export options; 0 when none.
uint8_t GetObjectInfoIdentifier(const TkxClass& Class);
void AddObjectInfo(const TkxClass& Class, uint8_t Identifier);

}  // namespace kv::cad
