// ZIP archives from arbitrary bytes: a damaged directory raises the
// library's own error, and every member unpacks within the output limit or
// fails cleanly.
#include <cstdint>
#include <vector>

#include "cad/entities/base/kxzip.h"
#include "fuzz/fuzzpruefung.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kv::cad::KxUnzipFile zip;
  zip.MaxOutput = 1 << 20;
  try {
    zip.LoadFromStream(std::span<const uint8_t>(data, size));
  } catch (const kv::cad::EkxUnzipFile&) {
    pruefe(zip.GetEntries().empty());
    return 0;
  }
  const int count = int(zip.GetEntries().size());
  for (int i = 0; i < count && i < 32; ++i) {
    std::vector<uint8_t> out;
    const bool ok = zip.ExtractEntry(i, out);
    pruefe(out.size() <= zip.MaxOutput);
    pruefe(ok ? zip.LastError().empty() && out.size() == zip.GetEntries()[size_t(i)].UncompressedSize
              : out.empty() && !zip.LastError().empty());
  }
  std::vector<uint8_t> none;
  pruefe(!zip.ExtractEntry(count, none));
  return 0;
}
