// Piecewise deflate for large data produced on the fly (image rows), and the
// level a stream's compression method gives for a size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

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

// Deflate of large data on several threads. The data is cut into pieces of
// `pieceSize` bytes; each piece is deflated on its own and ends on a byte
// boundary (the last ends the stream). The pieces follow one zlib header and
// end with one Adler-32 of the whole data: one zlib stream at the same level,
// about as large as ZCompress gives, and byte for byte the same for any
// number of threads. A piece of one byte value (a white stretch of a page)
// is deflated as runs, primed with the 32 KB before it, many times faster;
// the others by a whole-buffer deflater several times faster than zlib. Data of fewer than kZParallelPieces pieces, or
// threads == 0, give exactly ZCompress's bytes. The calling thread is one of
// the `threads`; the others touch nothing but their pieces. When memory runs
// out on the way the data is deflated in one piece on the calling thread, as
// ZCompress does. A source (below) may be asked for a piece twice, and always
// for the 32 KB before it.
constexpr size_t kZPieceSize = size_t(1) << 20;
constexpr size_t kZParallelPieces = 4;
std::string ZCompressParallel(std::string_view data, int level, size_t threads, size_t pieceSize = kZPieceSize);

// The same for data made on the fly: `source(offset, size, out)` writes the
// input bytes [offset, offset + size) to out, in steps of some kilobytes. It
// is called from several threads at once.
using ZSource = std::function<void(size_t offset, size_t size, char* out)>;
std::string ZCompressParallel(size_t size, const ZSource& source, int level, size_t threads,
                              size_t pieceSize = kZPieceSize);

}  // namespace kv::pdf
