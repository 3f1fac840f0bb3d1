// gzip streams from arbitrary bytes: unpacking ends with a result, never
// passes its output limit, and succeeds only with some output.
#include <cstdint>
#include <string>
#include <vector>

#include "cad/entities/base/kxzip.h"
#include "fuzz/fuzzpruefung.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> in(data, size);
  const size_t limit = 1 << 20;
  std::vector<uint8_t> out;
  std::string name, error;
  const bool ok = kv::cad::GZipDecompressStream(in, out, name, limit, &error);
  pruefe(out.size() <= limit);
  pruefe(ok ? (!out.empty() && error.empty() && kv::cad::IsGZipStream(in)) : (out.empty() && !error.empty()));

  // The raw reader on its own, started anywhere in the data.
  kv::cad::KxInflateContext* c = kv::cad::OpenInflate(in, size ? data[0] % size : 0);
  uint8_t block[4096];
  size_t total = 0;
  for (int r; (r = kv::cad::ReadInflate(c, block, sizeof block, true)) > 0;) {
    total += size_t(r);
    if (total > limit) break;
  }
  kv::cad::CloseInflate(c);
  pruefe(c == nullptr);
  return 0;
}
