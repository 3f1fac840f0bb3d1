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
//
// A piece is a prime number of bytes, just under a megabyte. Between two
// pieces a reader takes the rest of one block, an empty stored block and
// the next block's header (some hundred bytes) without any output. Were the
// pieces a megabyte, each would end where a reader's output buffer of a
// power of two (64 KB: qpdf) is exactly full; a reader that hands over its
// input in parts (qpdf: 10 KB) and whose part ends in those bytes finds its
// buffer full and nothing to do, and takes the stream for cut short. With a
// prime the k-th piece ends on such a buffer's end only when k is a
// multiple of the buffer's size.
constexpr size_t kZPieceSize = (size_t(1) << 20) - 3;
constexpr size_t kZParallelPieces = 4;
std::string ZCompressParallel(std::string_view data, int level, size_t threads, size_t pieceSize = kZPieceSize);

// The same for data made on the fly: `source(offset, size, out)` writes the
// input bytes [offset, offset + size) to out, in steps of some kilobytes. It
// is called from several threads at once.
using ZSource = std::function<void(size_t offset, size_t size, char* out)>;
std::string ZCompressParallel(size_t size, const ZSource& source, int level, size_t threads,
                              size_t pieceSize = kZPieceSize);

// The same deflate in pieces for data that comes in parts (the strips of a
// page image), so that the whole data is never held at once: byte for byte
// what ZCompressParallel gives for the whole data of `size` bytes. Feed(n,
// part): part(offset, size, out) writes the part's bytes [offset, offset +
// size) to out (offsets from the part's start; called from several threads
// at once, only while Feed runs). The pieces the part completes are deflated
// at once; the rest of the part (at most a piece) and the window before it
// are kept for the next. Finish once every byte was fed. Throws
// EKPCompressionError when more or fewer bytes come than announced, and
// std::bad_alloc when memory runs out.
//
// With `replayable` the bytes fed so far can be had back (Replay), for a
// stream given up halfway (the data turns out to need another form): the
// pieces deflated so far are inflated again. Data too small for pieces is
// then kept as it comes and deflated in Finish (the same bytes).
class ZPieceStream {
public:
    ZPieceStream(size_t size, int level, size_t threads, size_t pieceSize = kZPieceSize, bool replayable = false);
    ~ZPieceStream();
    ZPieceStream(const ZPieceStream&) = delete;
    ZPieceStream& operator=(const ZPieceStream&) = delete;
    void Feed(size_t n, const ZSource& part);
    std::string Finish();
    // Every byte fed so far, in order and in parts of some size, to `sink`;
    // only for a replayable stream, which is of no further use afterwards.
    // Throws EKPCompressionError when the stream is not replayable.
    void Replay(const std::function<void(const char* data, size_t size)>& sink);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Readers such as qpdf hand a stream over to inflate in parts of 10 KB from
// its first byte and take the output in a buffer of 64 KB, emptied whenever
// inflate returns. Where a part ends just as the buffer is full and the
// next symbol is not whole yet, inflate has nothing to do on the next call
// and the reader takes the stream for cut short ("input stream is complete
// but output may still be valid"), though it inflates whole. Any deflate
// stream meets such a place now and then (once in some thousand parts of
// drawing rows).
constexpr size_t kZReaderPart = 10240, kZReaderBuffer = 65536;
// Whether the zlib stream z has such a place.
bool ZStallsInParts(std::string_view z);
// Moves the stream's data against those parts where it has such a place:
// empty stored blocks after the header (five bytes each, the same data).
void ZReadableInParts(std::string& z);

}  // namespace kv::pdf
