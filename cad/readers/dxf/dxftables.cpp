#include "cad/readers/dxf/dxftables.h"

#include <algorithm>
#include <cstdio>

#include "cad/entities/base/codepages.h"
#include "cad/entities/base/kxstrings.h"
#include "cad/entities/kinds/kxdimstyles.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/readers/dxf/dxfshared.h"

namespace kv::cad {

const std::array<std::string_view, 56> DXFHeaderVariableNames{
    "$HANDSEED", "$DIMALT",    "$DIMALTF",   "$DIMAPOST",   "$DIMCLRD",  "$DIMCLRE",    "$DIMCLRT",  "$DIMEXE",
    "$DIMEXO",   "$DIMGAP",    "$DIMLFAC",   "$DIMPOST",    "$MEASUREMENT", "$UCSORG", "$UCSXDIR",  "$UCSYDIR",
    "$DWGCODEPAGE", "$PDMODE", "$TILEMODE",  "$LTSCALE",    "$DIMASZ",   "$DIMSCALE",   "$DIMSTYLE", "$PDSIZE",
    "$ACADVER",  "$CECOLOR",   "$CLAYER",    "$CELTYPE",    "$CELTSCALE", "$CELWEIGHT", "$DIMDEC",   "$DIMTAD",
    "$DIMTIH",   "$DIMTIX",    "$DIMTOH",    "$DIMBLK",     "$DIMBLK1",  "$DIMBLK2",    "$DIMLDRBLK", "$DIMTXT",
    "$TEXTSIZE", "$FILLETRAD", "$INSUNITS",  "$DIMTXSTY",   "$TEXTSTYLE", "$EXTMIN",    "$EXTMAX",   "$INSBASE",
    "$ATTMODE",  "$DIMSE1",    "$DIMSE2",    "$DIMSD1",     "$DIMSD2",   "$DIMLWD",     "$DIMLWE",   "$DIMSAH"};

namespace dxftables {

using dxfshared::upper;

using dxfshared::trim;

using dxfshared::hexHandle;

double weight(double V) { return V > 0 ? V / 100.0 : V; }

using dxfshared::make;

}  // namespace dxftables

using namespace dxftables;

int32_t DXFSectionKind(std::string_view Name) {
  static const std::array<std::string_view, 9> names{"TABLES", "BLOCKS",    "ENTITIES",     "LTYPE", "LAYER",
                                                     "STYLE",  "DIMSTYLE", "BLOCK_RECORD", "VPORT"};
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == Name) return int32_t(i);
  return -1;
}

void RegisterDXFTableReaders() {
  static const bool done = [] {
    RegisterDXFObject("SECTION", &TkxDXFSection::ClassInfo, &make<TdxfTable>);
    RegisterDXFObject("TABLE", &TkxDXFTable::ClassInfo, &make<TdxfTable>);
    RegisterDXFObject("LTYPE", &TkxDXFLineType::ClassInfo, &make<TdxfLType>);
    RegisterDXFObject("LAYER", &TkxDXFLayer::ClassInfo, &make<TdxfLayer>);
    RegisterDXFObject("STYLE", &TextStyleClass(), &make<TdxfStyle>);
    RegisterDXFObject("DIMSTYLE", &DimensionStyleClass(), &make<TdxfDimStyle>);
    RegisterDXFObject("VPORT", &TkxDXFVport::ClassInfo, &make<TdxfVport>);
    RegisterDXFObject("BLOCK_RECORD", &TkxDXFBlockRecord::ClassInfo, &make<TdxfBlockRecord>, true);
    return true;
  }();
  (void)done;
}

// ---------------------------------------------------------------- sections

bool TdxfTable::isAncestorEntity(const TkxDXFEntity* E) const {
  for (const TdxfObject* o = Parent; o; o = o->Parent)
    if (o->Entity == E) return true;
  return false;
}

void TdxfTable::readHeaderGroup(TdxfReader& R) {
  const int32_t c = R.Code;
  TVariable& v = Variable;
  if (c == 9) {
    applyVariable(R);
    v = TVariable{};
    v.Name = upper(trim(R.GetString()));
    return;
  }
  if (v.Name.empty()) {
    if (c == 5) Handle = R.GetHandle();
    return;
  }
  v.Seen = true;
  if (c >= 1 && c <= 9) {
    v.Texts[c] = R.GetString();
    if (c == 5) v.Handle = R.GetHandle();
  } else if (c >= 10 && c <= 39 && c % 10 == 0) {
    double f = R.GetFloat();
    if (c == 10) v.Point.X = f;
    else if (c == 20) v.Point.Y = f;
    else v.Point.Z = f;
    v.PointMask |= uint8_t(1 << (c / 10 - 1));
  } else if (c >= 40 && c <= 59) {
    v.Float = R.GetFloat();
  } else {
    v.Int = R.GetInteger();
  }
}

void TdxfTable::applyVariable(TdxfReader& R) {
  TVariable& v = Variable;
  if (v.Name.empty() || !v.Seen) return;
  TkxDXFConverter& C = R.GetConverter();
  TkxHeadVarStruct& h = C.GetHeadVarStruct();
  TkxDimStyle& d = h.DimStyle;
  const std::string& n = v.Name;
  auto point = [&](TFPoint& P) {
    if (v.PointMask & 1) P.X = v.Point.X;
    if (v.PointMask & 2) P.Y = v.Point.Y;
    if (v.PointMask & 4) P.Z = v.Point.Z;
  };
  auto color = [&]() { return TkxColorCAD(0, v.Int); };
  if (n == "$HANDSEED") C.SetHandSeed(v.Handle);
  else if (n == "$DIMALT") d.Spare1 = v.Int != 0 ? 1.0 : 0.0;
  else if (n == "$DIMALTF") d.Spare2 = v.Float;
  else if (n == "$DIMAPOST") d.SpareText1 = v.Texts[1];
  else if (n == "$DIMCLRD") d.DimLineColor = color();
  else if (n == "$DIMCLRE") d.ExtLineColor = color();
  else if (n == "$DIMCLRT") d.TextColor = color();
  else if (n == "$DIMEXE") d.ExtLineExtension = v.Float;
  else if (n == "$DIMEXO") d.ExtLineOffset = v.Float;
  else if (n == "$DIMGAP") d.TextGap = v.Float;
  else if (n == "$DIMLFAC") d.LinearScale = v.Float;
  else if (n == "$DIMPOST") d.SpareText2 = v.Texts[1];
  else if (n == "$MEASUREMENT") h.Measurement = v.Int != 0;
  else if (n == "$UCSORG") point(h.UCSOrigin);
  else if (n == "$UCSXDIR") point(h.UCSXDir);
  else if (n == "$UCSYDIR") point(h.UCSYDir);
  else if (n == "$DWGCODEPAGE") {
    std::string cp = trim(v.Texts[3]);
    if (!cp.empty()) {
      C.SetCodePage(CodePageFromName(cp));
      R.CodePage = C.GetCodePage();
    }
  } else if (n == "$PDMODE") h.PointDisplayMode = v.Int;
  else if (n == "$TILEMODE") h.TileMode = v.Int;
  else if (n == "$LTSCALE") h.LTScale = v.Float == 0 ? 1.0 : v.Float;
  else if (n == "$DIMASZ") d.ArrowSize = v.Float;
  else if (n == "$DIMSCALE") d.Scale = v.Float;
  else if (n == "$DIMSTYLE") h.DimStyleName = trim(v.Texts[2]);
  else if (n == "$PDSIZE") h.PointSize = v.Float;
  else if (n == "$ACADVER") {
    const std::string version = trim(v.Texts[1]);
    // Releases after 2013 (AC1032 of 2018 and later) are read as the newest
    // one known: their texts are UTF-8 as well.
    if (C.CheckVersion(version, h.Version) == 3 && version.size() == 6 && version.compare(0, 4, "AC10") == 0 &&
        version[4] >= '0' && version[4] <= '9' && version[5] >= '0' && version[5] <= '9' &&
        (version[4] - '0') * 10 + (version[5] - '0') > 27)
      h.Version = 10;
    // R2007 (AC1021) and later write UTF-8.
    R.Utf8Texts = h.Version >= 8;
  } else if (n == "$CECOLOR") h.EntityColor = color();
  else if (n == "$CLAYER") h.LayerName = v.Texts[8];
  else if (n == "$CELTYPE") h.LineTypeName = v.Texts[6];
  else if (n == "$CELTSCALE") h.LineTypeScale = v.Float;
  else if (n == "$CELWEIGHT") h.LineWeight = weight(v.Int);
  else if (n == "$DIMDEC") d.DecimalPlaces = v.Int;
  else if (n == "$DIMTAD") d.TextAbove = v.Int;
  else if (n == "$DIMTIH") d.TextInsideHorizontal = v.Int == 1;
  else if (n == "$DIMTIX") d.TextInside = v.Int;
  else if (n == "$DIMTOH") d.TextOutsideHorizontal = v.Int == 1;
  else if (n == "$DIMBLK") d.ArrowTypes[0] = uint8_t(GetDimArrowType(trim(v.Texts[1]), 1));
  else if (n == "$DIMBLK1") d.ArrowTypes[1] = uint8_t(GetDimArrowType(trim(v.Texts[1]), 1));
  else if (n == "$DIMBLK2") d.ArrowTypes[2] = uint8_t(GetDimArrowType(trim(v.Texts[1]), 1));
  else if (n == "$DIMLDRBLK") d.ArrowTypes[3] = uint8_t(GetDimArrowType(trim(v.Texts[1]), 1));
  else if (n == "$DIMTXT") d.TextHeight = v.Float;
  else if (n == "$TEXTSIZE") h.TextSize = v.Float;
  else if (n == "$FILLETRAD") h.FilletRadius = v.Float;
  else if (n == "$INSUNITS") h.InsUnits = v.Int;
  else if (n == "$DIMTXSTY") h.DimTextStyleName = v.Texts[7];
  else if (n == "$TEXTSTYLE") h.TextStyleName = v.Texts[7];
  else if (n == "$EXTMIN") point(h.ExtMin);
  else if (n == "$EXTMAX") point(h.ExtMax);
  else if (n == "$INSBASE") point(h.InsBase);
  else if (n == "$ATTMODE") h.AttMode = IntToEnum3(v.Int);
  else if (n == "$DIMSE1") d.SuppressExtLine1 = v.Int == 1;
  else if (n == "$DIMSE2") d.SuppressExtLine2 = v.Int == 1;
  else if (n == "$DIMSD1") d.SuppressDimLine1 = v.Int == 1;
  else if (n == "$DIMSD2") d.SuppressDimLine2 = v.Int == 1;
  else if (n == "$DIMLWD") d.DimLineWeight = weight(v.Int);
  else if (n == "$DIMLWE") d.ExtLineWeight = weight(v.Int);
  else if (n == "$DIMSAH") d.SeparateArrows = v.Int == 1;
  v.Seen = false;
}

void TdxfTable::ReadProperty(TdxfReader& R) {
  if (Header) {
    readHeaderGroup(R);
    return;
  }
  TdxfEntity::ReadProperty(R);
  if (R.Code == 2 && !NameSet) {
    NameSet = true;
    Name = upper(trim(Texts[1]));
    Header = Name == "HEADER";
    if (Name == "BLOCK_RECORD" && Entity) {
      TkxDXFConverter& C = R.GetConverter();
      if (TkxDXFEntity* old = C.GetSection(skBlockRecord); old && !isAncestorEntity(old)) {
        C.SetSection(skBlockRecord, nullptr);
        if (C.Tables) C.Tables->RemoveEntity(old);
        if (C.Sections) C.Sections->RemoveEntity(old);
        delete old;
      }
      if (OwnsEntity) R.FreeEntity(Entity);
      auto* records = new TkxDXFBlockRecords;
      Entity = records;
      OwnsEntity = true;
      C.Loads(records);
    }
  }
}

void TdxfTable::Apply(TdxfReader& R) {
  TkxDXFConverter& C = R.GetConverter();
  if (Header) {
    applyVariable(R);
    TdxfObject::Apply(R);
  } else {
    Texts[7].clear();
    TdxfEntity::Apply(R);
  }
  ReadsChildren = true;
  if (Entity) Entity->SetName(Name);
  int32_t kind = DXFSectionKind(Name);
  // Only sections stand for TABLES and BLOCKS; a section that is already
  // one of this object's owners cannot become its own child.
  if ((kind == skTables || kind == skBlocks) && !(Entity && Entity->IsA(TkxDXFSection::ClassInfo))) kind = -1;
  if (kind == skBlocks) R.ResolveLineTypes();
  // Line types read after the blocks or entities (a file with its tables
  // last) are prepared again at the end of the read.
  if (kind == skLType) R.LineTypesResolved = false;
  if (kind == skEntities) {
    if (!R.LineTypesResolved) R.ResolveLineTypes();
    Target = &C;
    const bool owned = OwnsEntity;
    if (TkxDXFEntity* e = DetachEntity(); e && owned) R.FreeEntity(e);
    return;
  }
  if (kind < 0 || !Entity) return;
  // Only a table of the right class can stand for the database's table.
  if (kind == skBlockRecord ? !Entity->IsA(TkxDXFBlockRecords::ClassInfo) : !Entity->IsA(TkxDXFTable::ClassInfo))
    return;
  // The database's sections and tables live in their own homes (SECTIONS,
  // TABLES), never inside a container of the file that may be dropped.
  TkxDXFEntity* existing = C.GetSection(kind);
  TkxDXFEntity* home = kind == skTables || kind == skBlocks ? static_cast<TkxDXFEntity*>(C.Sections)
                                                           : static_cast<TkxDXFEntity*>(C.Tables);
  if (!home || home == Entity || (existing && (isAncestorEntity(existing) || existing == home))) return;
  if (existing && existing != Entity) {
    if (home->IndexOfEntity(existing) < 0 && home->AddEntity(existing) < 0) return;
    existing->AssignEntity(Entity);
    existing->SetConverter(&C);
    if (OwnsEntity) R.FreeEntity(Entity);
    Entity = existing;
    OwnsEntity = false;
    FoundExisting = true;
  } else if (!existing) {
    // A damaged file may have put the table there already; twice would free
    // it twice. A table found beside this one (a second table of the name)
    // belongs to its container: it moves home, it is not held twice.
    if (home->IndexOfEntity(Entity) < 0) {
      TkxDXFEntity* holder = FoundExisting && Parent ? Parent->Entity : nullptr;
      const bool moved = holder && holder != home && holder->RemoveEntity(Entity);
      if (home->AddEntity(Entity) < 0) {
        if (moved) holder->AddEntity(Entity);
        return;
      }
    }
    C.SetSection(kind, Entity);
    OwnsEntity = false;
    FoundExisting = true;
  }
}

// The model space and the handle index of a large file take memory once for
// as many entities as the rest of the file could hold, of the size of a
// short LINE with a handle: they grow without moving what they hold (the
// memory stays address space where the file holds fewer or larger
// entities). A small file's lists stay small: memory is touched in huge
// pages, and a list of a few hundred kilobytes would start one of its own.
void TdxfTable::reserveModelSpace(TdxfReader& R, TkxDXFLayout& Model) {
  Reserved = true;
  TkxDXFConverter& C = R.GetConverter();
  const int64_t rest = C.GetProgressTotal() - int64_t(R.Position());
  constexpr int64_t SmallestEntity = 64;
  if (rest < SmallestEntity * 131072) return;
  C.ReserveEntities(Model.GetBlock(), std::size_t(rest / SmallestEntity));
}

bool TdxfTable::AddChild(TdxfReader& R, TdxfObject& Child) {
  if (Child.FoundExisting) return true;
  if (!Child.Entity || R.IsDatabaseContainer(Child.Entity)) return false;
  if (Target) {
    // A block record's block lives in the BLOCKS section, never in a layout.
    if (kx_cast<TkxDXFBlockRecord>(Child.Entity)) return false;
    TkxDXFLayout* l = Target->GetLayout(Child.PaperSpace ? 1 : 0);
    if (!l) l = Target->GetLayout(0);
    if (!l) return false;
    const bool added = l->AddEntity(Child.Entity) >= 0;
    if (added && !Reserved && !Child.PaperSpace) reserveModelSpace(R, *l);
    return added;
  }
  if (!Entity) return false;
  // The TABLES section holds tables only: the drawing finds its tables there
  // by name, and an entry named like a table would be taken for one.
  if (Name == "TABLES" && !Child.Entity->IsA(TkxDXFTable::ClassInfo)) return false;
  // A symbol table holds entries of its own kind only: the drawing looks
  // them up by name and takes them for what the table holds.
  switch (const int32_t kind = DXFSectionKind(Name)) {
    case skLType: case skLayer: case skStyle: case skDimStyle: case skBlockRecord: case skVPort:
      if (const TkxClass* cls = TableEntryClass(kind); cls && !Child.Entity->IsA(*cls)) return false;
      break;
    default: break;
  }
  if (auto* layer = kx_cast<TkxDXFLayer>(Child.Entity))
    if (Entity->FindEntityByName(layer->GetName()) != nullptr) return false;
  return TdxfObject::AddChild(R, Child);
}

// ---------------------------------------------------------------- entries

void TdxfPenTableItem::Apply(TdxfReader& R) {
  TdxfEntity::Apply(R);
  if (!Entity) return;
  Entity->SetName(TrimmedName());
  if (auto* item = kx_cast<TkxDXFPenTableItem>(Entity)) item->SetTableFlags(uint8_t(Int(70)));
}

void TdxfLayer::ReadProperty(TdxfReader& R) {
  if (R.Code == 290) Plot = R.GetInteger() != 0;
  else TdxfEntity::ReadProperty(R);
}

void TdxfLayer::Apply(TdxfReader& R) {
  TdxfPenTableItem::Apply(R);
  if (auto* l = kx_cast<TkxDXFLayer>(Entity)) {
    l->Plottable = Plot;
    l->SetIsVisible(Int(62) >= 0);
  }
}

void TdxfLType::ReadProperty(TdxfReader& R) {
  TdxfEntity::ReadProperty(R);
  const int32_t c = R.Code;
  const bool element =
      c == 49 || c == 74 || c == 75 || c == 340 || c == 46 || c == 50 || c == 44 || c == 45 || c == 9;
  if (!element || !Entity) return;
  TkxLines* lines = Entity->GetLines();
  if (!lines) return;
  if (c == 49 || !Element) {
    Element = new TkxLTypeElement;
    lines->AddElement(Element);
  }
  switch (c) {
    case 49: Element->Length = R.GetFloat(); break;
    case 74: Element->Flags = uint8_t(R.GetInteger()); break;
    case 75: Element->ShapeNumber = uint16_t(R.GetInteger()); break;
    case 340: Element->StyleHandle = R.GetHandle(); break;
    case 46: Element->Scale = R.GetFloat(); break;
    case 50: Element->Rotation = R.GetFloat(); break;
    case 44: Element->OffsetX = R.GetFloat(); break;
    case 45: Element->OffsetY = R.GetFloat(); break;
    case 9: Element->Text = R.GetString(); break;
    default: break;
  }
}

TdxfStyle::TdxfStyle() {
  Texts[1] = "STANDARD";
  Floats[41 - 40] = 1.0;
  Floats[42 - 40] = 2.5;
}

TkxDXFEntity* TdxfStyle::FindExisting(TdxfReader& R) {
  if (!(Int(70) & 1)) return TdxfObject::FindExisting(R);
  // A shape-file entry: the entry of the same font file.
  TkxDXFStyle* s = R.ShapeFileStyle(upper(trim(Texts[2])));
  return s == AsTextStyle(Entity) ? nullptr : s;
}

void TdxfStyle::ReadProperty(TdxfReader& R) {
  TkxDXFStyle* s = AsTextStyle(Entity);
  if (R.Code == 1000) {
    if (s) s->TrueTypeName = trim(R.GetString());
  } else if (R.Code == 1071) {
    const int32_t v = R.GetInteger();
    if (s && (v & (1 << 24))) s->FontStyle = kxFontItalic;
    if (s && (v & (1 << 25))) s->FontStyle |= kxFontBold;
  } else {
    TdxfEntity::ReadProperty(R);
  }
}

void TdxfStyle::Apply(TdxfReader& R) {
  TdxfPenTableItem::Apply(R);
  TkxDXFStyle* s = AsTextStyle(Entity);
  if (!s) return;
  s->FixedHeight = float(Float(40));
  s->WidthFactor = float(Float(41));
  s->LastHeight = float(Float(42));
  s->ObliqueAngle = float(Float(50));
  s->GenerationFlags = uint8_t(Int(71));
  std::string font = trim(Texts[2]);
  s->SetPrimaryFont(font.empty() ? "simplex.shx" : font);
  s->BigFont = trim(Texts[3]);
  R.NoteEntryHandle(Handle, Entity);
  if (s->IsShapeFileEntry()) R.NoteShapeFileStyle(upper(s->PrimaryFont), s);
}

void TdxfDimStyle::ReadProperty(TdxfReader& R) {
  TdxfEntity::ReadProperty(R);
  auto* d = kx_cast<TkxDXFDimensionStyle>(Entity);
  if (!d) return;
  TkxDXFConverter& C = R.GetConverter();
  const int32_t c = R.Code;
  auto flag = [&]() { return R.GetInteger() == 1; };
  auto color = [&]() { return TkxColorCAD(0, R.GetInteger()); };
  switch (c) {
    case 2:
      if (upper(trim(Texts[1])) == upper(C.GetHeadVarStruct().DimStyleName)) {
        d->InitFromHeadVars(&C.GetHeadVarStruct());
        d->SetTextStyle(C.StyleByName(C.GetHeadVarStruct().DimTextStyleName));
      }
      break;
    case 40: d->SetScale(R.GetFloat()); break;
    case 41: d->SetArrowSize(R.GetFloat()); break;
    case 42: d->SetExtLineOffset(R.GetFloat()); break;
    case 44: d->SetExtLineExtension(R.GetFloat()); break;
    case 73: d->SetTextInsideHorizontal(flag()); break;
    case 74: d->SetTextOutsideHorizontal(flag()); break;
    case 75: d->SetSuppressExtLine1(flag()); break;
    case 76: d->SetSuppressExtLine2(flag()); break;
    case 77: d->SetTextAbove(uint8_t(R.GetInteger())); break;
    case 140: d->SetTextHeight(R.GetFloat()); break;
    case 141: d->SetCenterMarkSize(R.GetFloat()); break;
    case 144: d->SetLinearScale(R.GetFloat()); break;
    case 147: d->SetTextGap(R.GetFloat()); break;
    case 173: d->SetSeparateArrows(flag()); break;
    case 174: d->SetTextInside(R.GetInteger()); break;
    case 176: d->SetDimLineColor(color()); break;
    case 177: d->SetExtLineColor(color()); break;
    case 178: d->SetTextColor(color()); break;
    case 271: d->SetDecimalPlaces(R.GetInteger()); break;
    case 281: d->SetSuppressDimLine1(flag()); break;
    case 282: d->SetSuppressDimLine2(flag()); break;
    case 340: d->SetTextStyle(R.StyleByHandle(R.GetHandle())); break;
    case 342: ArrowHandles[0] = R.GetHandle(), HasArrows = true; break;
    case 341: ArrowHandles[1] = R.GetHandle(), HasArrows = true; break;
    case 343: ArrowHandles[2] = R.GetHandle(), HasArrows = true; break;
    case 344: ArrowHandles[3] = R.GetHandle(), HasArrows = true; break;
    case 371: d->SetDimLineWeight(weight(R.GetInteger())); break;
    case 372: d->SetExtLineWeight(weight(R.GetInteger())); break;
    default: break;
  }
}

void TdxfDimStyle::Apply(TdxfReader& R) {
  TdxfPenTableItem::Apply(R);
  auto* d = kx_cast<TkxDXFDimensionStyle>(Entity);
  if (!d) return;
  for (int32_t slot = 1; slot <= 4; ++slot) d->SetArrowType(slot, 1);
  if (HasArrows) {
    TdxfPendingArrows* a = R.AddPendingArrows(Entity);
    std::copy(std::begin(ArrowHandles), std::end(ArrowHandles), a->Handles);
  }
}

void TdxfVport::ReadProperty(TdxfReader& R) {
  switch (R.Code) {
    case 110: UCSOrigin.X = R.GetFloat(); break;
    case 120: UCSOrigin.Y = R.GetFloat(); break;
    case 130: UCSOrigin.Z = R.GetFloat(); break;
    case 111: UCSXAxis.X = R.GetFloat(); break;
    case 121: UCSXAxis.Y = R.GetFloat(); break;
    case 131: UCSXAxis.Z = R.GetFloat(); break;
    case 112: UCSYAxis.X = R.GetFloat(); break;
    case 122: UCSYAxis.Y = R.GetFloat(); break;
    case 132: UCSYAxis.Z = R.GetFloat(); break;
    case 65: UCSVP = R.GetInteger(); break;
    default: TdxfEntity::ReadProperty(R);
  }
}

void TdxfVport::Apply(TdxfReader& R) {
  TdxfEntity::Apply(R);
  auto* v = kx_cast<TkxDXFVport>(Entity);
  if (!v) return;
  v->CircleZoom = Int(72);
  v->UCSOrigin = UCSOrigin;
  v->UCSXAxis = UCSXAxis;
  v->UCSYAxis = UCSYAxis;
  v->UCSPerViewport = UCSVP == 1 ? 1 : 0;
  v->AspectRatio = Float(41);
  v->ViewCenter = Points[2];
  v->SetViewDirection(Points[6]);
  v->ViewTarget = Points[7];
  v->SetViewHeight(Float(40));
  v->SetTwistAngle(Float(51));
  v->SetName(TrimmedName());
  if (R.ActiveViewportPending && upper(TrimmedName()) == "*ACTIVE") {
    R.GetConverter().SetActiveVPort(v);
    R.ActiveViewport = v;
    R.ActiveViewportPending = false;
  }
}

void TdxfBlockRecord::Apply(TdxfReader& R) {
  TdxfEntity::Apply(R);
  auto* record = kx_cast<TkxDXFBlockRecord>(Entity);
  if (!record) return;
  std::string name = TrimmedName();
  if (name.empty()) name = "*U$" + hexHandle(Handle);
  TkxDXFConverter& C = R.GetConverter();
  if (C.BlockRecords)
    if (TkxDXFEntity* other = C.BlockRecords->FindEntityByName(name); other && other != record)
      name += "$" + hexHandle(Handle);
  record->SetName(name);
  R.NoteEntryHandle(Handle, record);
}

}  // namespace kv::cad
