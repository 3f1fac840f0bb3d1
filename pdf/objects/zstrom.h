// Piecewise deflate for large data produced on the fly (image rows), and the
// level a stream's compression method gives for a size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace kv::pdf {

// The binding level WriteStream deflates data of this size with when it
// compresses (kpCompressNone counts as Flate: forced compression); -1 for run-length.
int FlateLevelFor(uint8_t method, size_t size);

// Deflate in the zlib format at a binding level (as ZCompress). The output
// buffer is sized once for `expected` input bytes and grows only if needed.
// The result is byte for byte what ZCompress gives for the whole input.
class ZDeflater {
public:
    ZDeflater(int level, size_t expected);  // throws EKPCompressionError
    ~ZDeflater();
    ZDeflater(const ZDeflater&) = delete;
    ZDeflater& operator=(const ZDeflater&) = delete;
    void Feed(const void* data, size_t size);
    std::string Finish();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kv::pdf
