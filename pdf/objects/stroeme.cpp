#include "pdf/objects/stroeme.h"
#include "pdf/objects/zstrom.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <bit>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace kv::pdf {

// ---------------------------------------------------------------------------
// zlib binding

int FlateLevelFor(uint8_t method, size_t size) {
    switch (method) {
        case kpCompressRunlength: return -1;
        case kpCompressFastFlate: return 2;
        default: return size < 50001 ? 3 : 2;
    }
}

namespace {

// A deflate output buffer half as large again, keeping what was written.
void growOutput(z_stream& zs, std::unique_ptr<char[]>& out, size_t& capacity) {
    const size_t done = capacity - zs.avail_out;
    const size_t cap = capacity + capacity / 2 + 1024;
    std::unique_ptr<char[]> bigger(new char[cap]);
    std::memcpy(bigger.get(), out.get(), done);
    out = std::move(bigger);
    capacity = cap;
    zs.next_out = reinterpret_cast<Bytef*>(out.get() + done);
    zs.avail_out = static_cast<uInt>(std::min<size_t>(cap - done, UINT32_MAX));
}

// zlib's level for a binding level
int zlibLevelOf(int level) {
    switch (level) {
        case 0: return Z_NO_COMPRESSION;
        case 1: return Z_BEST_SPEED;
        case 3: return Z_BEST_COMPRESSION;
        default: return Z_DEFAULT_COMPRESSION;
    }
}

}  // namespace

// One deflate state per thread and level is kept for the next stream: a
// fresh state costs a quarter of a megabyte that the allocator clears and
// hands back to the system each time, far more than deflating a page.
struct ZDeflateCache {
    std::unique_ptr<z_stream> zs;
    int level = 0;
    ~ZDeflateCache() {
        if (zs) deflateEnd(zs.get());
    }
};
thread_local ZDeflateCache zDeflateCache;

struct ZDeflater::Impl {
    std::unique_ptr<z_stream> own;
    z_stream* zsp = nullptr;
    int level = 0;
    std::unique_ptr<char[]> out;  // left uninitialised: pages never written are never touched
    size_t capacity = 0;
    bool open = false;

    z_stream& zs() { return *zsp; }
    void grow() { growOutput(*zsp, out, capacity); }
    [[noreturn]] void fail() {
        deflateEnd(zsp);
        open = false;
        throw EKPCompressionError("Compression error");
    }
    // the state goes back to the cache when it ended cleanly
    void giveBack() {
        if (!zDeflateCache.zs && deflateReset(zsp) == Z_OK) {
            zDeflateCache.zs = std::move(own);
            zDeflateCache.level = level;
        } else {
            deflateEnd(zsp);
        }
        open = false;
    }
};

ZDeflater::ZDeflater(int level, size_t expected) : impl_(std::make_unique<Impl>()) {
    const int zl = zlibLevelOf(level);
    Impl& d = *impl_;
    d.level = zl;
    if (zDeflateCache.zs && zDeflateCache.level == zl) {
        d.own = std::move(zDeflateCache.zs);
        d.zsp = d.own.get();
    } else {
        d.own = std::make_unique<z_stream>();
        d.zsp = d.own.get();
        if (deflateInit(d.zsp, zl) != Z_OK) throw EKPCompressionError("Compression error");
    }
    d.open = true;
    d.capacity = expected + (expected + 5) / 10 + 16;
    d.out.reset(new char[d.capacity]);
    d.zs().next_out = reinterpret_cast<Bytef*>(d.out.get());
    d.zs().avail_out = static_cast<uInt>(std::min<size_t>(d.capacity, UINT32_MAX));
}

ZDeflater::~ZDeflater() {
    if (impl_ && impl_->open) deflateEnd(impl_->zsp);
}

void ZDeflater::Feed(const void* data, size_t size) {
    Impl& d = *impl_;
    if (!d.open) throw EKPCompressionError("Compression error");
    auto* p = static_cast<const Bytef*>(data);
    while (size > 0) {
        const size_t part = std::min<size_t>(size, UINT32_MAX);
        d.zs().next_in = const_cast<Bytef*>(p);
        d.zs().avail_in = static_cast<uInt>(part);
        while (d.zs().avail_in > 0) {
            if (d.zs().avail_out == 0) d.grow();
            const int rc = deflate(d.zsp, Z_NO_FLUSH);
            if (rc != Z_OK && rc != Z_BUF_ERROR) d.fail();
        }
        p += part;
        size -= part;
    }
}

std::string ZDeflater::Finish() {
    Impl& d = *impl_;
    if (!d.open) throw EKPCompressionError("Compression error");
    d.zs().next_in = nullptr;
    d.zs().avail_in = 0;
    while (true) {
        if (d.zs().avail_out == 0) d.grow();
        const int rc = deflate(d.zsp, Z_FINISH);
        if (rc == Z_STREAM_END) break;
        if (rc != Z_OK && rc != Z_BUF_ERROR) d.fail();
        if (d.zs().avail_out != 0 && rc == Z_BUF_ERROR) d.fail();
    }
    const size_t done = reinterpret_cast<char*>(d.zs().next_out) - d.out.get();
    d.giveBack();
    std::string result(d.out.get(), done);
    d.out.reset();
    return result;
}

std::string ZCompress(std::string_view data, int level) {
    ZDeflater d(level, data.size());
    d.Feed(data.data(), data.size());
    return d.Finish();
}

// ---------------------------------------------------------------------------
// Deflate in pieces

namespace {

constexpr size_t kZWindow = 32768;
constexpr size_t kZStep = size_t(64) << 10;  // a piece is made and deflated in steps of this size

// The Adler-32 of n bytes of the value v: the sums 1 + n v and
// n + v n (n + 1) / 2 (n is at most a gigabyte).
uLong adlerOfRun(unsigned v, size_t n) {
    constexpr uint64_t kMod = 65521;
    const uint64_t nn = n;
    const uint64_t a = (1 + nn % kMod * v) % kMod;
    const uint64_t b = (nn % kMod + (nn * (nn + 1) / 2) % kMod * v) % kMod;
    return static_cast<uLong>(b << 16 | a);
}

// One thread's raw deflate stream with its output buffer, both kept from
// piece to piece (a fresh stream costs a quarter megabyte of new pages).
class PieceDeflater {
public:
    PieceDeflater(int zl, int strategy) {
        const int rc = deflateInit2(&zs_, zl, Z_DEFLATED, -MAX_WBITS, 8, strategy);
        if (rc == Z_MEM_ERROR) throw std::bad_alloc();
        if (rc != Z_OK) throw EKPCompressionError("Compression error");
        open_ = true;
    }
    ~PieceDeflater() {
        if (open_) deflateEnd(&zs_);
    }
    PieceDeflater(const PieceDeflater&) = delete;
    PieceDeflater& operator=(const PieceDeflater&) = delete;

    // One piece of `size` bytes, handed over in steps of kZStep bytes:
    // `bytes(at, n)` gives the piece's bytes [at, at + n), valid until the
    // next call. `dict`: the bytes right before the piece (at most 32 KB).
    // The Adler-32 of the piece goes to `check`; `uniform`: all its bytes
    // are the same.
    template <class Bytes>
    std::string run(const char* dict, size_t dictSize, size_t size, bool last, bool uniform, uLong& check,
                    Bytes&& bytes) {
        if (used_ && deflateReset(&zs_) != Z_OK) throw EKPCompressionError("Compression error");
        used_ = true;
        if (dictSize > 0 &&
            deflateSetDictionary(&zs_, reinterpret_cast<const Bytef*>(dict), static_cast<uInt>(dictSize)) != Z_OK)
            throw EKPCompressionError("Compression error");
        const size_t bound = deflateBound(&zs_, static_cast<uLong>(size)) + 64;
        if (capacity_ < bound) {
            out_.reset();
            out_.reset(new char[bound]);  // left uninitialised: only what is written is touched
            capacity_ = bound;
        }
        zs_.next_out = reinterpret_cast<Bytef*>(out_.get());
        zs_.avail_out = static_cast<uInt>(capacity_);
        check = adler32(0, nullptr, 0);
        for (size_t at = 0; at < size;) {
            const size_t n = std::min(kZStep, size - at);
            const char* p = bytes(at, n);
            if (uniform && at == 0) check = adlerOfRun(static_cast<unsigned char>(p[0]), size);
            at += n;
            if (!uniform) check = adler32(check, reinterpret_cast<const Bytef*>(p), static_cast<uInt>(n));
            zs_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(p));
            zs_.avail_in = static_cast<uInt>(n);
            const int flush = at < size ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
            while (true) {
                const int rc = deflate(&zs_, flush);
                if (flush == Z_FINISH ? rc == Z_STREAM_END
                                      : rc == Z_OK && zs_.avail_in == 0 && (flush == Z_NO_FLUSH || zs_.avail_out != 0))
                    break;
                if (rc != Z_OK && rc != Z_BUF_ERROR) throw EKPCompressionError("Compression error");
                if (zs_.avail_out != 0) throw EKPCompressionError("Compression error");
                grow();  // past the bound: not expected, but handled
            }
        }
        return std::string(out_.get(), capacity_ - zs_.avail_out);
    }

private:
    void grow() { growOutput(zs_, out_, capacity_); }

    z_stream zs_{};
    bool open_ = false;
    bool used_ = false;
    std::unique_ptr<char[]> out_;
    size_t capacity_ = 0;
};

// ---------------------------------------------------------------------------
// The block structure of a raw deflate stream

// Reads the bits of a raw deflate stream, least significant first.
class ZBitWalker {
public:
    ZBitWalker(const uint8_t* p, size_t n) : p_(p), n_(n) {}
    // at least 57 bits from the position on; zeros past the end
    uint64_t peek() const {
        const size_t byte = at_ >> 3;
        uint64_t v = 0;
        if (byte + 8 <= n_) {
            std::memcpy(&v, p_ + byte, 8);
            v = le64(v);
        } else {
            for (size_t i = byte; i < n_; ++i) v |= uint64_t(p_[i]) << (8 * (i - byte));
        }
        return v >> (at_ & 7);
    }
    uint32_t take(unsigned count) {
        const uint32_t v = static_cast<uint32_t>(peek() & ((uint64_t(1) << count) - 1));
        at_ += count;
        return v;
    }
    void skip(size_t count) { at_ += count; }
    void toByte() { at_ = (at_ + 7) & ~size_t(7); }
    size_t at() const { return at_; }
    size_t bits() const { return 8 * n_; }
    bool past() const { return at_ > 8 * n_; }

private:
    static uint64_t le64(uint64_t v) {
        if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
        return v;
    }
    const uint8_t* p_;
    size_t n_;
    size_t at_ = 0;
};

// A Huffman code of a deflate block: codes of up to ten bits from a table
// indexed by the next ten bits (symbol << 4 | length, 0 for a longer code),
// longer ones bit by bit in canonical order.
struct ZCode {
    static constexpr unsigned kRoot = 10;
    uint16_t root[1u << kRoot] = {};
    uint16_t perLength[16] = {};
    uint16_t sorted[288 + 32] = {};

    // false for lengths that give no prefix code (too many codes of a length)
    bool build(const uint8_t* lengths, unsigned count) {
        std::memset(root, 0, sizeof root);
        std::memset(perLength, 0, sizeof perLength);
        for (unsigned s = 0; s < count; ++s) {
            if (lengths[s] > 15) return false;
            ++perLength[lengths[s]];
        }
        perLength[0] = 0;
        long left = 1;
        for (unsigned len = 1; len <= 15; ++len) {
            left = (left << 1) - long(perLength[len]);
            if (left < 0) return false;
        }
        unsigned offset[16] = {};
        for (unsigned len = 1; len < 15; ++len) offset[len + 1] = offset[len] + perLength[len];
        // next[len]: the first code of length len (canonical order)
        unsigned next[16] = {};
        unsigned code = 0;
        for (unsigned len = 1; len <= 15; ++len) {
            code = (code + perLength[len - 1]) << 1;
            next[len] = code;
        }
        for (unsigned s = 0; s < count; ++s) {
            const unsigned len = lengths[s];
            if (len == 0) continue;
            sorted[offset[len]++] = static_cast<uint16_t>(s);
            const unsigned c = next[len]++;
            if (len > kRoot) continue;
            unsigned reversed = 0;
            for (unsigned b = 0; b < len; ++b) reversed |= ((c >> b) & 1u) << (len - 1 - b);
            for (unsigned i = reversed; i < (1u << kRoot); i += 1u << len)
                root[i] = static_cast<uint16_t>(s << 4 | len);
        }
        return true;
    }
    // the next symbol, -1 when no code begins here (as for a block of
    // literals only, which has no distance code)
    int symbol(ZBitWalker& in) const {
        const uint64_t v = in.peek();
        const uint16_t e = root[v & ((1u << kRoot) - 1)];
        if (e & 15) {
            in.skip(e & 15);
            return e >> 4;
        }
        int code = 0, first = 0, index = 0;
        for (unsigned len = 1; len <= 15; ++len) {
            code |= static_cast<int>((v >> (len - 1)) & 1);
            const int count = perLength[len];
            if (code - first < count) {
                in.skip(len);
                return sorted[index + code - first];
            }
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        return -1;
    }
};

// Walks the blocks of a raw deflate stream from the walker's position to
// the end of its last block, telling what each gives:
// `stored(start, len)` for a stored block of len bytes that begin at bit
// `start`, `produced(end, length)` for a literal (length 1) or a match
// whose bits end before bit `end`. `lastBlock`: where the last block
// begins, in bits. False for bits that are no deflate stream this walks
// (the walker then stands anywhere).
template <class Stored, class Produced>
bool zWalkDeflate(ZBitWalker& in, size_t& lastBlock, Stored&& stored, Produced&& produced) {
    static constexpr uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static constexpr uint8_t kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    ZCode literals, distances, lengthCode;
    uint8_t lengths[288 + 32];
    while (true) {
        const size_t start = in.at();
        const bool final = in.take(1) != 0;
        const unsigned type = in.take(2);
        if (type == 0) {
            in.toByte();
            const uint32_t len = in.take(16);
            if ((in.take(16) ^ 0xFFFFu) != len) return false;
            if (in.at() + size_t(len) * 8 > in.bits()) return false;
            stored(in.at(), len);
            in.skip(size_t(len) * 8);
        } else if (type == 3) {
            return false;
        } else {
            if (type == 1) {
                std::memset(lengths, 8, 144);
                std::memset(lengths + 144, 9, 112);
                std::memset(lengths + 256, 7, 24);
                std::memset(lengths + 280, 8, 8);
                std::memset(lengths + 288, 5, 30);
                if (!literals.build(lengths, 288) || !distances.build(lengths + 288, 30)) return false;
            } else {
                const unsigned nlit = in.take(5) + 257, ndist = in.take(5) + 1, nclen = in.take(4) + 4;
                if (nlit > 286 || ndist > 30) return false;
                uint8_t clen[19] = {};
                for (unsigned i = 0; i < nclen; ++i) clen[kOrder[i]] = static_cast<uint8_t>(in.take(3));
                if (!lengthCode.build(clen, 19)) return false;
                for (unsigned i = 0; i < nlit + ndist;) {
                    const int s = lengthCode.symbol(in);
                    if (s < 0 || in.past()) return false;
                    if (s < 16) {
                        lengths[i++] = static_cast<uint8_t>(s);
                        continue;
                    }
                    unsigned repeat = 0;
                    uint8_t value = 0;
                    if (s == 16) {
                        if (i == 0) return false;
                        value = lengths[i - 1];
                        repeat = 3 + in.take(2);
                    } else {
                        repeat = s == 17 ? 3 + in.take(3) : 11 + in.take(7);
                    }
                    if (i + repeat > nlit + ndist) return false;
                    std::memset(lengths + i, value, repeat);
                    i += repeat;
                }
                if (lengths[256] == 0) return false;
                if (!literals.build(lengths, nlit) || !distances.build(lengths + nlit, ndist)) return false;
            }
            while (true) {
                const int s = literals.symbol(in);
                if (s < 0 || in.past()) return false;
                if (s < 256) {
                    produced(in.at(), uint64_t(1));
                    continue;
                }
                if (s == 256) break;
                if (s > 285) return false;
                const uint64_t length = kLengthBase[s - 257] + in.take(kLengthExtra[s - 257]);
                const int d = distances.symbol(in);
                if (d < 0 || d >= 30) return false;
                in.skip(d < 4 ? 0 : unsigned(d / 2 - 1));
                if (in.past()) return false;
                produced(in.at(), length);
            }
        }
        if (in.past()) return false;
        if (final) {
            lastBlock = start;
            return true;
        }
    }
}

// Where the last block of the raw deflate stream in n bytes at p begins and
// where the stream ends, in bits from its start; false when the bytes are no
// complete stream that fills them.
bool zWalkBlocks(const uint8_t* p, size_t n, size_t& lastBlock, size_t& end) {
    ZBitWalker in(p, n);
    if (!zWalkDeflate(in, lastBlock, [](size_t, uint32_t) {}, [](size_t, uint64_t) {})) return false;
    end = in.at();
    return (end + 7) / 8 == n;
}

// One thread's whole-buffer deflater for the pieces that are no single byte
// value: several times faster than zlib at the same level, but unprimed
// and always ending the stream, so the piece's last block is turned into
// one that does not end it and an empty stored block brings the piece to a
// byte boundary, as zlib's sync flush does.
class FastPieceDeflater {
public:
    explicit FastPieceDeflater(int zl) : c_(libdeflate_alloc_compressor(zl == Z_DEFAULT_COMPRESSION ? 6 : zl)) {
        if (!c_) throw std::bad_alloc();
    }
    ~FastPieceDeflater() { libdeflate_free_compressor(c_); }
    FastPieceDeflater(const FastPieceDeflater&) = delete;
    FastPieceDeflater& operator=(const FastPieceDeflater&) = delete;

    // The piece of `size` bytes at data into `piece`, its Adler-32 into
    // `check`; false when it could not be made this way.
    bool run(const char* data, size_t size, bool last, uLong& check, std::string& piece) {
        const size_t bound = libdeflate_deflate_compress_bound(c_, size) + 8;
        if (capacity_ < bound) {
            out_.reset();
            out_.reset(new char[bound]);
            capacity_ = bound;
        }
        const size_t n = libdeflate_deflate_compress(c_, data, size, out_.get(), capacity_ - 8);
        if (n == 0) return false;
        auto* bytes = reinterpret_cast<uint8_t*>(out_.get());
        size_t total = n;
        if (!last) {
            size_t lastBlock = 0, end = 0;
            if (!zWalkBlocks(bytes, n, lastBlock, end)) return false;
            bytes[lastBlock >> 3] &= static_cast<uint8_t>(~(1u << (lastBlock & 7)));
            // the stored block's three header bits are zeros: in the last
            // byte's padding when it has room for them, else in one more
            if (8 * n - end < 3) bytes[total++] = 0;
            for (const uint8_t b : {0x00, 0x00, 0xFF, 0xFF}) bytes[total++] = b;
        }
        check = libdeflate_adler32(1, data, size);
        piece.assign(out_.get(), total);
        return true;
    }

private:
    libdeflate_compressor* c_;
    std::unique_ptr<char[]> out_;
    size_t capacity_ = 0;
};

// Whether the n bytes at p are all the same.
bool oneValue(const char* p, size_t n) { return n < 2 || std::memcmp(p, p + 1, n - 1) == 0; }

// The two bytes deflateInit writes for a level (window of 32 KB, no dictionary).
void putZlibHeader(std::string& out, int zl) {
    const int lvl = zl == Z_DEFAULT_COMPRESSION ? 6 : zl;
    const unsigned flags = lvl < 2 ? 0 : lvl < 6 ? 1 : lvl == 6 ? 2 : 3;
    unsigned h = (0x78u << 8) | (flags << 6);
    h += 31 - h % 31;
    out.push_back(static_cast<char>(h >> 8));
    out.push_back(static_cast<char>(h & 0xFF));
}

// A piece of one value after a window of that value deflates to
// the same bytes as the last such piece of that value, length,
// window and place (a white page is mostly such pieces).
struct SamePieces {
    bool known = false;
    int value = -1;
    size_t length = 0, dict = 0;
    bool last = false;
    std::string bytes;
    uLong check = 0;
    bool again(int v, size_t n, size_t d, bool l, std::string& piece, uLong& c) const {
        if (!known || v != value || n != length || d != dict || l != last) return false;
        piece = bytes;
        c = check;
        return true;
    }
    void keep(int v, size_t n, size_t d, bool l, const std::string& piece, uLong c) {
        known = true, value = v, length = n, dict = d, last = l, bytes = piece, check = c;
    }
};

// What a thread deflating pieces keeps from piece to piece (and, given to
// deflatePieceRange, from one call to the next): its deflaters and buffers.
struct PieceTools {
    std::unique_ptr<PieceDeflater> plain, runs;  // made when first needed
    std::unique_ptr<FastPieceDeflater> quick;
    std::unique_ptr<char[]> made;   // a step of bytes (or the window), when a source makes them
    std::unique_ptr<char[]> piece;  // a whole piece, when a source makes it for the fast deflater
    SamePieces same;
};

// The pieces first .. last - 1 of data of `size` bytes into pieces[i - first]
// and checks[i - first]: the bytes from `whole`, whose first byte is the
// data's byte at offset `base` (it holds the 32 KB before the first piece
// too), or made by `source`. False when memory ran out.
bool deflatePieceRange(size_t size, const char* whole, size_t base, const ZSource* source, int zl, size_t threads,
                       size_t pieceSize, size_t first, size_t last, std::vector<std::string>& pieces,
                       std::vector<uLong>& checks, std::vector<PieceTools>* kept = nullptr) {
    const size_t count = (size + pieceSize - 1) / pieceSize;
    pieces.assign(last - first, std::string());
    checks.assign(last - first, 0);
    auto from = [whole, base](size_t offset) { return whole + (offset - base); };
    std::atomic<size_t> next{first};
    std::atomic<bool> failed{false};
    const size_t n = std::max<size_t>(1, std::min(threads, last - first));
    if (kept && kept->size() < n) kept->resize(n);
    auto work = [&](size_t slot) noexcept {
        try {
            PieceTools own;
            PieceTools& tools = kept ? (*kept)[slot] : own;
            // A piece of one byte value repeated (the window before it too)
            // is deflated as runs: the same matches, found many times faster.
            std::unique_ptr<PieceDeflater>&plain = tools.plain, &runs = tools.runs;
            auto deflaterFor = [&](bool uniform) -> PieceDeflater& {
                const bool asRuns = uniform && zl != Z_NO_COMPRESSION;
                std::unique_ptr<PieceDeflater>& d = asRuns ? runs : plain;
                if (!d) d = std::make_unique<PieceDeflater>(zl, asRuns ? Z_RLE : Z_DEFAULT_STRATEGY);
                return *d;
            };
            // other pieces through the fast deflater, when it can make them
            const bool fast = zl != Z_NO_COMPRESSION;
            std::unique_ptr<FastPieceDeflater>& quick = tools.quick;
            auto quickly = [&](const char* data, size_t length, size_t i) {
                if (!quick) quick = std::make_unique<FastPieceDeflater>(zl);
                return quick->run(data, length, i + 1 == count, checks[i - first], pieces[i - first]);
            };
            std::unique_ptr<char[]>&made = tools.made, &piece = tools.piece;
            SamePieces& gleiche = tools.same;
            if (!whole && !made) made.reset(new char[std::max(kZWindow, kZStep)]);
            while (!failed.load(std::memory_order_relaxed)) {
                const size_t i = next.fetch_add(1);
                if (i >= last) break;
                const size_t start = i * pieceSize;
                const size_t length = std::min(pieceSize, size - start);
                const size_t dict = std::min(kZWindow, start);
                if (whole) {
                    const bool uniform = oneValue(from(start - dict), dict + length);
                    if (uniform && gleiche.again(static_cast<unsigned char>(*from(start)), length, dict, i + 1 == count,
                                              pieces[i - first], checks[i - first]))
                        continue;
                    if (fast && !uniform && quickly(from(start), length, i)) continue;
                    auto step = [&](size_t at, size_t) { return from(start + at); };
                    pieces[i - first] = deflaterFor(uniform).run(from(start - dict), dict, length, i + 1 == count,
                                                                 uniform, checks[i - first], step);
                    if (uniform)
                        gleiche.keep(static_cast<unsigned char>(*from(start)), length, dict, i + 1 == count,
                                  pieces[i - first], checks[i - first]);
                } else {
                    // made twice when it is of one value: first looked at, then deflated
                    bool uniform = true;
                    int value = -1;
                    auto look = [&](size_t at, size_t n) {
                        (*source)(at, n, made.get());
                        const int first = static_cast<unsigned char>(made[0]);
                        uniform = oneValue(made.get(), n) && (value < 0 || value == first);
                        value = first;
                    };
                    if (dict > 0) look(start - dict, dict);
                    size_t at = 0;
                    for (; uniform && at < length; at += kZStep) look(start + at, std::min(kZStep, length - at));
                    if (fast && !uniform) {
                        // the whole piece for the fast deflater (its memory taken when
                        // a thread first meets such a piece: a white page needs none)
                        if (!piece) piece.reset(new char[std::min(pieceSize, size)]);
                        for (at = 0; at < length; at += kZStep)
                            (*source)(start + at, std::min(kZStep, length - at), piece.get() + at);
                        if (quickly(piece.get(), length, i)) continue;
                    }
                    if (uniform && gleiche.again(value, length, dict, i + 1 == count, pieces[i - first],
                                              checks[i - first]))
                        continue;
                    if (dict > 0) (*source)(start - dict, dict, made.get());
                    auto step = [&](size_t at, size_t n) {
                        (*source)(start + at, n, made.get());
                        return static_cast<const char*>(made.get());
                    };
                    pieces[i - first] = deflaterFor(uniform).run(made.get(), dict, length, i + 1 == count, uniform,
                                                                 checks[i - first], step);
                    if (uniform) gleiche.keep(value, length, dict, i + 1 == count, pieces[i - first], checks[i - first]);
                }
            }
        } catch (...) {
            failed = true;
        }
    };
    std::vector<std::thread> helpers;
    try {
        helpers.reserve(n);
        for (size_t t = 1; t < n; ++t) helpers.emplace_back(work, t);
    } catch (const std::system_error&) {  // fewer threads: the same pieces, the calling thread does the rest
    } catch (const std::bad_alloc&) {
    }
    work(0);
    for (std::thread& t : helpers) t.join();
    return !failed;
}

// The pieces of `size` bytes, from `whole` or made by `source`; an empty
// result when memory ran out (the caller then deflates in one piece).
std::string deflateInPieces(size_t size, const char* whole, const ZSource* source, int zl, size_t threads,
                            size_t pieceSize) {
    const size_t count = (size + pieceSize - 1) / pieceSize;
    std::vector<std::string> pieces;
    std::vector<uLong> checks;
    if (!deflatePieceRange(size, whole, 0, source, zl, threads, pieceSize, 0, count, pieces, checks)) return {};

    uLong check = adler32(0, nullptr, 0);
    size_t total = 2 + 4;
    for (size_t i = 0; i < count; ++i) {
        const size_t length = std::min(pieceSize, size - i * pieceSize);
        check = adler32_combine(check, checks[i], static_cast<z_off_t>(length));
        total += pieces[i].size();
    }
    std::string out;
    out.reserve(total);
    putZlibHeader(out, zl);
    for (std::string& p : pieces) {
        out += p;
        std::string().swap(p);
    }
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((check >> shift) & 0xFF));
    return out;
}

bool inPieces(size_t size, size_t threads, size_t pieceSize) {
    return threads > 0 && pieceSize > 0 && pieceSize <= (size_t(1) << 30) && size / pieceSize >= kZParallelPieces;
}

}  // namespace

std::string ZCompressParallel(std::string_view data, int level, size_t threads, size_t pieceSize) {
    if (inPieces(data.size(), threads, pieceSize)) {
        try {
            std::string z = deflateInPieces(data.size(), data.data(), nullptr, zlibLevelOf(level), threads, pieceSize);
            if (!z.empty()) return z;
        } catch (const std::bad_alloc&) {
        }
    }
    return ZCompress(data, level);
}

std::string ZCompressParallel(size_t size, const ZSource& source, int level, size_t threads, size_t pieceSize) {
    if (inPieces(size, threads, pieceSize)) {
        try {
            std::string z = deflateInPieces(size, nullptr, &source, zlibLevelOf(level), threads, pieceSize);
            if (!z.empty()) return z;
        } catch (const std::bad_alloc&) {
        }
    }
    // one piece on this thread, through a small buffer
    ZDeflater z(level, size);
    const size_t chunk = std::min<size_t>(size, size_t(128) << 10);
    std::unique_ptr<char[]> buffer(new char[std::max<size_t>(chunk, 1)]);
    for (size_t at = 0; at < size; at += chunk) {
        const size_t n = std::min(chunk, size - at);
        source(at, n, buffer.get());
        z.Feed(buffer.get(), n);
    }
    return z.Finish();
}

// ---------------------------------------------------------------------------
// Deflate in pieces, the data fed in parts

struct ZPieceStream::Impl {
    size_t size = 0, pieceSize = kZPieceSize, threads = 0, count = 0;
    int zl = 0;
    bool pieces = false;
    size_t fed = 0;  // bytes fed so far
    // one piece on this thread (few pieces or no thread), as ZCompress
    std::unique_ptr<ZDeflater> whole;
    int level = 0;
    bool replayable = false;
    std::string raw;  // replayable in one piece: the bytes fed, deflated in Finish
    std::unique_ptr<char[]> buffer;  // a step of the part for it
    // pieces: the bytes of the parts before not yet deflated, and the
    // window before them (from carryStart on)
    std::unique_ptr<char[]> carry, spare;
    size_t carryStart = 0, carryLength = 0;
    size_t nextPiece = 0;  // the first piece not yet deflated
    // the threads' deflaters and buffers (std::vector<PieceTools>), kept from part to part
    std::shared_ptr<void> tools;
    std::string out;
    uLong check = 1;  // Adler-32 of the data deflated so far
};

ZPieceStream::ZPieceStream(size_t size, int level, size_t threads, size_t pieceSize, bool replayable)
    : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.size = size;
    m.threads = threads;
    m.pieceSize = pieceSize;
    m.level = level;
    m.replayable = replayable;
    m.pieces = inPieces(size, threads, pieceSize);
    if (!m.pieces) {
        if (replayable) m.raw.reserve(size);
        else m.whole = std::make_unique<ZDeflater>(level, size);
        return;
    }
    m.zl = zlibLevelOf(level);
    m.count = (size + pieceSize - 1) / pieceSize;
    // room for the stream as large as the data and more (pieces that do not
    // compress): it never moves while it grows, and what it does not fill
    // is never touched
    m.out.reserve(size + size / 64 + 64 * m.count + 64);
    putZlibHeader(m.out, m.zl);
    // the carry never holds more than a piece and its window
    const size_t room = std::min(pieceSize + kZWindow, size);
    m.carry.reset(new char[room]);
    m.spare.reset(new char[room]);
}

ZPieceStream::~ZPieceStream() = default;

void ZPieceStream::Feed(size_t n, const ZSource& part) {
    Impl& m = *impl_;
    if (n > m.size - m.fed) throw EKPCompressionError("More data than announced");
    const size_t partStart = m.fed, end = m.fed + n;
    if (!m.pieces && m.replayable) {
        const size_t at = m.raw.size();
        m.raw.resize(at + n);
        if (n > 0) part(0, n, m.raw.data() + at);
        m.fed = end;
        return;
    }
    if (!m.pieces) {
        constexpr size_t kStep = size_t(128) << 10;
        if (!m.buffer) m.buffer.reset(new char[kStep]);
        for (size_t at = 0; at < n; at += kStep) {
            const size_t k = std::min(kStep, n - at);
            part(at, k, m.buffer.get());
            m.whole->Feed(m.buffer.get(), k);
        }
        m.fed = end;
        return;
    }
    // the data's bytes from the carry and this part
    const char* carry = m.carry.get();
    const size_t carryStart = m.carryStart;
    const ZSource data = [&part, carry, carryStart, partStart](size_t offset, size_t size, char* out) {
        if (offset < partStart) {
            const size_t k = std::min(size, partStart - offset);
            std::memcpy(out, carry + (offset - carryStart), k);
            offset += k;
            size -= k;
            out += k;
        }
        if (size > 0) part(offset - partStart, size, out);
    };
    // the pieces complete now; the last one only with the end of the data
    const size_t complete = end == m.size ? m.count : end / m.pieceSize;
    if (complete > m.nextPiece) {
        if (!m.tools) m.tools = std::make_shared<std::vector<PieceTools>>();
        std::vector<std::string> pieces;
        std::vector<uLong> checks;
        if (!deflatePieceRange(m.size, nullptr, 0, &data, m.zl, m.threads, m.pieceSize, m.nextPiece, complete, pieces,
                               checks, static_cast<std::vector<PieceTools>*>(m.tools.get())))
            throw std::bad_alloc();
        for (size_t k = 0; k < pieces.size(); ++k) {
            const size_t i = m.nextPiece + k;
            const size_t length = std::min(m.pieceSize, m.size - i * m.pieceSize);
            m.check = adler32_combine(m.check, checks[k], static_cast<z_off_t>(length));
            m.out += pieces[k];
            std::string().swap(pieces[k]);
        }
        m.nextPiece = complete;
    }
    // what the next part needs: the pieces not complete and the window before them
    const size_t first = m.nextPiece * m.pieceSize;
    const size_t keepFrom = std::min(first - std::min(kZWindow, first), end);
    if (end < m.size && end > keepFrom) data(keepFrom, end - keepFrom, m.spare.get());
    std::swap(m.carry, m.spare);
    m.carryStart = keepFrom;
    m.carryLength = end - keepFrom;
    m.fed = end;
}

std::string ZPieceStream::Finish() {
    Impl& m = *impl_;
    if (m.fed != m.size) throw EKPCompressionError("Less data than announced");
    if (!m.pieces && m.replayable) {
        ZDeflater z(m.level, m.size);
        z.Feed(m.raw.data(), m.raw.size());
        std::string().swap(m.raw);
        return z.Finish();
    }
    if (!m.pieces) return m.whole->Finish();
    m.tools.reset();  // the threads' buffers go before the stream is written
    m.carry.reset();
    m.spare.reset();
    for (int shift = 24; shift >= 0; shift -= 8) m.out.push_back(static_cast<char>((m.check >> shift) & 0xFF));
    return std::move(m.out);
}

void ZPieceStream::Replay(const std::function<void(const char* data, size_t size)>& sink) {
    Impl& m = *impl_;
    if (!m.replayable) throw EKPCompressionError("Stream cannot be replayed");
    if (!m.pieces) {
        if (!m.raw.empty()) sink(m.raw.data(), m.raw.size());
        std::string().swap(m.raw);
        return;
    }
    // the pieces deflated so far: each ends on a byte boundary, none ends the stream
    const size_t deflated = std::min(m.nextPiece * m.pieceSize, m.fed);
    if (deflated > 0) {
        z_stream zs{};
        if (inflateInit(&zs) != Z_OK) throw EKPCompressionError("Decompression error");
        constexpr size_t kChunk = size_t(256) << 10;
        std::unique_ptr<char[]> chunk(new char[kChunk]);
        zs.next_in = reinterpret_cast<Bytef*>(m.out.data());
        zs.avail_in = static_cast<uInt>(m.out.size());
        size_t given = 0;
        while (given < deflated) {
            zs.next_out = reinterpret_cast<Bytef*>(chunk.get());
            zs.avail_out = static_cast<uInt>(std::min(kChunk, deflated - given));
            const int rc = inflate(&zs, Z_SYNC_FLUSH);
            const size_t n = static_cast<size_t>(reinterpret_cast<char*>(zs.next_out) - chunk.get());
            if (n > 0) sink(chunk.get(), n);
            given += n;
            if ((rc != Z_OK && rc != Z_STREAM_END) || (n == 0 && given < deflated)) break;
        }
        inflateEnd(&zs);
        if (given != deflated) throw EKPCompressionError("Decompression error");
    }
    // the bytes fed after them, not yet deflated
    if (m.fed > deflated) sink(m.carry.get() + (deflated - m.carryStart), m.fed - deflated);
    m.tools.reset();
    m.carry.reset();
    m.spare.reset();
    std::string().swap(m.out);
}

// ---------------------------------------------------------------------------
// Readers that take a stream in parts

namespace {

// Whether a reader that hands the zlib stream z over in parts of `part`
// bytes (from its first byte) and takes the output into a buffer of `buffer`
// bytes, emptied whenever inflate returns, finds at a part's end its buffer
// exactly full and nothing more to do until the next part: inflate then
// returns Z_BUF_ERROR (qpdf: "input stream is complete but output may still
// be valid"). At a part's end inflate has given the output of every symbol
// whose bits all lie before it, and the stored bytes before it; the buffer
// is full when the output since the part before is a whole number of
// buffers. False also for bytes that are no zlib stream this walks.
bool zStallsInParts(std::string_view z, size_t part, size_t buffer) {
    const size_t n = z.size();
    if (part == 0 || buffer == 0 || n <= part || n < 6) return false;
    const auto* p = reinterpret_cast<const uint8_t*>(z.data());
    if ((p[0] & 0x0F) != 8 || (unsigned(p[0]) << 8 | p[1]) % 31 != 0 || (p[1] & 0x20) != 0) return false;
    ZBitWalker in(p, n);
    in.skip(16);
    uint64_t out = 0, before = 0;  // the output so far, and at the last part's end
    size_t boundary = 8 * part;    // the next part's end, in bits
    bool stalls = false;
    // a part that ends at `at` bits with `given` bytes of output in all
    auto partEnds = [&](uint64_t given) {
        if (given > before && (given - before) % buffer == 0) stalls = true;
        before = given;
        boundary += 8 * part;
    };
    // an item of `length` bytes of output whose last bit ends before bit
    // `end`: the parts that end before that see the output before it
    auto item = [&](size_t end, uint64_t length) {
        while (end > boundary && boundary < 8 * n) partEnds(out);
        out += length;
    };
    // a stored block: a byte of output a byte, as far as the part reaches
    auto stored = [&](size_t start, uint32_t len) {
        const size_t stop = start + size_t(len) * 8;
        item(start, 0);
        while (boundary < stop && boundary < 8 * n) partEnds(out + (boundary - start) / 8);
        out += len;
    };
    size_t lastBlock = 0;
    if (!zWalkDeflate(in, lastBlock, stored, item)) return false;
    item(8 * n, 0);  // the parts that end in the check value
    return stalls;
}

}  // namespace

void ZReadableInParts(std::string& z) {
    // Empty stored blocks after the header move the rest of the stream
    // against the reader's parts: one, then twice as many at each try, so
    // that a part's end also leaves the some hundred bytes between two
    // pieces (a block's end, a stored block, the next block's header).
    static constexpr char kEmpty[5] = {0, 0, 0, char(0xFF), char(0xFF)};
    std::string blocks(kEmpty, sizeof kEmpty);
    for (int tries = 0; tries < 10 && zStallsInParts(z, kZReaderPart, kZReaderBuffer); ++tries) {
        z.insert(2, blocks);
        blocks += blocks;
    }
}

bool ZStallsInParts(std::string_view z) { return zStallsInParts(z, kZReaderPart, kZReaderBuffer); }

std::string ZDecompress(std::string_view data) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) throw EKPCompressionError("Decompression error");
    std::string out;
    out.resize(std::max<size_t>(data.size() * 4, 64));
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    size_t done = 0;
    while (true) {
        zs.next_out = reinterpret_cast<Bytef*>(out.data() + done);
        zs.avail_out = static_cast<uInt>(out.size() - done);
        int rc = inflate(&zs, Z_NO_FLUSH);
        done = out.size() - zs.avail_out;
        if (rc == Z_STREAM_END) break;
        if (rc == Z_OK && zs.avail_out == 0) {
            out.resize(out.size() * 2);
            continue;
        }
        if (rc == Z_OK) continue;
        // data error, memory error, or input ended before the stream did
        inflateEnd(&zs);
        throw EKPCompressionError("Decompression error");
    }
    inflateEnd(&zs);
    out.resize(done);
    return out;
}

// ---------------------------------------------------------------------------
// Codings

std::string RunLengthEncode(std::string_view data) {
    std::string out;
    out.reserve(data.size() * 2 + 1);
    const size_t n = data.size();
    size_t litStart = 0, litLen = 0;
    auto flushLiteral = [&] {
        if (litLen == 0) return;
        out.push_back(static_cast<char>(litLen - 1));
        out.append(data.substr(litStart, litLen));
        litLen = 0;
    };
    size_t i = 0;
    while (i < n) {
        size_t j = i + 1;
        while (j < n && data[j] == data[i] && j - i < 127) ++j;
        size_t run = j - i;
        if (run >= 2) {
            flushLiteral();
            out.push_back(static_cast<char>(257 - run));
            out.push_back(data[i]);
            i = j;
        } else {
            if (litLen == 0) litStart = i;
            ++litLen;
            if (litLen == 128) flushLiteral();
            ++i;
        }
    }
    flushLiteral();
    out.push_back(static_cast<char>(128));
    return out;
}

std::string ASCII85Encode(std::string_view data) {
    std::string out;
    out.reserve(data.size() * 5 / 4 + data.size() / 64 + 8);
    int column = 1;
    const size_t n = data.size();
    size_t i = 0;
    auto afterGroup = [&] {
        if (column >= 80) {
            out.push_back('\n');
            column = 1;
        }
    };
    while (i < n) {
        size_t len = std::min<size_t>(4, n - i);
        uint32_t v = 0;
        for (size_t k = 0; k < 4; ++k)
            v = (v << 8) | (k < len ? static_cast<unsigned char>(data[i + k]) : 0u);
        if (len == 4 && v == 0) {
            out.push_back('z');
            column += 1;
        } else {
            char c[5];
            for (int k = 4; k >= 0; --k) {
                c[k] = static_cast<char>('!' + v % 85);
                v /= 85;
            }
            out.append(c, len + 1);
            column += 5;
        }
        afterGroup();
        i += len;
    }
    out += "~>\n";
    return out;
}

std::string ASCIIHexEncode(std::string_view data) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(data.size() * 2 + data.size() / 40 + 1);
    for (size_t i = 0; i < data.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(data[i]);
        out.push_back(hex[c >> 4]);
        out.push_back(hex[c & 15]);
        if ((i + 1) % 40 == 0) out.push_back('\n');
    }
    out.push_back('\n');
    return out;
}

std::string ASCII85Decode(std::string_view data) {
    std::string out;
    out.reserve(data.size() * 4 / 5 + 4);
    uint64_t v = 0;
    int count = 0;
    auto emit = [&](int bytes) {
        for (int k = 0; k < bytes; ++k) out.push_back(static_cast<char>((v >> (24 - 8 * k)) & 0xFF));
    };
    for (size_t i = 0; i < data.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(data[i]);
        if (c < '!') continue;
        if (c == '~') {
            if (i + 1 >= data.size() || data[i + 1] != '>') throw EKPPDFError("Encoding Error");
            break;
        }
        if (c == 'z') {
            if (count != 0) throw EKPPDFError("Encoding Error");
            out.append(4, '\0');
            continue;
        }
        if (c > 'u') throw EKPPDFError("Encoding Error");
        v = v * 85 + (c - '!');
        if (++count == 5) {
            if (v > 0xFFFFFFFFull) throw EKPPDFError("Encoding Error");
            emit(4);
            v = 0;
            count = 0;
        }
    }
    if (count == 1) throw EKPPDFError("Encoding Error");
    if (count > 1) {
        int n = count;
        for (; count < 5; ++count) v = v * 85 + ('u' - '!');
        if (v > 0xFFFFFFFFull) throw EKPPDFError("Encoding Error");
        emit(n - 1);
    }
    return out;
}

// ---------------------------------------------------------------------------
// Stream object

TKPPDFStream::TKPPDFStream(TKPPDFOutput* owner, uint8_t kind) : TKPCustomPDFType(owner), Kind(kind) {}

void TKPPDFStream::ClearData() {
    if (!Data) {
        Data.emplace();
        Data->reserve(4096);
    }
    Data->clear();
    if (Kind == kpStreamContent) {
        if (Owner) Owner->InvalidateDrawingState();
        Filters.clear();
    }
}

void TKPPDFStream::AddText(std::string_view text) {
    if (text.empty() || !Data) return;
    Data->append(text);
}

void TKPPDFStream::AddWideText(std::u16string_view text) {
    if (text.empty() || !Data) return;
    Data->reserve(Data->size() + text.size() * 2);
    for (char16_t c : text) {
        Data->push_back(static_cast<char>(c & 0xFF));
        Data->push_back(static_cast<char>(c >> 8));
    }
}

void TKPPDFStream::AddContent(std::string_view text) {
    if (text.empty()) return;
    if (!Data) ClearData();
    Data->append(text);
}

void TKPPDFStream::CompressFlate(int level) {
    if (!Data) Data.emplace();
    std::string packed = ZCompress(*Data, level);  // throws; data stays as it was
    *Data = std::move(packed);
    Filters = "/FlateDecode" + Filters;
    Compressed = true;
}

void TKPPDFStream::CompressRunLength() {
    if (!Data || Data->empty()) return;
    std::string coded = RunLengthEncode(*Data);
    if (coded.size() < Data->size()) {
        *Data = std::move(coded);
        Filters = "/RunLengthDecode" + Filters;
        Compressed = true;
    }
}

void TKPPDFStream::EncodeASCII85() {
    if (!Data) Data.emplace();
    *Data = ASCII85Encode(*Data);
    Filters = "/ASCII85Decode" + Filters;
}

void TKPPDFStream::EncodeASCIIHex() {
    if (!Data) Data.emplace();
    *Data = ASCIIHexEncode(*Data);
    Filters = "/ASCIIHexDecode" + Filters;
}

void TKPPDFStream::MarkDCT(bool encode) {
    if (encode) throw EKPPDFError("Not impl.");
    Filters = "/DCTDecode" + Filters;
    ImageCoded = true;
}

void TKPPDFStream::MarkCCITT(bool encode) {
    if (encode) throw EKPPDFError("Not impl.");
    Filters = "/CCITTFaxDecode" + Filters;
}

void TKPPDFStream::DecodeASCII85() {
    if (!Data) return;
    *Data = ASCII85Decode(*Data);
}

void TKPPDFStream::DecodeInput() {
    std::string upper = Filters;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    bool a85 = upper.find("ASCII85DECODE") != std::string::npos;
    bool flate = upper.find("FLATEDECODE") != std::string::npos;
    if (!a85 && !flate) return;
    // With further filters (images, LZW ...) the data is copied unchanged:
    // decoding part of the chain and dropping the list would corrupt it.
    {
        std::string rest = upper;
        for (const char* known : {"/ASCII85DECODE", "/FLATEDECODE", "ASCII85DECODE", "FLATEDECODE"}) {
            size_t p;
            while ((p = rest.find(known)) != std::string::npos) rest.erase(p, std::strlen(known));
        }
        for (char c : rest)
            if (std::isalnum(static_cast<unsigned char>(c))) return;
    }
    try {
        if (!Data) Data.emplace();
        std::string work = *Data;
        if (a85) work = ASCII85Decode(work);
        if (flate) work = ZDecompress(work);
        *Data = std::move(work);
    } catch (...) {
        throw EKPPDFError("Problem in input PDF file");
    }
    // written again with this device's filters
    Filters.clear();
    InputFilter.clear();
    PassThrough = false;
}

void TKPPDFStream::WriteStream() {
    if (!Owner) throw EKPPDFError("Object has no owner");
    if (PassThrough) {
        MarkWritten();
        if (!InputFilter.empty()) Filters = "\n/Filter " + InputFilter;
    } else {
        const bool hasData = Data && !Data->empty();
        // an empty stream stays without filters (an empty Flate body is no valid zlib stream)
        if (hasData && !ImageCoded &&
            ((!Compressed && Owner->CompressStreamMethod != kpCompressNone) || ForceCompression)) {
            if (Owner->CompressStreamMethod == kpCompressRunlength) CompressRunLength();
            else CompressFlate(FlateLevelFor(Owner->CompressStreamMethod, Data->size()));
        }
        // deflated data read first: whole by readers that take it in parts
        if (hasData && Filters.rfind("/FlateDecode", 0) == 0) ZReadableInParts(*Data);
        if (hasData) {
            if (Owner->EncodeStreamMethod == kpASCII85Encode) EncodeASCII85();
            else if (Owner->EncodeStreamMethod == kpASCIIHexEncode) EncodeASCIIHex();
        }
        if (!Written) MarkWritten();
        if (!Filters.empty()) Filters = "\n/Filter [" + Filters + "]";
    }
    std::string length1;
    if (FontLength != 0) length1 = " /Length1 " + std::to_string(FontLength);
    if (!Data) Data.emplace();

    Owner->Write(ObjectHeader() + ExtraKeys);
    WriteDictionaryKeys();
    if (Data->empty()) {
        Owner->Write("/Length 0" + Filters + length1 + " >>\r\nstream\r\n");
    } else {
        if (Owner->Encrypted() && !NeverEncrypt)
            EncryptBytes(this, reinterpret_cast<uint8_t*>(Data->data()), Data->size());
        Owner->Write("/Length " + std::to_string(Data->size()) + Filters + length1 + " >>\r\nstream\r\n");
        Owner->WriteBytes(Data->data(), Data->size());
    }
    Owner->Write("\r\nendstream\r\nendobj\r\n");
    Data.reset();
    Filters.clear();
}

}  // namespace kv::pdf
