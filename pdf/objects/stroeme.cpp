#include "pdf/objects/stroeme.h"
#include "pdf/objects/zstrom.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <memory>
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

struct ZDeflater::Impl {
    z_stream zs{};
    std::unique_ptr<char[]> out;  // left uninitialised: pages never written are never touched
    size_t capacity = 0;
    bool open = false;

    void grow() {
        const size_t done = capacity - zs.avail_out;
        const size_t cap = capacity + capacity / 2 + 1024;
        std::unique_ptr<char[]> bigger(new char[cap]);
        std::memcpy(bigger.get(), out.get(), done);
        out = std::move(bigger);
        capacity = cap;
        zs.next_out = reinterpret_cast<Bytef*>(out.get() + done);
        zs.avail_out = static_cast<uInt>(std::min<size_t>(cap - done, UINT32_MAX));
    }
    [[noreturn]] void fail() {
        deflateEnd(&zs);
        open = false;
        throw EKPCompressionError("Compression error");
    }
};

ZDeflater::ZDeflater(int level, size_t expected) : impl_(std::make_unique<Impl>()) {
    int zl = Z_DEFAULT_COMPRESSION;
    switch (level) {
        case 0: zl = Z_NO_COMPRESSION; break;
        case 1: zl = Z_BEST_SPEED; break;
        case 2: zl = Z_DEFAULT_COMPRESSION; break;
        case 3: zl = Z_BEST_COMPRESSION; break;
        default: break;
    }
    Impl& d = *impl_;
    if (deflateInit(&d.zs, zl) != Z_OK) throw EKPCompressionError("Compression error");
    d.open = true;
    d.capacity = expected + (expected + 5) / 10 + 16;
    d.out.reset(new char[d.capacity]);
    d.zs.next_out = reinterpret_cast<Bytef*>(d.out.get());
    d.zs.avail_out = static_cast<uInt>(std::min<size_t>(d.capacity, UINT32_MAX));
}

ZDeflater::~ZDeflater() {
    if (impl_ && impl_->open) deflateEnd(&impl_->zs);
}

void ZDeflater::Feed(const void* data, size_t size) {
    Impl& d = *impl_;
    if (!d.open) throw EKPCompressionError("Compression error");
    auto* p = static_cast<const Bytef*>(data);
    while (size > 0) {
        const size_t part = std::min<size_t>(size, UINT32_MAX);
        d.zs.next_in = const_cast<Bytef*>(p);
        d.zs.avail_in = static_cast<uInt>(part);
        while (d.zs.avail_in > 0) {
            if (d.zs.avail_out == 0) d.grow();
            const int rc = deflate(&d.zs, Z_NO_FLUSH);
            if (rc != Z_OK && rc != Z_BUF_ERROR) d.fail();
        }
        p += part;
        size -= part;
    }
}

std::string ZDeflater::Finish() {
    Impl& d = *impl_;
    if (!d.open) throw EKPCompressionError("Compression error");
    d.zs.next_in = nullptr;
    d.zs.avail_in = 0;
    while (true) {
        if (d.zs.avail_out == 0) d.grow();
        const int rc = deflate(&d.zs, Z_FINISH);
        if (rc == Z_STREAM_END) break;
        if (rc != Z_OK && rc != Z_BUF_ERROR) d.fail();
        if (d.zs.avail_out != 0 && rc == Z_BUF_ERROR) d.fail();
    }
    const size_t done = reinterpret_cast<char*>(d.zs.next_out) - d.out.get();
    deflateEnd(&d.zs);
    d.open = false;
    std::string result(d.out.get(), done);
    d.out.reset();
    return result;
}

std::string ZCompress(std::string_view data, int level) {
    ZDeflater d(level, data.size());
    d.Feed(data.data(), data.size());
    return d.Finish();
}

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
