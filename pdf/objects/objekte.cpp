/*
 * Builds the bytes of a PDF: a device that writes the stream and keeps the cross-reference lists,
 * objects that write themselves through it, and helpers that turn numbers, texts and dates into
 * PDF syntax. An object takes its number when first referenced or when written, and MarkWritten
 * then records its byte position in the current section's list. Text is encrypted first and
 * escaped afterwards, since cipher bytes may contain delimiters. Stream data from worker threads
 * waits in a queue that is emptied before other bytes go out or a position is read, so file order
 * and recorded positions agree.
 */
#include "pdf/objects/objekte.h"

#include "pdf/device/inhaltspuffer.h"
#include "pdf/objects/sicherheit.h"
#include "platform/codepage.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <ios>
#include <istream>
#include <sstream>

namespace kv::pdf {

namespace {

const char kHex[] = "0123456789abcdef";
const char kHexUpper[] = "0123456789ABCDEF";

// UTF-8 to UTF-16 code units; malformed sequences become U+FFFD
std::u16string utf8ToUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            // A lone continuation byte or a byte from 0xF8 up cannot start a sequence; length 0
            // makes the check below reject it.
            len = 0;
        }
        // The length is checked before the loop reads on, so a sequence cut off at the end of the
        // text is never read past it.
        bool ok = len > 0 && i + len <= s.size();
        for (size_t k = 1; ok && k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        // Only one byte is skipped after an error, so decoding resumes at the next possible start:
        // E2 82 41 gives U+FFFD, U+FFFD, "A". Surrogate values encoded directly in UTF-8 are
        // rejected as well.
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            i += 1;
            continue;
        }
        // Code points above the 16-bit range become a surrogate pair: U+1F600 leaves 0xF600 after
        // the subtraction, which gives D83D DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += len;
    }
    return out;
}

// Three digits are written even for small values, so that a digit following in the text is not
// read as part of the escape: byte 10 becomes \012.
void appendOctal(std::string& out, unsigned char c) {
    out.push_back('\\');
    out.push_back(static_cast<char>('0' + c / 64));
    out.push_back(static_cast<char>('0' + (c / 8) % 8));
    out.push_back(static_cast<char>('0' + c % 8));
}

// Rounds to the given decimals, then pads with zeros to three places, so precision varies but the
// layout does not: 12345.678 with 2 decimals gives "12345.680". With 0 decimals to_chars writes no
// point, so it is added here.
std::string fixed3(double v, int decimals) {
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    std::string s(buf, r.ptr);
    if (decimals < 3) {
        if (decimals == 0) s += '.';
        s.append(static_cast<size_t>(3 - decimals), '0');
    }
    return s;
}

}  // namespace

// ---------------------------------------------------------------------------
// Output side of the device

TKPPDFOutput::TKPPDFOutput() { ResetCrossReference(); }

// Streams still waiting are discarded, not written; their workers are waited for first. The output
// stream is freed only when the device owns it.
TKPPDFOutput::~TKPPDFOutput() {
    dropDeferred();
    if (OutputStream && !OutputIsCallers) delete OutputStream;
    OutputStream = nullptr;
}

// The free head takes index 0, so the first object gets number 1 and an object number of 0 can
// mean "none yet". XRef and SectionStart must keep one element per section.
void TKPPDFOutput::ResetCrossReference() {
    XRef.clear();
    XRef.emplace_back();
    XRef[0].emplace_back("0000000000 65535 f");  // built in place: GCC 12 warns falsely on the moved temporary
    SectionStart.assign(1, 0);
    CurrentSection = 0;
}

// The result is also the next free object number, because an object's number is its index in this
// list.
uint32_t TKPPDFOutput::XRefCount() const {
    if (CurrentSection < 0 || static_cast<size_t>(CurrentSection) >= XRef.size()) return 0;
    return static_cast<uint32_t>(XRef[static_cast<size_t>(CurrentSection)].size());
}

// Although const, this may write: waiting streams are flushed so that the position is final. While
// a flush is running that step is skipped, so a write callback can ask for its own position.
int64_t TKPPDFOutput::OutputPosition() const {
    if (!OutputStream) return 0;
    // a waiting stream comes first: positions count after it
    if (!deferred_.empty() && !flushing_) const_cast<TKPPDFOutput*>(this)->FlushDeferred();
    auto p = OutputStream->tellp();
    return p < 0 ? 0 : static_cast<int64_t>(p);
}

void TKPPDFOutput::WriteBytes(const void* data, size_t count) {
    // The open check comes before the test for zero bytes, so even an empty write to a closed
    // device throws.
    if (!DocumentOpen || !OutputStream) throw EKPPDFError("Device not open");
    if (count == 0) return;
    // Waiting streams must reach the file before these bytes. During a flush the callback's own
    // writes come through here too, and flushing_ lets them pass instead of starting the flush
    // again.
    if (!deferred_.empty() && !flushing_) FlushDeferred();
    try {
        OutputStream->write(static_cast<const char*>(data), static_cast<std::streamsize>(count));
    } catch (const std::ios_base::failure&) {
        // errno is handed over before other calls can change it; the exception then goes on to the
        // caller. This path is taken only when the stream is set to throw on failure.
        OutputWriteFailed(errno);
        throw;
    }
}

void TKPPDFOutput::Write(std::string_view text) { WriteBytes(text.data(), text.size()); }

void TKPPDFOutput::WriteLn(std::string_view text) {
    WriteBytes(text.data(), text.size());
    WriteBytes("\r\n", 2);
}

void TKPPDFOutput::WriteNumber(double value) {
    if (value == 0) value = 0;  // no "-0.000"
    char buf[400];
    // to_chars ignores the locale, so the decimal separator stays a point, as PDF requires.
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 3);
    Write(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

void TKPPDFOutput::WriteMediaBox(double width, double height) {
    Write("/MediaBox [0 0 ");
    WriteNumber(width);
    Write(" ");
    WriteNumber(height);
    WriteLn("]");
}

// An empty value writes nothing at all, not even the key. The key goes out as given, while the
// value is encrypted for the owner object and then escaped.
void TKPPDFOutput::WriteTextKey(TKPCustomPDFType* ownerObject, std::string_view key, std::string_view value) {
    if (value.empty()) return;
    std::string line = "/";
    line += key;
    line += '(';
    line += EscapeString(EncryptText(ownerObject, value));
    line += ')';
    WriteLn(line);
}

void TKPPDFOutput::ReportMessage(int code, const std::string& text) {
    std::string msg;
    switch (code) {
        // the texts reach the user: German, the detail of a library left out
        case 1: msg = "Das Sprungziel \"" + text + "\" wurde nicht gefunden."; break;
        case 2: msg = "Ein Bild ist ungültig und wurde ausgelassen."; break;
        case 3: msg = text; break;  // the reason, a whole sentence
        case 4: msg = "Eine Zeichnung (Metafile) ist fehlerhaft und wurde ausgelassen."; break;
        case 5: msg = text; break;
        case 6: msg = "Die PDF-Datei \"" + text + "\", an die angehängt werden sollte, kann nicht gelesen werden."; break;
        case 7: msg = "Die Seite wurde nicht begonnen."; break;
        case 8: msg = "Die Seite wurde bereits begonnen."; break;
        case 10: msg = "Die Schrift \"" + text + "\" wird eingebettet."; break;
        case 11: msg = text; break;
        case 12: msg = "Die Schrift \"" + text + "\" kann nicht eingebettet werden; das PDF nennt sie nur beim Namen."; break;
        case 20: msg = "/Message \"Start Page\""; break;
        default: msg = "Interner Fehler im PDF-Schreiber."; break;
    }
    std::u16string wide = utf8ToUtf16(msg);
    try {
        // Code 20 goes to OnMessage and the other codes to OnError, which gets the UTF-8 text;
        // OnStatus hears of both kinds in UTF-16. The length passed counts UTF-16 units, not
        // characters.
        if (code == 20) {
            if (OnMessage) OnMessage(this, UserData, 20, wide, static_cast<int>(wide.size()));
        } else if (OnError) {
            OnError(this, 1, msg, code);
        }
        if (OnStatus) OnStatus(this, UserData, 1, code, wide);
    } catch (...) {
        // a message never raises
    }
}

void TKPPDFOutput::CheckPageStarted() {
    if (!DocumentOpen) throw EKPPDFError("Device is not open!");
    if (!PageOpen) throw EKPPDFError("Page has not been started!");
}

// Created on first use and owned by the device. Each call returns the same object, so text put
// into it by one user is seen by the next.
TKPPDFString* TKPPDFOutput::SharedRawObject() {
    if (!sharedRaw_) sharedRaw_ = std::make_unique<TKPPDFString>(this, std::string(), true);
    return sharedRaw_.get();
}

// When the queue is full this blocks until the oldest worker has finished and its stream is
// written. With inFlight 2 and two waiting, one is written and the new one takes its place; 0 is
// treated as 1.
void TKPPDFOutput::DeferWrite(std::future<std::string> data, std::function<void(std::string)> write,
                              size_t inFlight) {
    while (!deferred_.empty() && deferred_.size() >= std::max<size_t>(inFlight, 1)) flushOldest();
    deferred_.push_back({std::move(data), std::move(write)});
}

void TKPPDFOutput::flushOldest() {
    // The entry leaves the queue before it runs, so a stream whose worker or write fails is not
    // tried a second time.
    DeferredWrite w = std::move(deferred_.front());
    deferred_.pop_front();
    // Clears flushing_ on every way out, also when an exception passes; left set, it would make
    // later flushes return without writing.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{flushing_};
    flushing_ = true;
    std::string bytes = w.data.get();  // a worker's exception comes out here
    w.write(std::move(bytes));
}

void TKPPDFOutput::FlushDeferred() {
    // A write callback may call something that flushes; returning here keeps the streams in order
    // and stops recursion.
    if (flushing_) return;
    try {
        while (!deferred_.empty()) flushOldest();
    } catch (...) {
        dropDeferred();  // the document is broken: the later streams go too
        throw;
    }
}

// Uses wait and not get, so a worker's exception stays in its future and cannot leave the
// destructor. The valid check is needed because waiting on a future without state is undefined.
void TKPPDFOutput::dropDeferred() {
    for (DeferredWrite& w : deferred_)
        if (w.data.valid()) w.data.wait();
    deferred_.clear();
}

void TKPPDFOutput::StartUpdateSection() {
    // Must come before CurrentSection changes: the waiting streams belong to the old section, and
    // their callbacks may still add entries to its list, whose size is taken next.
    FlushDeferred();
    size_t previous = XRef.empty() ? 0 : XRef.back().size();
    CurrentSection += 1;
    if (SectionStart.size() < static_cast<size_t>(CurrentSection) + 1)
        SectionStart.resize(static_cast<size_t>(CurrentSection) + 1, 0);
    SectionStart[static_cast<size_t>(CurrentSection)] = OutputPosition();
    if (XRef.size() < static_cast<size_t>(CurrentSection) + 1) XRef.resize(static_cast<size_t>(CurrentSection) + 1);
    // The new list starts with as many blank entries as the last one had, so old numbers keep
    // their index and new objects continue after them: after 12 entries the next number is 12. An
    // old object's entry stays blank unless it is written again.
    XRef[static_cast<size_t>(CurrentSection)].assign(previous, std::string());
}

void TKPPDFOutput::SaveOutputToFile(const std::string& name) {
    if (!OutputStream) return;
    FlushDeferred();
    if (OutputInMemory) {
        if (ReadMode != 0) return;
    } else {
        auto lower = [](std::string s) {
            std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
            return s;
        };
        // The output already is this file; opening it with trunc would empty the document being
        // copied. The comparison ignores ASCII case.
        if (lower(name) == lower(OutputFileName)) return;
    }
    // the target gets exactly the document: created when missing, cut to length when longer
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    if (!out) throw EKPPDFError("Cannot open file " + name);
    auto savedPut = OutputStream->tellp();
    OutputStream->flush();
    OutputStream->seekg(0, std::ios::beg);
    char block[1024];
    // The last block is usually short, which makes read report failure although bytes arrived;
    // gcount catches it. 2500 bytes come as 1024, 1024 and 452.
    while (OutputStream->read(block, sizeof block) || OutputStream->gcount() > 0) {
        out.write(block, OutputStream->gcount());
    }
    // Reading to the end leaves the error flags set, and seekp would fail with them. The put
    // position is restored so that later writes continue where they stopped.
    OutputStream->clear();
    OutputStream->seekp(savedPut);
    // Buffered bytes may fail only when flushed, for example on a full disk, so success is known
    // only here.
    if (!out.flush()) throw EKPPDFError("Cannot open file " + name);
}

// Returns the full document size even when less was copied, so a call with a null buffer asks for
// the size needed. With 5000 bytes of output and a buffer of 1024, it copies 1024 and returns
// 5000.
int64_t TKPPDFOutput::CopyOutput(char* buffer, int64_t bufferSize) {
    if (!OutputStream) return 0;
    FlushDeferred();
    OutputStream->flush();
    auto savedPut = OutputStream->tellp();
    OutputStream->seekg(0, std::ios::end);
    int64_t size = static_cast<int64_t>(OutputStream->tellg());
    if (size < 0) size = 0;
    if (buffer && bufferSize > 0) {
        // never more than the caller's buffer holds
        OutputStream->seekg(0, std::ios::beg);
        OutputStream->read(buffer, static_cast<std::streamsize>(std::min(size, bufferSize)));
    }
    OutputStream->clear();
    OutputStream->seekp(savedPut);
    return size;
}

// Waiting streams are dropped here, so a caller that wants them in the file must flush first. A
// caller's stream is only let go, not freed.
void TKPPDFOutput::CloseOutput() {
    dropDeferred();
    if (OutputStream && !OutputIsCallers) delete OutputStream;
    OutputStream = nullptr;
    OutputIsCallers = false;
}

// ---------------------------------------------------------------------------
// Base object

TKPCustomPDFType::TKPCustomPDFType(TKPPDFOutput* owner) : Owner(owner) {
    if (owner) Section = owner->CurrentSection;
}

// Reads at most 3000 bytes from the position and passes the text up to the end of the outermost
// dictionary to SetAsString. A position of 0 or less, a failed seek or a missing end within that
// block leaves the object unchanged.
void TKPCustomPDFType::ReadFromInput(std::istream& stream, int64_t position) {
    if (position <= 0) return;
    stream.clear();
    stream.seekg(position, std::ios::beg);
    if (!stream) {
        stream.clear();
        return;
    }
    std::string buf(3000, '\0');
    stream.read(buf.data(), 3000);
    buf.resize(static_cast<size_t>(stream.gcount()));
    // A read shorter than 3000 bytes sets the end and fail flags; they are cleared so that the
    // stream stays usable for SetAsString.
    stream.clear();
    int level = 0;
    for (size_t i = 1; i < buf.size(); ++i) {
        if (buf[i] == '<' && buf[i - 1] == '<') {
            ++level;
        } else if (buf[i] == '>' && buf[i - 1] == '>') {
            // Level 1 means this pair closes the outermost dictionary. In "<<a<<b>>c>>" the level
            // rises to 2, the first ">>" lowers it to 1 and the second ends the search.
            if (level <= 1) {
                SetAsString(buf.substr(0, std::min(buf.size(), i + 2)), stream);
                return;
            }
            --level;
        }
    }
}

std::string TKPCustomPDFType::AsString() { throw EKPPDFError("AsString is not implemented for this obj"); }

void TKPCustomPDFType::SetAsString(const std::string&, std::istream&) {
    throw EKPPDFError("SetAsString is not implemented for this obj");
}

// Asking for a reference may reserve a number, so merely mentioning an object can change the
// cross-reference list.
std::string TKPCustomPDFType::GetReference() { return std::to_string(ObjectNumber()) + " 0 R"; }

uint32_t TKPCustomPDFType::ObjectNumber() {
    if (NumberReserved) return FObjectNumber;
    if (!Owner || Section > Owner->CurrentSection || Written) return FObjectNumber;
    // Reserving lets others refer to an object before it is written. With 7 entries in the list
    // the object becomes number 7, and the "undef" placeholder holds that place until MarkWritten
    // replaces it.
    NumberReserved = true;
    FObjectNumber = Owner->XRefCount();
    Owner->XRef[static_cast<size_t>(Owner->CurrentSection)].push_back(std::string("undef ") + ClassName());
    return FObjectNumber;
}

std::string TKPCustomPDFType::AsValue() { return GetReference(); }

// Must run directly before the object's first byte, since it records the current position. A
// second call does nothing while Written is set, so writing an object again requires clearing that
// flag.
void TKPCustomPDFType::MarkWritten() {
    if (Written || !Owner) return;
    std::string entry = "0000000000" + std::to_string(Owner->OutputPosition()) + " 00000 n";
    // Keeps the last 18 characters, which pads the position to ten digits: 1234 becomes
    // "0000001234 00000 n".
    entry = entry.substr(entry.size() - 18);
    auto& list = Owner->XRef[static_cast<size_t>(Owner->CurrentSection)];
    // an object that already has a number keeps it (also when rewritten in a later section)
    if (NumberReserved || FObjectNumber != 0) {
        // The number may lie beyond this section's list; the gap is filled with blank entries.
        if (list.size() <= FObjectNumber) list.resize(FObjectNumber + 1);
        list[FObjectNumber] = entry;
    } else {
        FObjectNumber = static_cast<uint32_t>(list.size());
        list.push_back(entry);
    }
    Written = true;
}

// Uses the stored number without reserving one, so MarkWritten has to run first.
std::string TKPCustomPDFType::ObjectHeader() {
    std::string h = std::to_string(FObjectNumber) + " 0 obj";
    if (!Bare) h += "\r\n<<";
    return h;
}

void TKPCustomPDFType::WriteObject() {
    if (!Owner) throw EKPPDFError("Object has no owner");
    // The hook replaces the whole step, including MarkWritten, so it must do the numbering itself
    // if that is wanted.
    if (Owner->OnWriteObject) {
        Owner->OnWriteObject(Owner, this);
        return;
    }
    MarkWritten();
    Owner->WriteLn(ObjectHeader());
    Owner->WriteLn(AsString());
    Owner->WriteLn(Bare ? "endobj" : ">>\r\nendobj");
}

// AsValue gives a reference by default, so listing an object that has no number yet reserves one.
// The pointers must not be null, and an empty list omits the key.
void TKPCustomPDFType::WriteArrayKey(std::string_view key, std::span<TKPCustomPDFType* const> list) {
    if (list.empty()) return;
    Owner->Write("/" + std::string(key) + " [ ");
    for (size_t i = 0; i < list.size(); ++i) {
        if (i + 1 < list.size()) Owner->WriteLn(list[i]->AsValue());
        else Owner->Write(list[i]->AsValue());
    }
    Owner->WriteLn(" ]");
}

void TKPCustomPDFType::WriteDictionaryKey(std::string_view key, std::string_view prefix, int32_t firstIndex,
                                          std::span<TKPCustomPDFType* const> list) {
    if (list.empty()) return;
    Owner->Write("/" + std::string(key) + " << ");
    for (size_t i = 0; i < list.size(); ++i) {
        TKPCustomPDFType* e = list[i];
        // Without a prefix only the values are written. Otherwise the object's own ResourceName
        // wins over prefix plus index; named items still count, so with prefix "F" and firstIndex
        // 3 the second item is /F4 whatever the first is called.
        if (!prefix.empty()) {
            if (!e->ResourceName.empty())
                Owner->Write("/" + e->ResourceName + " ");
            else
                Owner->Write("/" + std::string(prefix) + std::to_string(static_cast<int64_t>(firstIndex) + static_cast<int64_t>(i)) + " ");
        }
        if (i + 1 < list.size()) Owner->WriteLn(e->AsValue());
        else Owner->Write(e->AsValue());
    }
    Owner->WriteLn(" >>");
}

// ---------------------------------------------------------------------------
// Value classes

TKPPDFString::TKPPDFString(TKPPDFOutput* owner, std::string text, bool raw)
    : TKPCustomPDFType(owner), Text(std::move(text)), Raw(raw) {}

std::string TKPPDFString::AsString() {
    // Raw text is passed on as it is, neither encrypted nor escaped; the creator must supply valid
    // PDF syntax.
    if (Raw) return Text;
    return LiteralString(EncryptText(this, Text));
}

TKPPDFName::TKPPDFName(TKPPDFOutput* owner, std::string name) : TKPCustomPDFType(owner), Text(std::move(name)) {}

// The name is not escaped here, so special characters must have gone through EscapeKey before.
std::string TKPPDFName::AsString() { return "/" + Text; }

TKPPDFNull::TKPPDFNull(TKPPDFOutput* owner) : TKPCustomPDFType(owner) {}

std::string TKPPDFNull::AsString() { return "null"; }

TKPPDFNumArray::TKPPDFNumArray(TKPPDFOutput* owner) : TKPCustomPDFType(owner) {}

std::string TKPPDFNumArray::AsString() {
    // the last value is left out: the font code appends one beyond the widths
    std::string s = "[ ";
    // The test for empty keeps the unsigned size from wrapping around. Values 10, 20, 30 give "[
    // 10 20 ]".
    size_t n = Values.empty() ? 0 : Values.size() - 1;
    for (size_t i = 0; i < n; ++i) {
        s += std::to_string(Values[i]);
        s += ((i + 1) % 19 == 0) ? '\n' : ' ';
    }
    s += ']';
    return s;
}

TKPPDFArray::TKPPDFArray(TKPPDFOutput* owner, bool borrowed) : TKPCustomPDFType(owner), Borrowed(borrowed) {}

// An owning array deletes its items, so an object may be added only once and must have no other
// owner.
TKPPDFArray::~TKPPDFArray() {
    if (!Borrowed)
        for (auto* o : Items) delete o;
}

TKPPDFArrayObj::TKPPDFArrayObj(TKPPDFOutput* owner) : TKPCustomPDFType(owner) {}

void TKPPDFArrayObj::AddReference(std::string_view name, TKPCustomPDFType* object) {
    if (name.empty() || !object) return;
    Entries.push_back({EscapeString(name), object});
}

void TKPPDFArrayObj::AddNamePair(std::string_view name, std::string_view value) {
    if (name.empty() || value.empty()) return;
    // Name and value are stored as one text without the leading slash, which WriteObject adds:
    // "Type" and "Page" end up as "/Type/Page". The null object marks that no reference follows.
    Entries.push_back({EscapeKey(name) + "/" + EscapeKey(value), nullptr});
}

// Writes the entries directly instead of through AsString. Bare must stay false, because the
// closing ">>" is written regardless and needs the "<<" from ObjectHeader.
void TKPPDFArrayObj::WriteObject() {
    if (!Owner) throw EKPPDFError("Object has no owner");
    if (Owner->OnWriteObject) {
        Owner->OnWriteObject(Owner, this);
        return;
    }
    MarkWritten();
    Owner->WriteLn(ObjectHeader());
    for (const auto& e : Entries) {
        Owner->Write("/" + e.text);
        if (e.object) Owner->Write(" " + e.object->GetReference());
    }
    Owner->WriteLn(">>\r\nendobj");
}

TKPEncodingVector::TKPEncodingVector(TKPPDFOutput* owner, uint32_t number, std::string body)
    : TKPCustomPDFType(owner), Number(number), Body(std::move(body)) {}

std::string TKPEncodingVector::AsString() { return Body; }

// ---------------------------------------------------------------------------
// Formatting helpers

std::string EscapeString(std::string_view text) {
    return EscapeText(text.data(), text.size());
}

// Whole numbers are written without a point; others get about seven significant digits, with at
// most three real decimals and zeros up to the third place. Infinity and NaN become "0", since PDF
// has no notation for them.
std::string FormatNumber(double value) {
    if (value == 0) return "0";
    if (value == 1) return "1";
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.2e18)
        return std::to_string(std::llround(value));
    if (!std::isfinite(value)) return "0";
    double a = std::fabs(value);
    if (a >= 1e7) return std::to_string(std::llround(value));  // 7 significant digits leave no decimals
    // Counts the digits before the point: 12345.678 has 5, which leaves 2 decimals and gives
    // "12345.680"; 0.5 has none, which allows 3 and gives "0.500".
    int before = a < 1 ? 0 : static_cast<int>(std::floor(std::log10(a))) + 1;
    int decimals = std::clamp(7 - before, 0, 3);
    std::string s = fixed3(value, decimals);
    // A tiny negative value such as -0.0001 rounds to zero but keeps its sign, which is removed
    // here.
    if (s == "-0.000") s = "0.000";
    return s;
}

std::string HexString(const uint8_t* bytes, size_t count) {
    std::string s;
    s.reserve(count * 2 + 2);
    s.push_back('<');
    for (size_t i = 0; i < count; ++i) {
        s.push_back(kHex[bytes[i] >> 4]);
        s.push_back(kHex[bytes[i] & 15]);
    }
    s.push_back('>');
    return s;
}

namespace {
// The byte order mark comes first and is part of the text, so it gets encrypted along with it.
// U+00C4 in big-endian order gives FE FF 00 C4.
std::string wideBytes(const std::u16string& w, bool bigEndian) {
    std::string b;
    b.reserve(2 + w.size() * 2);
    if (bigEndian) {
        b += "\xFE\xFF";
    } else {
        b += "\xFF\xFE";
    }
    for (char16_t c : w) {
        char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
        if (bigEndian) {
            b.push_back(hi);
            b.push_back(lo);
        } else {
            b.push_back(lo);
            b.push_back(hi);
        }
    }
    return b;
}
}  // namespace

std::string TextString(TKPCustomPDFType* ownerObject, std::string_view text, bool forceSingleByte, bool forceUnicode,
                       bool bigEndian) {
    if (text.empty()) return {};
    std::u16string w = utf8ToUtf16(text);
    // forceUnicode wins when both flags are set. With neither, a single character above 127 is
    // enough to switch the whole text to UTF-16.
    bool unicode = forceUnicode;
    if (!unicode && !forceSingleByte)
        unicode = std::any_of(w.begin(), w.end(), [](char16_t c) { return c > 127; });
    if (!unicode) {
        std::string ansi = platform::fromUtf8(text, platform::CodePage::Windows1252);
        return EscapeString(EncryptText(ownerObject, ansi));
    }
    // The mark and the character bytes are encrypted as one piece and escaped only then; the other
    // order would hide the escapes from a reader.
    std::string bytes = EncryptWideText(ownerObject, wideBytes(w, bigEndian));
    std::string out;
    out.reserve(bytes.size() + 8);
    for (char c : bytes) {
        // a bare carriage return would be read back as a line feed
        if (c == '\r') {
            out += "\\r";
            continue;
        }
        if (c == '(' || c == ')' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

// Always uses big-endian UTF-16, even for plain ASCII. Hex digits need no escaping, and the angle
// brackets are included, unlike in TextString.
std::string HexTextString(TKPCustomPDFType* ownerObject, std::string_view text) {
    if (text.empty()) return "<>";
    std::string bytes = EncryptWideText(ownerObject, wideBytes(utf8ToUtf16(text), true));
    return HexString(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::string EscapeKey(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        // The number sign is escaped too, because it introduces the escapes itself: "A B" becomes
        // "A#20B" and "#" becomes "#23".
        if (c <= 32 || c == '#' || c == '(' || c == ')' || c == '/' || c == '\\') {
            out.push_back('#');
            out.push_back(kHexUpper[c >> 4]);
            out.push_back(kHexUpper[c & 15]);
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

std::string FormatDate(const std::tm& t) {
    char buf[64];
    // tm counts years from 1900 and months from 0, so a tm_mon of 2 is printed as 03.
    std::snprintf(buf, sizeof buf, "D:%d%02d%02d%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                  t.tm_min, t.tm_sec);
    return buf;
}

// Only appends the mark and converts nothing; the fields must already be in UTC.
std::string FormatDateUTC(const std::tm& t) { return FormatDate(t) + "Z"; }

std::string LiteralString(std::string_view bytes) {
    // Short printable text without delimiters is taken over unchanged; one other byte, or a length
    // of 100 or more, leads to the escaping path below.
    bool plain = bytes.size() < 100;
    for (size_t i = 0; plain && i < bytes.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 32 || c > 127 || c == '(' || c == ')' || c == '\\') plain = false;
    }
    if (plain) return "(" + std::string(bytes) + ")";
    std::string out = "(";
    out.reserve(bytes.size() + bytes.size() / 4 + 8);
    // Starts at 1 for the opening parenthesis and counts characters written, not input bytes.
    size_t count = 1;
    for (unsigned char c : bytes) {
        size_t before = out.size();
        if (c < 32 || c > 127) {
            appendOctal(out, c);
        } else {
            if (c == '(' || c == ')' || c == '\\') out.push_back('\\');
            out.push_back(static_cast<char>(c));
        }
        count += out.size() - before;
        // A backslash before a line end is ignored by PDF readers, so the break adds nothing to
        // the text. It is checked only after a whole byte, so no escape is split: of 150 plain
        // letters the first line holds 100.
        if (count > 100) {
            out += "\\\r\n";
            count = 0;
        }
    }
    out.push_back(')');
    return out;
}

// ---------------------------------------------------------------------------
// Encryption step

void EncryptBytes(TKPCustomPDFType* ownerObject, uint8_t* buffer, size_t count) {
    if (!ownerObject || !ownerObject->Owner || !ownerObject->Owner->Encrypted() || ownerObject->Unencrypted ||
        count == 0)
        return;
    const std::string& key = ownerObject->Owner->FileKey;
    // The key depends on the object number, so encrypting reserves one if the object has none yet.
    // The bytes are changed in place.
    EncryptObjectBytes(reinterpret_cast<const uint8_t*>(key.data()), key.size(), ownerObject->ObjectNumber(), buffer,
                       count);
}

// Works on a copy, so the caller's text stays readable; without encryption the copy is returned
// unchanged.
std::string EncryptText(TKPCustomPDFType* ownerObject, std::string_view text) {
    std::string copy(text);
    EncryptBytes(ownerObject, reinterpret_cast<uint8_t*>(copy.data()), copy.size());
    return copy;
}

std::string EncryptWideText(TKPCustomPDFType* ownerObject, std::string_view bytes) {
    return EncryptText(ownerObject, bytes);
}

}  // namespace kv::pdf
