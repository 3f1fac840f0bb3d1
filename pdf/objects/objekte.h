// PDF object model: base class of every indirect object, the small value
// classes, the output primitives of the document device and the formatting
// helpers (numbers, strings, names, dates) plus the per-object encryption step.
#pragma once

#include <cstdint>
#include <ctime>
#include <deque>
#include <functional>
#include <future>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kv::pdf {

class TKPCustomPDFType;
class TKPPDFString;

// Exceptions of the object model and device carry fixed English texts.
class EKPPDFError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Compression and encoding methods of the device (component properties).
enum TKPCompressStreamMethod : uint8_t {
    kpCompressNone = 0,
    kpCompressFlate = 1,
    kpCompressRunlength = 2,
    kpCompressFastFlate = 3,
};
enum TKPEncodeStreamMethod : uint8_t {
    kpEncodeNone = 0,
    kpASCII85Encode = 1,
    kpASCIIHexEncode = 2,
};

// The output side of the document device: output stream, cross-reference
// lists per update section, encryption key, callbacks and the output
// primitives every object writes through. The document device derives from it.
class TKPPDFOutput {
public:
    using ErrorEvent = std::function<void(TKPPDFOutput* device, int kind, const std::string& message, int code)>;
    // (device, user data, code, message, length)
    using MessageCallback = std::function<void(TKPPDFOutput* device, void* userData, int code,
                                               const std::u16string& message, int length)>;
    // (device, user data, kind, code, message)
    using StatusCallback = std::function<void(TKPPDFOutput* device, void* userData, int kind, int code,
                                              const std::u16string& message)>;
    using ObjectWriter = std::function<void(TKPPDFOutput* device, TKPCustomPDFType* object)>;

    TKPPDFOutput();
    virtual ~TKPPDFOutput();
    TKPPDFOutput(const TKPPDFOutput&) = delete;
    TKPPDFOutput& operator=(const TKPPDFOutput&) = delete;

    // --- output state ---
    std::iostream* OutputStream = nullptr;  // file or memory stream
    bool OutputIsCallers = false;            // the caller owns the stream: never freed here
    bool OutputInMemory = false;             // OutputStream is a memory stream
    std::string OutputFileName;              // name of the file actually opened
    int32_t ReadMode = 0;                    // 0 = writing
    bool DocumentOpen = false;
    bool PageOpen = false;

    // --- cross-reference: one list per update section; entry 0 of the first is the free head ---
    std::vector<std::vector<std::string>> XRef;
    std::vector<int64_t> SectionStart;       // output position where each section starts
    int32_t CurrentSection = 0;

    // --- settings read by streams ---
    uint8_t CompressStreamMethod = kpCompressNone;
    uint8_t EncodeStreamMethod = kpEncodeNone;

    // --- encryption: empty file key = document not encrypted (set by the security handler) ---
    std::string FileKey;  // 5 bytes (40-bit) or 16 bytes (128-bit)
    bool Encrypted() const { return !FileKey.empty(); }

    // --- callbacks ---
    ErrorEvent OnError;
    MessageCallback OnMessage;
    StatusCallback OnStatus;
    void* UserData = nullptr;
    ObjectWriter OnWriteObject;  // replaces WriteObject for every object when set (unused by the program)

    // --- output primitives ---
    void Write(std::string_view text);
    void WriteLn(std::string_view text = {});
    void WriteBytes(const void* data, size_t count);  // raw bytes (stream data)
    void WriteNumber(double value);
    void WriteMediaBox(double width, double height);
    void WriteTextKey(TKPCustomPDFType* ownerObject, std::string_view key, std::string_view value);
    void ReportMessage(int code, const std::string& text);
    virtual void CheckPageStarted();
    TKPPDFString* SharedRawObject();
    void StartUpdateSection();
    void SaveOutputToFile(const std::string& name);
    int64_t CopyOutput(char* buffer, int64_t bufferSize);
    virtual void CloseOutput();

    // current byte position of the output stream (0 without one)
    int64_t OutputPosition() const;
    // number of entries in the current section's cross-reference list
    uint32_t XRefCount() const;
    // clear all cross-reference lists to a fresh first section holding the free head
    void ResetCrossReference();

    // Marks the drawing state as changed so that the next drawing writes it
    // again (the document device forwards this to its device-context stack).
    virtual void InvalidateDrawingState() {}

    // A write to the output stream failed (errno value); called before the
    // stream's exception goes on to the caller (the document device reports it).
    virtual void OutputWriteFailed(int /*ErrorNumber*/) {}

    // Stream data deflated on a worker thread while the caller goes on: the
    // worker gets its own bytes and returns the compressed bytes, nothing
    // else. `write` runs on this thread with the result, before anything
    // else is written, so the file stays the same as if written at once.
    // At most `inFlight` such streams wait; the oldest is written first.
    void DeferWrite(std::future<std::string> data, std::function<void(std::string)> write, size_t inFlight);
    // Writes every waiting stream, oldest first.
    void FlushDeferred();
    size_t DeferredCount() const { return deferred_.size(); }

private:
    struct DeferredWrite {
        std::future<std::string> data;
        std::function<void(std::string)> write;
    };
    void flushOldest();
    void dropDeferred();  // waits for the workers, writes nothing
    std::unique_ptr<TKPPDFString> sharedRaw_;
    std::deque<DeferredWrite> deferred_;
    bool flushing_ = false;
};

// Base of every indirect object.
class TKPCustomPDFType {
public:
    explicit TKPCustomPDFType(TKPPDFOutput* owner);
    virtual ~TKPCustomPDFType() = default;
    TKPCustomPDFType(const TKPCustomPDFType&) = delete;
    TKPCustomPDFType& operator=(const TKPCustomPDFType&) = delete;

    TKPPDFOutput* const Owner;
    int32_t Section = 0;          // update section (the device's current one at creation)
    uint32_t FObjectNumber = 0;   // 0 until referenced or written
    std::string ResourceName;     // key for WriteDictionaryKey
    bool NumberReserved = false;
    bool Written = false;
    bool Bare = false;            // body is not a dictionary
    bool Unencrypted = false;     // strings of this object are never encrypted

    // class name used in reserved cross-reference entries ("undef TKPPDFPage")
    virtual const char* ClassName() const { return "TKPCustomPDFType"; }

    virtual void ReadFromInput(std::istream& stream, int64_t position);
    virtual std::string AsString();
    virtual void SetAsString(const std::string& text, std::istream& stream);
    virtual std::string GetReference();
    virtual uint32_t ObjectNumber();
    virtual std::string AsValue();
    virtual void MarkWritten();
    virtual void WriteObject();
    virtual void WriteArrayKey(std::string_view key, std::span<TKPCustomPDFType* const> list);
    virtual void WriteDictionaryKey(std::string_view key, std::string_view prefix, int32_t firstIndex,
                                    std::span<TKPCustomPDFType* const> list);

protected:
    // header line as WriteObject writes it: "n 0 obj" or "n 0 obj\r\n<<"
    std::string ObjectHeader();
};

// Raw body text, or a literal string when not raw.
class TKPPDFString : public TKPCustomPDFType {
public:
    TKPPDFString(TKPPDFOutput* owner, std::string text, bool raw = true);
    const char* ClassName() const override { return "TKPPDFString"; }
    std::string AsString() override;
    std::string Text;
    bool Raw = true;
};

class TKPPDFName : public TKPCustomPDFType {
public:
    TKPPDFName(TKPPDFOutput* owner, std::string name);
    const char* ClassName() const override { return "TKPPDFName"; }
    std::string AsString() override;
    std::string Text;
};

class TKPPDFNull : public TKPCustomPDFType {
public:
    explicit TKPPDFNull(TKPPDFOutput* owner);
    const char* ClassName() const override { return "TKPPDFNull"; }
    std::string AsString() override;
};

class TKPPDFNumArray : public TKPCustomPDFType {
public:
    explicit TKPPDFNumArray(TKPPDFOutput* owner);
    const char* ClassName() const override { return "TKPPDFNumArray"; }
    std::string AsString() override;
    void Add(int32_t value) { Values.push_back(value); }
    int32_t Get(size_t index) const { return Values.at(index); }
    size_t Count() const { return Values.size(); }
    std::vector<int32_t> Values;
};

// Container of objects, written element by element by its owner.
class TKPPDFArray : public TKPCustomPDFType {
public:
    explicit TKPPDFArray(TKPPDFOutput* owner, bool borrowed = false);
    ~TKPPDFArray() override;
    const char* ClassName() const override { return "TKPPDFArray"; }
    void Add(TKPCustomPDFType* object) { Items.push_back(object); }
    size_t Count() const { return Items.size(); }
    std::vector<TKPCustomPDFType*> Items;  // owned unless Borrowed
    bool Borrowed = false;
};

// Dictionary object built entry by entry.
class TKPPDFArrayObj : public TKPCustomPDFType {
public:
    explicit TKPPDFArrayObj(TKPPDFOutput* owner);
    const char* ClassName() const override { return "TKPPDFArrayObj"; }
    void AddReference(std::string_view name, TKPCustomPDFType* object);
    void AddNamePair(std::string_view name, std::string_view value);
    void WriteObject() override;
    struct Entry {
        std::string text;
        TKPCustomPDFType* object = nullptr;  // not owned
    };
    std::vector<Entry> Entries;
};

class TKPEncodingVector : public TKPCustomPDFType {
public:
    TKPEncodingVector(TKPPDFOutput* owner, uint32_t number, std::string body);
    const char* ClassName() const override { return "TKPEncodingVector"; }
    std::string AsString() override;
    uint32_t Number;
    std::string Body;
};

// --- formatting helpers ---
// literal-string escaping of the content work buffer (EscapeText of pdf/device/inhaltspuffer.h) for a whole text
std::string EscapeString(std::string_view text);
std::string FormatNumber(double value);
std::string HexString(const uint8_t* bytes, size_t count);
// text is UTF-8 (treated as UTF-16 characters); the result is the inside of a literal string
std::string TextString(TKPCustomPDFType* ownerObject, std::string_view text, bool forceSingleByte = false,
                       bool forceUnicode = false, bool bigEndian = true);
std::string HexTextString(TKPCustomPDFType* ownerObject, std::string_view text);
std::string EscapeKey(std::string_view text);
// local date-time values, written unchanged
std::string FormatDate(const std::tm& t);
std::string FormatDateUTC(const std::tm& t);
// literal string "(...)" of the bytes, with line continuations for long strings
std::string LiteralString(std::string_view bytes);

// --- encryption step (no-op in an unencrypted document): RC4 under the object key
// of the security handler (pdf/objects/sicherheit.h) ---
void EncryptBytes(TKPCustomPDFType* ownerObject, uint8_t* buffer, size_t count);
std::string EncryptText(TKPCustomPDFType* ownerObject, std::string_view text);
std::string EncryptWideText(TKPCustomPDFType* ownerObject, std::string_view bytes);  // UTF-16 bytes

}  // namespace kv::pdf
