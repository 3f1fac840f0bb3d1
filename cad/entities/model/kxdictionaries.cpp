#include "cad/entities/model/kxdictionaries.h"

#include <algorithm>

#include "cad/entities/base/kxstrings.h"

namespace kv::cad {

KX_CLASS_DEF(TkxDXFOwneredItem, TkxDXFPenTableItem)
KX_CLASS_DEF(TkxDXFDictionaryItem, TkxDXFOwneredItem)
KX_CLASS_DEF(TkxDXFDictionary, TkxDXFGroup)
KX_CLASS_DEF(TkxDXFFieldList, TkxDXFDictionary)
KX_CLASS_DEF(TkxDXFField, TkxDXFOwneredItem)
KX_CLASS_DEF(TkxDXFDictionaryVar, TkxDXFObjectEntity)

TkxDXFOwneredItem::~TkxDXFOwneredItem() {
  Tag = 0;
  Owner = nullptr;
}

void TkxDXFOwneredItem::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFPenTableItem::AssignEntity(Source);
  if (auto* s = kx_cast<TkxDXFOwneredItem>(Source)) {
    SetOwner(s->GetOwner());
    Tag = s->Tag;
  }
}

// ---- dictionaries ----

void TkxDXFDictionary::SetName(std::string_view N) {
  TkxDXFEntity* parent = Parent;
  if (parent) parent->RemoveEntity(this);
  Name = N;
  if (parent) parent->AddEntity(this);
}

std::string TkxDXFDictionary::GetEntName() const { return Name.empty() ? TkxDXFGroup::GetEntName() : Name; }

void TkxDXFDictionary::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFGroup::AssignEntity(Source);
  if (auto* s = kx_cast<TkxDXFDictionary>(Source)) SetName(s->Name);
}

TkxDXFEntity* TkxDXFFieldList::ExtractEntity(int32_t Index) {
  auto* field = kx_cast<TkxDXFField>(GetEntity(Index));
  if (!field) return TkxDXFDictionary::ExtractEntity(Index);
  bool busy = std::find(Extracting.begin(), Extracting.end(), field) != Extracting.end();
  if (!busy) {
    Extracting.push_back(field);
    for (std::size_t i = field->ChildFields.size(); i-- > 0;)
      if (i < field->ChildFields.size()) RemoveEntity(field->ChildFields[i]);
    Extracting.pop_back();
  }
  for (TkxDXFEntity* e : Entities)
    if (auto* f = kx_cast<TkxDXFField>(e))
      f->ChildFields.erase(std::remove(f->ChildFields.begin(), f->ChildFields.end(), field), f->ChildFields.end());
  // With cyclic children the field may have gone out with its subtree.
  int32_t at = IndexOfEntity(field);
  return at < 0 ? field : TkxDXFDictionary::ExtractEntity(at);
}

// ---- fields ----

namespace {

std::string trimRight(std::string S) {
  while (!S.empty() && static_cast<unsigned char>(S.back()) <= ' ') S.pop_back();
  return S;
}

std::string trimLeft(const std::string& S) {
  std::size_t i = 0;
  while (i < S.size() && static_cast<unsigned char>(S[i]) <= ' ') ++i;
  return S.substr(i);
}

}  // namespace

void TkxDXFField::BuildFieldCode() {
  std::string code;
  if (Evaluator.rfind("Ac", 0) == 0) code = "\\" + Evaluator;
  if (!code.empty()) code += ' ';
  if (Evaluator != "AcExpr")
    code += ValueText;
  else
    code += "(" + ValueText + ")";
  if (FormatFlag) code += " \\f";
  if (!Format.empty()) code += " \"" + Format + "\"";
  FieldCode = code;
}

void TkxDXFField::Loaded(TkxDXFConverter* AConverter) {
  TkxDXFOwneredItem::Loaded(AConverter);
  if (FieldCode.empty()) {
    BuildFieldCode();
    return;
  }
  std::string value = trimLeft(trimRight(FieldCode));
  if (!Format.empty()) {
    std::size_t p = value.find("\"" + Format + "\"");
    if (p != std::string::npos) value = trimRight(value.substr(0, p));
  }
  std::size_t f = value.rfind("\\f");
  if (f != std::string::npos && f + 2 == value.size()) {
    value = trimRight(value.substr(0, f));
    FormatFlag = true;
  }
  if (!Evaluator.empty()) {
    std::size_t p = FieldCode.find(Evaluator);
    if (p != std::string::npos) value = trimLeft(value.substr(std::min(value.size(), p + Evaluator.size())));
  }
  if (value.size() > 1 && value.front() == '(' && value.back() == ')')
    value = trimLeft(trimRight(value.substr(1, value.size() - 2)));
  ValueText = value;
}

std::string TkxDXFField::GetEntName() const { return TkxDXFOwneredItem::GetEntName() + " " + FieldCode; }

void TkxDXFField::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFOwneredItem::AssignEntity(Source);
  auto* s = kx_cast<TkxDXFField>(Source);
  if (!s || s == this) return;
  ValueData.Assign(s->ValueData);
  FieldData.Assign(s->FieldData);
  ChildFields.clear();
  OwnCopies.clear();
  for (TkxDXFField* child : s->ChildFields) {
    if (!child) continue;
    auto copy = std::make_unique<TkxDXFField>();
    copy->AssignEntity(child);
    TkxDXFField* raw = copy.get();
    TkxDXFEntity* owner = s->GetOwner();
    if (owner && owner->AddEntity(raw) >= 0)
      copy.release();  // the owner's list holds it now
    else
      OwnCopies.push_back(std::move(copy));
    ChildFields.push_back(raw);
  }
  Evaluator = s->Evaluator;
  ValueText = s->ValueText;
  FieldCode = s->FieldCode;
  FormatFlag = s->FormatFlag;
  ReferencedObjects = s->ReferencedObjects;
  Format = s->Format;
}

void TkxDXFDictionaryVar::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFObjectEntity::AssignEntity(Source);
  if (auto* s = kx_cast<TkxDXFDictionaryVar>(Source)) Value = s->Value;
}

}  // namespace kv::cad
