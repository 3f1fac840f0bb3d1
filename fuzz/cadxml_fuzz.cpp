// XML text from arbitrary bytes: the lenient reader ends every parse, the
// tree it leaves is consistent and within its depth bound, and it can be
// written out.
#include <cstdint>
#include <string>

#include "cad/entities/base/kxxmlparser.h"
#include "fuzz/fuzzpruefung.h"

using kv::fuzz::pruefe;

namespace {

void checkTree(const kv::cad::KxNodeSample* node, int depth) {
  pruefe(depth <= kv::cad::kXmlMaxDepth + 1);
  for (int i = 0; i < node->GetAttributeCount(); ++i) pruefe(node->GetAttribute(i)->Parent == node);
  for (int i = 0; i < node->GetChildCount(); ++i) {
    pruefe(node->GetChild(i)->Parent == node);
    checkTree(node->GetChild(i), depth + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::cad;
  KxParser parser;
  parser.RegisterNodeClass("rect", [] { return std::make_unique<KxNodeHTML>(); });
  const bool ok = parser.LoadFromStream(kv::fuzz::alstext(data, size));
  pruefe(ok || !parser.LastError().empty());
  std::string written;
  for (int i = 0; i < parser.Nodes().Count(); ++i) {
    const KxNodeSample* n = parser.Nodes().GetNode(i);
    pruefe(n->Parent == nullptr);
    checkTree(n, 0);
    n->SaveToStream(written);
  }
  FindNodeById("a", &parser.Nodes());
  return 0;
}
