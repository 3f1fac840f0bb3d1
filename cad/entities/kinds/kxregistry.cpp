#include "cad/entities/kinds/kxregistry.h"

#include <map>
#include <memory>
#include <string>

#include "cad/entities/base/kxstrings.h"

namespace kv::cad {

namespace {
using TKindMap = std::map<int32_t, const TkxClass*>;
std::unique_ptr<std::map<std::string, TKindMap>>& registry() {
  static std::unique_ptr<std::map<std::string, TKindMap>> r;
  return r;
}
}  // namespace

void RegisterEntityClass(std::string_view Name, int32_t Kind, const TkxClass& Class) {
  auto& r = registry();
  if (!r) r = std::make_unique<std::map<std::string, TKindMap>>();
  (*r)[UpperCase(Name)].emplace(Kind, &Class);
}

TkxDXFEntity* CreateRegisteredEntity(std::string_view Name, int32_t Kind, TkxDXFConverter* Converter,
                                     const TkxCADExtendedData& Data) {
  auto& r = registry();
  if (!r) return nullptr;
  auto n = r->find(UpperCase(Name));
  if (n == r->end()) return nullptr;
  auto k = n->second.find(Kind);
  if (k == n->second.end() || !k->second->Create) return nullptr;
  TkxObject* o = k->second->Create();
  auto* e = dynamic_cast<TkxDXFEntity*>(o);
  if (!e) {
    delete o;
    return nullptr;
  }
  e->SetConverter(Converter);
  e->SetExtendedData(Data);
  return e;
}

void ReleaseEntityClassRegistry() { registry().reset(); }

}  // namespace kv::cad
