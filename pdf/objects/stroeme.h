// Stream objects: in-memory data, filters (Flate through zlib, RunLength,
// ASCII85, ASCIIHex), encryption and writing; decoding of input streams.
#pragma once

#include "pdf/objects/objekte.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kv::pdf {

// zlib binding. Levels: 0 none, 1 fastest, 2 zlib's default, 3 level 9; any other value: default.
class EKPCompressionError : public EKPPDFError {
public:
    using EKPPDFError::EKPPDFError;
};
std::string ZCompress(std::string_view data, int level);  // zlib format; throws EKPCompressionError
std::string ZDecompress(std::string_view data);          // inflate into a growing buffer; throws EKPCompressionError

// stream kinds
constexpr uint8_t kpStreamContent = 84;   // 'T': page content streams
constexpr uint8_t kpStreamEmbedded = 69;  // 'E': embedded files

class TKPPDFStream : public TKPCustomPDFType {
public:
    TKPPDFStream(TKPPDFOutput* owner, uint8_t kind = 0);
    const char* ClassName() const override { return "TKPPDFStream"; }

    uint8_t Kind = 0;
    bool ImageCoded = false;        // set by MarkDCT: never compressed again
    std::string Filters;            // last applied first, e.g. /ASCII85Decode/FlateDecode
    std::string InputFilter;        // /Filter value of a copied input stream
    uint32_t FontLength = 0;        // /Length1 when not 0
    bool PassThrough = false;       // written byte for byte
    std::optional<std::string> Data;  // the data buffer (none until ClearData)
    bool NeverEncrypt = false;
    bool ForceCompression = false;
    bool Compressed = false;
    std::string ExtraKeys;          // written right after "<<"

    virtual void ClearData();
    virtual void WriteDictionaryKeys() {}
    virtual void WriteStream();

    void AddText(std::string_view text);       // nothing without a buffer
    void AddWideText(std::u16string_view text);  // UTF-16LE bytes; nothing without a buffer
    void AddContent(std::string_view text);    // creates the buffer if needed

    void CompressFlate(int level);
    void CompressRunLength();
    void EncodeASCII85();
    void EncodeASCIIHex();
    void MarkDCT(bool encode);
    void MarkCCITT(bool encode);

    void DecodeInput();
    void DecodeASCII85();
};

// Filter codings on whole buffers (used by the stream, also usable alone).
std::string RunLengthEncode(std::string_view data);  // with end byte 128
std::string ASCII85Encode(std::string_view data);    // ends with "~>" LF
std::string ASCIIHexEncode(std::string_view data);   // LF after every 40 bytes and at the end
std::string ASCII85Decode(std::string_view data);    // throws EKPPDFError("Encoding Error")

}  // namespace kv::pdf
