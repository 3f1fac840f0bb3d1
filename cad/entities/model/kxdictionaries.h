#pragma once
// The non-graphical objects of a drawing kept by the model: named
// dictionaries and their entries, dictionary variables, and fields (code and
// cached value of a text field, the text source of table cells).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cad/entities/model/kxextdata.h"
#include "cad/entities/model/kxpens.h"
#include "cad/entities/model/kxtables.h"

namespace kv::cad {

// A named object that knows the object it belongs to (not owned).
class TkxDXFOwneredItem : public TkxDXFPenTableItem {
  KX_CLASS_DECL(TkxDXFOwneredItem)
  TkxDXFOwneredItem() = default;
  ~TkxDXFOwneredItem() override;
  virtual TkxDXFEntity* GetOwner() const { return Owner; }
  virtual void SetOwner(TkxDXFEntity* O) { Owner = O; }
  void AssignEntity(const TkxDXFEntity* Source) override;

  uint32_t Tag = 0;

 private:
  TkxDXFEntity* Owner = nullptr;
};

// An entry of a dictionary: the entry's name, and as handle the handle of
// the object it names.
class TkxDXFDictionaryItem : public TkxDXFOwneredItem {
  KX_CLASS_DECL(TkxDXFDictionaryItem)
};

class TkxDXFDictionary : public TkxDXFGroup {
  KX_CLASS_DECL(TkxDXFDictionary)
  std::string GetName() const override { return GetEntName(); }
  // Taken out of its parent and added to it again under the new name, so
  // that a parent kept in name order stays ordered; a dictionary with a
  // parent is listed there once named.
  void SetName(std::string_view N) override;
  std::string GetEntName() const override;
  void AssignEntity(const TkxDXFEntity* Source) override;

  // The group the dictionary is listed in (not owned).
  TkxDXFEntity* Parent = nullptr;

 private:
  std::string Name;
};

class TkxDXFField;

// The dictionary "FIELDLIST" that holds every field of a drawing.
class TkxDXFFieldList : public TkxDXFDictionary {
  KX_CLASS_DECL(TkxDXFFieldList)
  // The field's subtree goes too, and it is taken out of every field's
  // children.
  TkxDXFEntity* ExtractEntity(int32_t Index) override;

 private:
  // Fields whose subtree is being taken out (guards against cyclic children).
  std::vector<const TkxDXFEntity*> Extracting;
};

class TkxDXFField : public TkxDXFOwneredItem {
  KX_CLASS_DECL(TkxDXFField)
  // Builds the field code from evaluator, value text, format flag and format.
  void BuildFieldCode();
  // Builds the code when it is empty, else derives the value text from it.
  void Loaded(TkxDXFConverter* AConverter) override;
  std::string GetEntName() const override;
  void AssignEntity(const TkxDXFEntity* Source) override;

  // The cached evaluated value as typed items.
  TkxCADExtendedData ValueData;
  // Child fields (owned by the field list).
  std::vector<TkxDXFField*> ChildFields;
  TkxCADExtendedData FieldData;
  TkxDXFEntity* ObjectLink = nullptr;
  std::string Evaluator;
  std::string ValueText;
  std::string FieldCode;
  bool FormatFlag = false;
  // The objects named by the field's object handles (not owned).
  std::vector<TkxDXFEntity*> ReferencedObjects;
  std::string Format;

 private:
  // Copies of child fields that no field list took over.
  std::vector<std::unique_ptr<TkxDXFField>> OwnCopies;
};

class TkxDXFDictionaryVar : public TkxDXFObjectEntity {
  KX_CLASS_DECL(TkxDXFDictionaryVar)
  std::string GetName() const override { return "DICTIONARYVAR"; }
  std::string GetEntName() const override { return GetName(); }
  void AssignEntity(const TkxDXFEntity* Source) override;

  std::string Value;
};

}  // namespace kv::cad
