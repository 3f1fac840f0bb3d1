#include "pdf/device/bildobjekte.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <new>
#include <system_error>
#include <type_traits>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__)
#include <tmmintrin.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "pdf/objects/objekte.h"
#include "pdf/objects/sicherheit.h"
#include "pdf/objects/stroeme.h"
#include "pdf/objects/zstrom.h"
#include "platform/grossspeicher.h"
#include "platform/jpeg.h"

namespace kv::pdf {

namespace {

constexpr const char* kInvalidBitmap = "Invalid bitmap";

std::string upper(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string dictHead(const std::string& name, int32_t w, int32_t h) {
    return "\n/Type/XObject\n/Subtype/Image\n/Name/" + name + "\n/Width " + std::to_string(w) + "\n/Height " +
           std::to_string(h) + "\n";
}

void putWord(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// One row of w pixels, blue-green-red into red-green-blue.
void bgrToRgbPlain(const uint8_t* __restrict in, char* __restrict out, int32_t w) {
    for (int32_t x = 0; x < w; ++x, in += 3, out += 3) {
        out[0] = static_cast<char>(in[2]);
        out[1] = static_cast<char>(in[1]);
        out[2] = static_cast<char>(in[0]);
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
// Five pixels per byte shuffle; the sixteenth byte written is overwritten by
// the next step, so the loop stops while a whole 16 bytes still fit the row.
__attribute__((target("ssse3"))) void bgrToRgbShuffle(const uint8_t* __restrict in, char* __restrict out,
                                                      int32_t w) {
    const __m128i mask = _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 15);
    int32_t x = 0;
    for (; x + 6 <= w; x += 5, in += 15, out += 15) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(v, mask));
    }
    bgrToRgbPlain(in, out, w - x);
}

void bgrToRgb(const uint8_t* in, char* out, int32_t w) {
    static const bool shuffle = __builtin_cpu_supports("ssse3");
    if (shuffle) bgrToRgbShuffle(in, out, w);
    else bgrToRgbPlain(in, out, w);
}
#else
void bgrToRgb(const uint8_t* in, char* out, int32_t w) { bgrToRgbPlain(in, out, w); }
#endif

// The bytes of a bitmap's rows as tightly packed RGB: the source of
// ZCompressParallel and ZPieceStream (several threads turn their own rows).
ZSource rowSource(const platform::Image& bmp, int32_t w, size_t rowBytes) {
    const uint8_t* first = bmp.scanLine(0);
    const size_t stride = static_cast<size_t>(bmp.stride());
    return [first, stride, rowBytes, w](size_t offset, size_t size, char* out) {
        while (size > 0) {
            const size_t y = offset / rowBytes, at = offset % rowBytes;
            const size_t n = std::min(size, rowBytes - at);
            const uint8_t* in = first + y * stride;
            if (n == rowBytes) {
                bgrToRgb(in, out, w);
            } else {
                // part of a row (where a step begins or ends): the
                // bytes of a cut pixel one by one, whole pixels as above
                auto byteOf = [in](size_t k) { return static_cast<char>(in[k - k % 3 + 2 - k % 3]); };
                size_t k = at;
                char* o = out;
                for (; k < at + n && k % 3 != 0; ++k) *o++ = byteOf(k);
                const size_t pixels = (at + n - k) / 3;
                bgrToRgb(in + k, o, static_cast<int32_t>(pixels));
                o += pixels * 3;
                k += pixels * 3;
                for (; k < at + n; ++k) *o++ = byteOf(k);
            }
            offset += n;
            size -= n;
            out += n;
        }
    };
}

// A buffer for a band's copy, uninitialised. A large one is taken from the
// system in huge pages where it allows that: a fresh buffer of a hundred
// megabytes otherwise costs tens of thousands of page faults, much of what
// deflating beside the drawing gains.
std::shared_ptr<char[]> bandpuffer(size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr size_t seite = size_t(2) << 20;
    if (size >= 4 * seite) {
        const size_t laenge = size + seite;
        void* m = mmap(nullptr, laenge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (m != MAP_FAILED) {
            const auto anfang = (reinterpret_cast<uintptr_t>(m) + seite - 1) & ~uintptr_t(seite - 1);
            madvise(reinterpret_cast<void*>(anfang), size, MADV_HUGEPAGE);
            return std::shared_ptr<char[]>(reinterpret_cast<char*>(anfang),
                                           [m, laenge](char*) { munmap(m, laenge); });
        }
    }
#endif
    return std::shared_ptr<char[]>(new char[std::max<size_t>(size, 1)]);
}

// ---------------------------------------------------------------------------
// Pictures of few colours: an image with a colour table

// The colours of a picture in the order they first appear (top row first,
// each row from the left), at most 256. A colour's key is its pixel's three
// bytes as they lie in the bitmap (blue | green << 8 | red << 16).
class ColourTable {
public:
    static constexpr int kMax = 256;
    ColourTable() { keys_.fill(kEmpty); }
    int size() const { return count_; }
    uint32_t key(int i) const { return colours_[static_cast<size_t>(i)]; }
    // The index of a colour, entered when new; -1 when the table is full.
    int learn(uint32_t key) {
        uint32_t s = slotOf(key);
        for (; keys_[s] != kEmpty; s = (s + 1) & (kSlots - 1))
            if (keys_[s] == key) return index_[s];
        if (count_ == kMax) return -1;
        keys_[s] = key;
        index_[s] = static_cast<uint8_t>(count_);
        colours_[static_cast<size_t>(count_)] = key;
        return count_++;
    }
    // The index of a colour entered before, -1 for another; the table is
    // not changed (threads may ask at once).
    int find(uint32_t key) const {
        for (uint32_t s = slotOf(key); keys_[s] != kEmpty; s = (s + 1) & (kSlots - 1))
            if (keys_[s] == key) return index_[s];
        return -1;
    }

private:
    static constexpr uint32_t kSlots = 1024, kEmpty = 0xFFFFFFFFu;  // no key is kEmpty (24 bits)
    static uint32_t slotOf(uint32_t key) { return (key * 0x9E3779B1u) >> 22; }
    std::array<uint32_t, kSlots> keys_;
    std::array<uint8_t, kSlots> index_{};
    std::array<uint32_t, kMax> colours_{};
    int count_ = 0;
};

uint32_t keyAt(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16; }

// A table's indices through a small direct-mapped cache (a slot holds a key
// and its index): a pixel takes one probe, without a branch that depends on
// the colours; the table is asked only on a miss. With Learn new colours
// are entered in the table, else only the table's colours are found (then
// several threads may look at one table, each with a lookup of its own).
template <bool Learn>
class IndexLookup {
public:
    using Table = std::conditional_t<Learn, ColourTable, const ColourTable>;
    explicit IndexLookup(Table& table) : table_(table) {
        // empty: a key that does not hash to the slot (0 hashes to slot 0)
        slots_.fill(0);
        slots_[0] = 1u << 8;
    }
    int operator()(uint32_t key) {
        uint32_t& e = slots_[(key * 0x9E3779B1u) >> 22];
        if ((e >> 8) == key) return static_cast<int>(e & 0xFF);
        int i;
        if constexpr (Learn) i = table_.learn(key);
        else i = table_.find(key);
        if (i >= 0) e = key << 8 | static_cast<uint32_t>(i);
        return i;
    }

private:
    Table& table_;
    std::array<uint32_t, 1024> slots_;
};

// Bits per index for a table of n colours.
int indexBits(int n) { return n <= 16 ? 4 : 8; }

// The binding level an image is deflated at: for RGB the level of any
// stream of its size, for indices the fastest. Their few byte values give
// the searching levels a great many short matches to try: eight-bit indices
// of a plan's page deflate ten times faster at the fastest level for a
// seventh more bytes, four-bit ones a quarter faster for a fraction more
// (a page with few lines a fifth more), still far fewer than as RGB.
int imageLevel(uint8_t method, size_t total, bool indexed) {
    const int level = FlateLevelFor(method, total);
    return indexed && level > 1 ? 1 : level;
}

// Bytes of a row of w indices of `bits` bits (a row begins on a byte).
size_t indexRowBytes(int32_t w, int bits) {
    return bits == 4 ? (static_cast<size_t>(w) + 1) / 2 : static_cast<size_t>(w);
}

// One row of w pixels as indices of `bits` bits, the first pixel of a byte
// in its high bits; look(key) gives a colour's index or -1. False when a
// colour has none or one too large for the bits (the row is then unfinished).
template <class Look>
bool indexRow(const uint8_t* in, int32_t w, int bits, uint8_t* out, Look& look) {
    const unsigned limit = 1u << bits;
    if (w > 1 && std::memcmp(in, in + 3, static_cast<size_t>(w - 1) * 3) == 0) {  // a row of one colour
        const unsigned i = static_cast<unsigned>(look(keyAt(in)));
        if (i >= limit) return false;
        if (bits == 8) {
            std::memset(out, static_cast<int>(i), static_cast<size_t>(w));
        } else {
            std::memset(out, static_cast<int>(i << 4 | i), static_cast<size_t>(w) / 2);
            if (w & 1) out[w >> 1] = static_cast<uint8_t>(i << 4);
        }
        return true;
    }
    // a pixel's three bytes read as four (the fourth is the next pixel's,
    // or the row's padding): all pixels but the last
    auto key = [in, w](int32_t x) {
        if (x + 1 < w) {
            uint32_t v;
            std::memcpy(&v, in + 3 * x, 4);
            return v & 0xFFFFFFu;
        }
        return keyAt(in + 3 * x);
    };
    if (bits == 8) {
        for (int32_t x = 0; x < w; ++x) {
            const unsigned i = static_cast<unsigned>(look(key(x)));
            if (i >= limit) return false;
            out[x] = static_cast<uint8_t>(i);
        }
        return true;
    }
    int32_t x = 0;
    for (; x + 1 < w; x += 2) {
        const unsigned high = static_cast<unsigned>(look(key(x)));
        const unsigned low = static_cast<unsigned>(look(key(x + 1)));
        if (high >= limit || low >= limit) return false;
        out[x >> 1] = static_cast<uint8_t>(high << 4 | low);
    }
    if (x < w) {
        const unsigned i = static_cast<unsigned>(look(key(x)));
        if (i >= limit) return false;
        out[x >> 1] = static_cast<uint8_t>(i << 4);
    }
    return true;
}

// Every colour of a bitmap's first `rows` rows entered in the table; false
// past 256 colours.
bool learnColours(const platform::Image& bmp, int32_t rows, ColourTable& table) {
    IndexLookup<true> look(table);
    const int32_t w = bmp.width();
    for (int32_t y = 0; y < std::min(rows, bmp.height()); ++y) {
        const uint8_t* in = bmp.scanLine(y);
        for (int32_t x = 0; x < w; ++x, in += 3)
            if (look(keyAt(in)) < 0) return false;
    }
    return true;
}

// The index rows of a bitmap whose colours are all in the table: the source
// of ZCompressParallel (several threads make their own rows).
ZSource indexSource(const platform::Image& bmp, const ColourTable& table, int bits) {
    const int32_t w = bmp.width();
    const size_t rowBytes = indexRowBytes(w, bits);
    return [&bmp, &table, w, bits, rowBytes](size_t offset, size_t size, char* out) {
        IndexLookup<false> find(table);
        std::vector<uint8_t> row;
        while (size > 0) {
            const size_t y = offset / rowBytes, at = offset % rowBytes;
            const size_t n = std::min(size, rowBytes - at);
            const uint8_t* in = bmp.scanLine(static_cast<int32_t>(y));
            if (n == rowBytes) {
                indexRow(in, w, bits, reinterpret_cast<uint8_t*>(out), find);
            } else {  // part of a row, where a step begins or ends
                row.resize(rowBytes);
                indexRow(in, w, bits, row.data(), find);
                std::memcpy(out, row.data() + at, n);
            }
            offset += n;
            size -= n;
            out += n;
        }
    };
}

// The dictionary's keys of an image of indices of `bits` bits into the
// table's colours (written as the stream's own string: encrypted with it).
std::string indexedColours(const ColourTable& table, int bits, TKPImageStream* stream) {
    std::string rgb;
    for (int i = 0; i < table.size(); ++i) {
        const uint32_t k = table.key(i);
        rgb += {static_cast<char>(k >> 16), static_cast<char>(k >> 8), static_cast<char>(k)};
    }
    rgb = EncryptText(stream, rgb);
    return "/BitsPerComponent " + std::to_string(bits) + "\n/ColorSpace [/Indexed /DeviceRGB " +
           std::to_string(table.size() - 1) + " " +
           HexString(reinterpret_cast<const uint8_t*>(rgb.data()), rgb.size()) + "]\n";
}

// Index rows of `from` bits turned into rows of `to` bits (8) or RGB (24),
// handed on in parts of about a megabyte: the data of a picture fed at
// one depth, replayed into the stream of the next.
class Deepening {
public:
    Deepening(const ColourTable& table, int32_t w, int from, int to, std::function<void(const char*, size_t)> put)
        : table_(table), w_(w), from_(from), to_(to), inRow_(indexRowBytes(w, from)),
          outRow_(to == 24 ? size_t(w) * 3 : indexRowBytes(w, to)), put_(std::move(put)) {
        row_.reserve(inRow_);
        out_.reserve(kPart + outRow_);
    }
    void take(const char* data, size_t size) {
        const auto* p = reinterpret_cast<const uint8_t*>(data);
        while (size > 0) {
            if (row_.empty() && size >= inRow_) {
                turn(p);
                p += inRow_;
                size -= inRow_;
                continue;
            }
            const size_t n = std::min(size, inRow_ - row_.size());
            row_.insert(row_.end(), p, p + n);
            p += n;
            size -= n;
            if (row_.size() == inRow_) {
                turn(row_.data());
                row_.clear();
            }
        }
    }
    void finish() {
        if (!out_.empty()) put_(out_.data(), out_.size());
        out_.clear();
    }

private:
    static constexpr size_t kPart = size_t(1) << 20;
    void turn(const uint8_t* in) {
        const size_t at = out_.size();
        out_.resize(at + outRow_);
        char* o = out_.data() + at;
        for (int32_t x = 0; x < w_; ++x) {
            const int i = from_ == 4 ? (in[x >> 1] >> ((x & 1) ? 0 : 4)) & 15 : in[x];
            if (to_ == 24) {
                const uint32_t k = table_.key(i);
                *o++ = static_cast<char>(k >> 16);
                *o++ = static_cast<char>(k >> 8);
                *o++ = static_cast<char>(k);
            } else {
                *o++ = static_cast<char>(i);
            }
        }
        if (out_.size() >= kPart) finish();
    }
    const ColourTable& table_;
    const int32_t w_;
    const int from_, to_;
    const size_t inRow_, outRow_;
    std::function<void(const char*, size_t)> put_;
    std::vector<uint8_t> row_;
    std::vector<char> out_;
};

}  // namespace

void TKPImageStream::WriteDictionaryKeys() { Owner->Write(DictText); }

TKPImages::TKPImages(TKPPDFOutput* owner, ResourceTable* resources) : Owner(owner), Resources(resources) {
    if (!owner) throw EKPPDFError("Object has no owner");
}

TKPImages::~TKPImages() = default;

int32_t TKPImages::nextNumber() const {
    if (Resources) return static_cast<int32_t>(Resources->Images().size()) + 1;
    return static_cast<int32_t>(list_.size()) + 1;
}

std::string TKPImages::takeName(int32_t number) {
    if (PresetName.empty()) return "kpt" + std::to_string(number);
    std::string n = std::move(PresetName);
    PresetName.clear();
    return n;
}

int32_t TKPImages::enter(std::unique_ptr<TKPImageStream> stream, const std::string& ownName) {
    TKPImageStream* s = stream.get();
    int32_t n;
    if (Resources) {
        n = Resources->AddImage(s->GetReference(), ownName);
    } else {
        n = static_cast<int32_t>(list_.size()) + 1;
    }
    if (list_.size() < static_cast<size_t>(n)) list_.resize(static_cast<size_t>(n), nullptr);
    list_[static_cast<size_t>(n) - 1] = s;
    owned_.push_back(std::move(stream));
    if (!ownName.empty()) NameToImage[upper(ownName)] = n;
    if (!s->ImageName.empty()) firstByName_.emplace(upper(s->ImageName), n);
    if (SoftMaskNext) {
        SoftMaskNext = false;
        CurrentSoftMask = s;
    }
    return n;
}

TKPImageStream* TKPImages::Image(int32_t n) const {
    if (n < 1 || static_cast<size_t>(n) > list_.size()) return nullptr;
    return list_[static_cast<size_t>(n) - 1];
}

bool TKPImages::ImageSize(int32_t n, int32_t& width, int32_t& height) const {
    const TKPImageStream* s = Image(n);
    if (!s || s->Width == 0 || s->Height == 0) return false;
    width = s->Width;
    height = s->Height;
    return true;
}

std::array<uint8_t, 16> TKPImages::digest(const void* data, size_t size, const uint32_t* key) const {
    MD5Context c;
    MD5Init(c);
    MD5Update(c, data, size);
    std::string words;
    if (key) putWord(words, *key);
    putWord(words, static_cast<uint32_t>(Alpha));
    MD5Update(c, words.data(), words.size());
    std::array<uint8_t, 16> d{};
    MD5Final(c, d.data());
    return d;
}

int32_t TKPImages::findDuplicate(uint64_t size, uint32_t sizeKey, const std::array<uint8_t, 16>& d,
                                 bool compareMask) const {
    for (size_t i = 0; i < list_.size(); ++i) {
        const TKPImageStream* s = list_[i];
        if (!s || !s->HasDigest) continue;
        if (s->DataSize == size && s->SizeKey == sizeKey && s->Digest == d &&
            (!compareMask || s->SoftMask == CurrentSoftMask))
            return static_cast<int32_t>(i) + 1;
    }
    return -1;
}

// ---------------------------------------------------------------------------
// Bitmaps

std::unique_ptr<TKPImageStream> TKPImages::newStream(int32_t number, int32_t w, int32_t h, std::string& d) {
    auto s = std::make_unique<TKPImageStream>(Owner);
    s->Width = w;
    s->Height = h;
    s->ImageName = "kpt" + std::to_string(number);
    d = dictHead(s->ImageName, w, h);
    // a transparency set before the bitmap: its soft mask
    if (CurrentSoftMask && !SoftMaskNext) {
        s->SoftMask = CurrentSoftMask;
        d += "/SMask " + CurrentSoftMask->GetReference() + "\n";
        CurrentSoftMask = nullptr;
        Alpha = -1;
    }
    return s;
}

void TKPImages::rgbColours(std::string& d) const {
    d += "/BitsPerComponent 8\n/ColorSpace/DeviceRGB\n";
    if (TransparentColor) {  // the colour keyed out
        const uint32_t c = *TransparentColor;
        const unsigned r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
        char buf[80];
        std::snprintf(buf, sizeof buf, "/Mask [%u %u %u %u %u %u]\n", r, r, g, g, b, b);
        d += buf;
    }
}

std::unique_ptr<TKPImageStream> TKPImages::bitmapToStream(const platform::Image& bmp, bool forceLossless,
                                                          int32_t number, size_t workers, size_t pieceThreads,
                                                          bool palette) {
    const int32_t w = bmp.width(), h = bmp.height();
    std::string d;
    auto s = newStream(number, w, h, d);
    const bool small = w <= 8 && h <= 8;
    if (!JPEG || small || TransparentColor || forceLossless) {
        const uint8_t method = Owner->CompressStreamMethod;
        const bool flate = method != kpCompressNone && method != kpCompressRunlength;
        // With `palette` a deflated picture of at most 256 colours is written
        // as indices into a table of them (a third of the bytes or less, the
        // same pixels), else as RGB; BGR rows (top row first in our bitmaps)
        // into tightly packed rows of either.
        ColourTable table;
        const bool indexed = palette && flate && !TransparentColor && learnColours(bmp, h, table);
        const int bits = indexed ? indexBits(table.size()) : 24;
        const size_t rowBytes = indexed ? indexRowBytes(w, bits) : static_cast<size_t>(w) * 3;
        const size_t total = rowBytes * static_cast<size_t>(h);
        IndexLookup<false> find(table);
        auto turnRow = [&](int32_t y, char* out) {
            if (indexed) indexRow(bmp.scanLine(y), w, bits, reinterpret_cast<uint8_t*>(out), find);
            else bgrToRgb(bmp.scanLine(y), out, w);
        };
        if (indexed) d += indexedColours(table, bits, s.get());
        else rgbColours(d);
        // With workers the caller draws on into the same bitmap: a worker
        // gets its own copy of the rows and deflates them, the stream is
        // written when its turn comes. Without memory for the copy or
        // without a thread the rows are deflated here, as without workers.
        std::future<std::string> data;
        if (flate && workers > 0) {
            try {
                std::shared_ptr<char[]> rows = bandpuffer(total);
                char* out = rows.get();
                for (int32_t y = 0; y < h; ++y, out += rowBytes) turnRow(y, out);
                const int level = imageLevel(method, total, indexed);
                data = std::async(std::launch::async, [rows, total, level, pieceThreads] {
                    return ZCompressParallel(std::string_view(rows.get(), total), level, pieceThreads);
                });
            } catch (const std::bad_alloc&) {
            } catch (const std::system_error&) {
            }
        }
        if (data.valid()) {
            s->DictText = std::move(d);
            s->ObjectNumber();  // the number a stream written at once would take
            TKPImageStream* p = s.get();
            Owner->DeferWrite(
                std::move(data),
                [p](std::string z) {
                    p->Data = std::move(z);
                    p->Filters = "/FlateDecode";
                    p->Compressed = true;
                    p->WriteStream();
                },
                workers);
            return s;
        }
        if (flate && pieceThreads > 0) {
            // the threads turn their own rows, straight from the bitmap
            const ZSource rows = indexed ? indexSource(bmp, table, bits) : rowSource(bmp, w, rowBytes);
            s->Data = ZCompressParallel(total, rows, imageLevel(method, total, indexed), pieceThreads);
            s->Filters = "/FlateDecode";
            s->Compressed = true;
        } else if (flate) {
            // deflated as the rows are turned, through a small buffer: the
            // uncompressed picture is never held as a whole
            ZDeflater z(imageLevel(method, total, indexed), total);
            const size_t rowsPerChunk = std::max<size_t>(1, (size_t(128) << 10) / rowBytes);
            std::unique_ptr<char[]> chunk(new char[rowsPerChunk * rowBytes]);
            for (int32_t y = 0; y < h;) {
                const int32_t rows = static_cast<int32_t>(std::min<size_t>(rowsPerChunk, size_t(h - y)));
                char* out = chunk.get();
                for (int32_t r = 0; r < rows; ++r, ++y, out += rowBytes) turnRow(y, out);
                z.Feed(chunk.get(), static_cast<size_t>(rows) * rowBytes);
            }
            s->Data = z.Finish();
            s->Filters = "/FlateDecode";
            s->Compressed = true;
        } else {
            std::string& data = s->Data.emplace();
            data.resize(total);
            char* out = data.data();
            for (int32_t y = 0; y < h; ++y, out += rowBytes) turnRow(y, out);
        }
    } else {
        d += "/BitsPerComponent 8\n/ColorSpace/DeviceRGB\n";
        std::string jpg = platform::jpegEncode(bmp, std::clamp(JPEGQuality, 1, 100));
        if (jpg.empty()) throw EKPPDFError("JPEG compression failed");
        s->Data = std::move(jpg);
        s->MarkDCT(false);
    }
    s->DictText = std::move(d);
    s->WriteStream();
    return s;
}

std::unique_ptr<TKPImageStream> TKPImages::bandsToStream(int32_t w, int32_t h, const BandSource& band,
                                                         int32_t number, size_t pieceThreads, bool palette) {
    const bool small = w <= 8 && h <= 8;
    const uint8_t method = Owner->CompressStreamMethod;
    auto nextBand = [&](int32_t y) {
        const platform::Image* b = band(y);
        if (!b || b->empty() || b->width() != w) throw EKPPDFError("Invalid band");
        return b;
    };
    if ((JPEG && !small && !TransparentColor) || method == kpCompressRunlength || method == kpCompressNone) {
        // coded as a whole: the bands first joined into one bitmap
        platform::Image whole(w, h);
        for (int32_t y = 0; y < h;) {
            const platform::Image* b = nextBand(y);
            const int32_t rows = std::min(b->height(), h - y);
            for (int32_t r = 0; r < rows; ++r) std::memcpy(whole.scanLine(y + r), b->scanLine(r), size_t(w) * 3);
            y += rows;
        }
        band(h);
        return bitmapToStream(whole, false, number, 0, pieceThreads, palette);
    }
    std::string d;
    auto s = newStream(number, w, h, d);
    // With `palette` the picture is written as bitmapToStream writes it
    // whole: indices into the table of its colours while it has at most 256
    // (of 4 bits while at most 16), else RGB. The table grows band by band;
    // when a band brings more colours than the indices fed so far can hold,
    // those are fed again at the next depth (inflated from what was deflated
    // of them). With threads for deflating a band's indices are deflated
    // while the next band is drawn (into the bitmap: the indices have a
    // buffer of their own).
    ColourTable table;
    int bits = palette && !TransparentColor ? 0 : 24;  // 0: no band yet
    auto totalOf = [w, h](int b) {
        return (b == 24 ? static_cast<size_t>(w) * 3 : indexRowBytes(w, b)) * static_cast<size_t>(h);
    };
    std::unique_ptr<ZPieceStream> z;
    platform::Grossfeld<uint8_t> indices;  // a band's indices (in huge pages: megabytes filled at once)
    std::future<void> feeding;  // the last band's indices being deflated
    auto fed = [&] {
        if (feeding.valid()) feeding.get();
    };
    auto open = [&](int b) {
        const size_t total = totalOf(b);
        z = std::make_unique<ZPieceStream>(total, imageLevel(method, total, b != 24), pieceThreads, kZPieceSize,
                                           b != 24);
    };
    // the rows fed so far at the depth `bits` fed again at the depth b
    auto deepen = [&](int b) {
        fed();
        std::unique_ptr<ZPieceStream> before = std::move(z);
        open(b);
        Deepening again(table, w, bits, b, [&](const char* p, size_t n) {
            z->Feed(n, [p](size_t offset, size_t size, char* out) { std::memcpy(out, p + offset, size); });
        });
        if (before) before->Replay([&again](const char* p, size_t n) { again.take(p, n); });
        again.finish();
        bits = b;
    };
    if (bits == 24) open(24);
    IndexLookup<true> learn(table);
    for (int32_t y = 0; y < h;) {
        const platform::Image* b = nextBand(y);
        const int32_t rows = std::min(b->height(), h - y);
        while (bits != 24) {
            // the band's indices at the depth so far, the table learning its
            // new colours (once the band before is deflated: the same buffer)
            fed();
            const int depth = bits == 0 ? 4 : bits;
            const size_t rowBytes = indexRowBytes(w, depth);
            platform::Grossfeld<uint8_t>& out = indices;
            out.resize(rowBytes * static_cast<size_t>(rows));
            bool fits = true;
            for (int32_t r = 0; r < rows && fits; ++r)
                fits = indexRow(b->scanLine(r), w, depth, out.data() + rowBytes * static_cast<size_t>(r), learn);
            if (!fits) {
                // a colour past the depth's indices, or past the table
                const int next =
                    depth == 4 && table.size() <= ColourTable::kMax && learnColours(*b, rows, table) ? 8 : 24;
                if (bits == 0) {
                    bits = next;
                    open(bits);
                } else {
                    deepen(next);
                }
                continue;
            }
            if (bits == 0) {
                bits = depth;
                open(bits);
            }
            const uint8_t* p = out.data();
            const size_t n = out.size();
            ZPieceStream* stream = z.get();
            auto feed = [stream, p, n] {
                stream->Feed(n, [p](size_t offset, size_t size, char* o) { std::memcpy(o, p + offset, size); });
            };
            // beside the next band's drawing when there are threads for
            // deflating at all, else here
            if (pieceThreads > 1) {
                try {
                    feeding = std::async(std::launch::async, feed);
                } catch (const std::system_error&) {  // no thread: deflated here
                    feed();
                }
            } else {
                feed();
            }
            break;
        }
        if (bits == 24) {
            fed();
            const size_t rowBytes = static_cast<size_t>(w) * 3;
            z->Feed(static_cast<size_t>(rows) * rowBytes, rowSource(*b, w, rowBytes));
        }
        y += rows;
    }
    fed();
    band(h);  // the bands are all deflated
    platform::Grossfeld<uint8_t>().swap(indices);
    s->Data = z->Finish();
    s->Filters = "/FlateDecode";
    s->Compressed = true;
    if (bits == 24) rgbColours(d);
    else d += indexedColours(table, bits, s.get());
    s->DictText = std::move(d);
    s->WriteStream();
    return s;
}

int32_t TKPImages::RegisterBands(int32_t width, int32_t height, const BandSource& band, size_t pieceThreads,
                                 bool palette) {
    if (width <= 0 || height <= 0 || !band) {
        Owner->ReportMessage(2, kInvalidBitmap);
        return -1;
    }
    const int32_t n = nextNumber();
    auto s = bandsToStream(width, height, band, n, pieceThreads, palette);
    return enter(std::move(s), {});
}

int32_t TKPImages::RegisterBitmap(const platform::Image* bitmap, bool forceLossless, size_t workers,
                                  size_t pieceThreads, bool palette) {
    if (!bitmap || bitmap->empty()) {
        Owner->ReportMessage(2, kInvalidBitmap);
        return -1;
    }
    const int32_t n = nextNumber();
    auto s = bitmapToStream(*bitmap, forceLossless, n, workers, pieceThreads, palette);
    return enter(std::move(s), {});
}

std::unique_ptr<TKPImageStream> TKPImages::BitmapStream(const platform::Image* bitmap, bool forceLossless) {
    if (!bitmap || bitmap->empty()) {
        Owner->ReportMessage(2, kInvalidBitmap);
        return nullptr;
    }
    return bitmapToStream(*bitmap, forceLossless, nextNumber());
}

// ---------------------------------------------------------------------------
// Raw pixels

int32_t TKPImages::RegisterRaw(const void* data, int32_t bytesPerRow, int32_t width, int32_t height, uint32_t key,
                               int32_t bitsPerPixel) {
    const int32_t comps = bitsPerPixel == 24 ? 3 : bitsPerPixel == 8 ? 1 : 0;
    const size_t stride = static_cast<size_t>(std::llabs(static_cast<long long>(bytesPerRow)));
    if (!data || comps == 0 || width <= 0 || height <= 0 ||
        stride < static_cast<size_t>(width) * static_cast<size_t>(comps)) {
        Owner->ReportMessage(2, kInvalidBitmap);
        return -1;
    }
    if (!PresetName.empty()) {
        auto it = NameToImage.find(upper(PresetName));
        if (it != NameToImage.end()) {
            PresetName.clear();
            if (SoftMaskNext) {
                SoftMaskNext = false;
                CurrentSoftMask = Image(it->second);
            }
            return it->second;
        }
    }
    const size_t size = stride * static_cast<size_t>(height);
    const uint32_t sizeKey = static_cast<uint32_t>(width) * 65536u + static_cast<uint32_t>(height);
    const auto dg = digest(data, size, &key);
    if (!DontSearchForImageDuplicates) {
        const int32_t dup = findDuplicate(size, sizeKey, dg, true);
        if (dup > 0) return dup;
    }
    const int32_t n = nextNumber();
    const bool preset = !PresetName.empty();
    auto s = std::make_unique<TKPImageStream>(Owner);
    s->ImageName = takeName(n);
    s->Width = width;
    s->Height = height;
    s->DataSize = size;
    s->SizeKey = sizeKey;
    s->Digest = dg;
    s->HasDigest = true;
    std::string d = dictHead(s->ImageName, width, height);
    if (CurrentSoftMask && !SoftMaskNext) {
        s->SoftMask = CurrentSoftMask;
        d += "/SMask " + CurrentSoftMask->GetReference() + "\n";
        CurrentSoftMask = nullptr;
        Alpha = -1;
    }
    d += comps == 3 ? "/BitsPerComponent 8/ColorSpace/DeviceRGB\n" : "/BitsPerComponent 8/ColorSpace/DeviceGray\n";
    s->DictText = std::move(d);
    // rows of exactly width pixels (padding of wider rows is left out)
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(comps);
    const auto* in = static_cast<const uint8_t*>(data);
    const size_t total = rowBytes * static_cast<size_t>(height);
    const uint8_t method = Owner->CompressStreamMethod;
    if (method != kpCompressNone && method != kpCompressRunlength) {
        // deflated straight from the caller's rows, without a copy
        ZDeflater z(FlateLevelFor(method, total), total);
        if (rowBytes == stride) z.Feed(in, total);
        else
            for (int32_t y = 0; y < height; ++y) z.Feed(in + stride * static_cast<size_t>(y), rowBytes);
        s->Data = z.Finish();
        s->Filters = "/FlateDecode";
        s->Compressed = true;
        s->WriteStream();
        const std::string ownName = preset ? s->ImageName : std::string();
        return enter(std::move(s), ownName);
    }
    std::string& buf = s->Data.emplace();
    if (rowBytes == stride) {
        buf.assign(reinterpret_cast<const char*>(in), size);
    } else {
        buf.reserve(rowBytes * static_cast<size_t>(height));
        for (int32_t y = 0; y < height; ++y)
            buf.append(reinterpret_cast<const char*>(in + stride * static_cast<size_t>(y)), rowBytes);
    }
    s->WriteStream();
    const std::string ownName = preset ? s->ImageName : std::string();
    return enter(std::move(s), ownName);
}

// ---------------------------------------------------------------------------
// Pre-formatted data

int32_t TKPImages::RegisterPreformatted(const platform::Image* bitmap, const void* data, size_t length,
                                        int32_t format, int32_t width, int32_t height) {
    if (bitmap && !bitmap->empty()) {
        width = bitmap->width();
        height = bitmap->height();
    }
    if (width <= 0 || height <= 0) return -1;
    const bool known = (format >= 2 && format <= 10);
    if (!known || !data || length == 0) {
        Owner->ReportMessage(2, kInvalidBitmap);
        return -1;
    }
    const bool ccitt = format >= 3 && format <= 5;
    const uint32_t sizeKey = static_cast<uint32_t>(width) * 65536u + static_cast<uint32_t>(height);
    std::array<uint8_t, 16> dg{};
    if (!ccitt) {
        dg = digest(data, length, nullptr);
        const int32_t dup = findDuplicate(length, sizeKey, dg, false);
        if (dup > 0) {
            if (!PresetName.empty()) {
                NameToImage["AUTO__" + upper(PresetName)] = dup;
                PresetName.clear();
            }
            return dup;
        }
    }
    if (format >= 8) {
        // uncompressed pixels must fill the picture
        const size_t comps = format == 8 ? 3 : format == 9 ? 4 : 1;
        if (length < comps * static_cast<size_t>(width) * static_cast<size_t>(height)) {
            Owner->ReportMessage(2, kInvalidBitmap);
            return -1;
        }
    }
    const int32_t n = nextNumber();
    const bool preset = !PresetName.empty();
    auto s = std::make_unique<TKPImageStream>(Owner);
    s->ImageName = takeName(n);
    s->Width = width;
    s->Height = height;
    s->DataSize = length;
    s->SizeKey = sizeKey;
    s->Digest = dg;
    s->HasDigest = !ccitt;
    std::string d = dictHead(s->ImageName, width, height);
    s->Data.emplace(static_cast<const char*>(data), length);
    switch (format) {
        case 2: case 8: d += "/BitsPerComponent 8\n/ColorSpace/DeviceRGB\n"; break;
        case 6: case 9: d += "/BitsPerComponent 8\n/ColorSpace/DeviceCMYK\n"; break;
        case 7: case 10: d += "/BitsPerComponent 8\n/ColorSpace/DeviceGray\n"; break;
        default: {
            d += "/BitsPerComponent 1 /ColorSpace/DeviceGray /DecodeParms <</BlackIs1 false /EndOfLine false "
                 "/EndOfBlock false ";
            d += format == 3 ? "/K -1 " : format == 4 ? "/K 0 " : "/K 1 ";
            d += "/Columns " + std::to_string(width) + " /Rows " + std::to_string(height) + ">> ";
        }
    }
    if (format == 2 || format == 6 || format == 7) {
        s->MarkDCT(false);
    } else if (ccitt) {
        s->MarkCCITT(false);
        // fax data stays as it is: a Flate filter in front would take the /DecodeParms
        s->ImageCoded = true;
    }
    s->DictText = std::move(d);
    s->WriteStream();
    const std::string ownName = preset ? s->ImageName : std::string();
    return enter(std::move(s), ownName);
}

int32_t TKPImages::RegisterFile(const std::string& name, std::istream* stream) {
    const std::string key = upper(name);
    if (!key.empty()) {
        auto it = NameToImage.find(key);
        if (it != NameToImage.end()) return it->second;
    }
    if (!Loader) return -1;
    const int32_t n = Loader(name, stream);
    if (n > 0 && !key.empty()) NameToImage[key] = n;
    return n > 0 ? n : -1;
}

int32_t TKPImages::RegisterNamed(std::unique_ptr<TKPImageStream> stream) {
    if (!stream) return -1;
    const std::string name = stream->ImageName;
    return enter(std::move(stream), name);
}

int32_t TKPImages::FindByName(const std::string& name) const {
    auto it = firstByName_.find(upper(name));
    return it == firstByName_.end() ? 0 : it->second;
}

// ---------------------------------------------------------------------------
// Transparency and drawing

void TKPImages::SetFillAlpha(int32_t alpha) {
    if (alpha < 0) {
        SoftMaskNext = true;
        return;
    }
    alpha = std::min(alpha, 255);
    char name[32];
    std::snprintf(name, sizeof name, "__Trans__%x", static_cast<unsigned>(alpha));
    const uint8_t byte = static_cast<uint8_t>(alpha);
    const std::string saved = std::move(PresetName);
    PresetName = name;
    SoftMaskNext = true;
    CurrentSoftMask = nullptr;
    Alpha = -1;
    RegisterRaw(&byte, 1, 1, 1, 0, 8);
    PresetName = saved;
    SoftMaskNext = false;
    Alpha = alpha;
}

std::string TKPImages::DrawImage(int32_t n, bool clip, float x, float y, float w, float h, double pageHeight,
                                 bool flipped, std::string_view clipPath) {
    if (!(n > 0 || !PresetName.empty())) return {};
    if (!(std::fabs(w) >= 0.01f && std::fabs(h) >= 0.01f)) return {};
    std::string name;
    if (!PresetName.empty()) name = PresetName;
    else if (const TKPImageStream* s = Image(n)) name = s->ImageName;
    else name = "kpt" + std::to_string(n);
    auto it = NameToImage.find("AUTO__" + upper(name));
    if (it != NameToImage.end())
        if (const TKPImageStream* s = Image(it->second)) name = s->ImageName;
    if (OnCloseOutput) OnCloseOutput();
    if (OnThumbnailRect) OnThumbnailRect(x, y, w, h, 0xC0C0C0);
    std::string c = "q ";
    if (clip) c += std::string(clipPath);
    c += FormatNumber(w) + " 0 0 " + FormatNumber(flipped ? -h : h) + " " + FormatNumber(x) + " " +
         FormatNumber(pageHeight - y - h) + " cm /" + name + " Do Q\n";
    return c;
}

}  // namespace kv::pdf
