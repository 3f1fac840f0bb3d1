// Name trees, the names dictionary, embedded files and file attachments.
#include "pdf/objects/anhaenge.h"

#include "pdf/objects/dokument.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace kv::pdf {

namespace {

// Decodes UTF-8 by hand and never fails: a stray, cut-off or malformed byte becomes U+FFFD and the
// scan moves on by just that byte, so the bytes after it are looked at afresh. Names that differ
// only in such bytes can therefore end up equal.
std::u16string anhangUtf16(std::string_view s) {
    std::u16string out;
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) cp = c;
        else if ((c & 0xE0) == 0xC0) len = 2, cp = c & 0x1F;
        else if ((c & 0xF0) == 0xE0) len = 3, cp = c & 0x0F;
        else if ((c & 0xF8) == 0xF0) len = 4, cp = c & 0x07;
        // The lead byte's payload bits are already in cp, and each following byte adds six more:
        // E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        if (len > 1) {
            if (i + len > s.size()) len = 1, cp = 0xFFFD;
            for (size_t k = 1; k < len && cp != 0xFFFD; ++k) {
                const unsigned char d = static_cast<unsigned char>(s[i + k]);
                // Setting cp to U+FFFD also ends the loop, and len = 1 keeps the offending byte
                // for the next round.
                if ((d & 0xC0) != 0x80) len = 1, cp = 0xFFFD;
                else cp = (cp << 6) | (d & 0x3F);
            }
        }
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            // Above U+FFFF a surrogate pair is needed: U+1F600 less 0x10000 is 0xF600, which
            // splits into D83D and DE00.
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 + (cp >> 10)));
            out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(char16_t(cp > 0xFFFF ? 0xFFFD : cp));
        }
        i += len;
    }
    return out;
}

// Size of the read buffer and of the deflate buffer in writeFromFile, which bounds the memory used
// however long the file is.
constexpr size_t kAnhangPuffer = 64 * 1024;

}  // namespace

std::u16string NameToUtf16(std::string_view utf8) { return anhangUtf16(utf8); }

// ownerObject has to be the object whose body the string ends up in, not merely the one doing the
// writing.
std::string NameString(TKPCustomPDFType* ownerObject, std::string_view utf8Name) {
    return HexTextString(ownerObject, utf8Name);
}

// ---------------------------------------------------------------------------
// name trees

bool TKPPDFNamedDest::AddDest(const std::string& Name, const std::string& DestinationArray) {
    Entry e;
    e.Name = Name;
    e.Destination = DestinationArray;
    // The key is the UTF-16 form, while the entry keeps the UTF-8 name for writing. A name already
    // present keeps its first destination, and the result is false.
    return entries_.emplace(anhangUtf16(Name), std::move(e)).second;
}

// Shares one set of names with AddDest. Only the pointer is kept, so Object must live until the
// tree has been written.
bool TKPPDFNamedDest::AddDestObject(const std::string& Name, TKPCustomPDFType* Object) {
    Entry e;
    e.Name = Name;
    e.Object = Object;
    return entries_.emplace(anhangUtf16(Name), std::move(e)).second;
}

// The position counts in the container's order, which is also the order WriteObject writes in; -1
// when the name is absent.
int32_t TKPPDFNamedDest::IndexOfName(const std::string& Name) const {
    const auto it = entries_.find(anhangUtf16(Name));
    return it == entries_.end() ? -1 : int32_t(std::distance(entries_.begin(), it));
}

void TKPPDFNamedDest::WriteObject() {
    if (!Owner) throw EKPPDFError("Object has no owner");
    // the objects of the entries first, so that the references are known
    for (auto& [key, e] : entries_)
        if (e.Object) e.Object->ObjectNumber();
    MarkWritten();
    Owner->WriteLn(ObjectHeader());
    Owner->Write("/Names [");
    // PDF wants the pairs of a /Names array sorted by name. Nothing is sorted here, so the order
    // must come from entries_ itself.
    for (auto& [key, e] : entries_) {
        Owner->Write(NameString(this, e.Name));
        std::string ziel(1, ' ');
        // An object takes precedence over the destination text, which is written out as it was
        // given.
        ziel += e.Object ? e.Object->GetReference() : e.Destination;
        Owner->WriteLn(ziel);
    }
    Owner->WriteLn("]");
    Owner->WriteLn(">>\r\nendobj");
}

// A tree that is missing and one without entries count alike. AsString and WriteObject use the
// same test, so a tree left unwritten is not referred to either.
bool TKPPDFNames::Empty() const {
    return !(Dests && Dests->Count() > 0) && !(EmbeddedFiles && EmbeddedFiles->Count() > 0);
}

std::string TKPPDFNames::AsString() {
    std::string s;
    if (Dests && Dests->Count() > 0) s += "/Dests " + Dests->GetReference();
    if (EmbeddedFiles && EmbeddedFiles->Count() > 0) s += "/EmbeddedFiles " + EmbeddedFiles->GetReference();
    return s;
}

void TKPPDFNames::WriteObject() {
    // The trees go out before the dictionary, because one object cannot be written in the middle
    // of another; a tree already written is not repeated.
    if (Dests && Dests->Count() > 0 && !Dests->Written) Dests->WriteObject();
    if (EmbeddedFiles && EmbeddedFiles->Count() > 0 && !EmbeddedFiles->Written) EmbeddedFiles->WriteObject();
    TKPCustomPDFType::WriteObject();
}

// ---------------------------------------------------------------------------
// embedded files

TKPDFEmbeddedFile::TKPDFEmbeddedFile(TKPPDFOutput* owner) : TKPPDFStream(owner, kpStreamEmbedded) {
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &ModDate);
    CreationDate = ModDate;
}

std::string TKPDFEmbeddedFile::AsString() { throw EKPPDFError("Stream has no string form"); }

void TKPDFEmbeddedFile::SetData(const void* Buffer, size_t Count) {
    // An empty SourcePath is what sends WriteObject to the copy in memory.
    SourcePath.clear();
    FileData.assign(static_cast<const char*>(Buffer), Count);
    FileSize = Count;
}

void TKPDFEmbeddedFile::LoadFromFile(const std::string& Path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(Path, ec);
    std::ifstream probe(Path, std::ios::binary);
    // Thrown before a member is changed, so a failed call leaves the earlier content in place.
    if (ec || !probe) throw EKPPDFError("Die Datei \"" + Path + "\" kann nicht geöffnet werden.");
    FileData.clear();
    // Only path and size are kept; the bytes are read when the object is written. Until then the
    // file must stay where it is and unchanged, since /Size comes from the length taken here.
    SourcePath = Path;
    FileSize = size;
}

// Despite its name this fills Data with the raw bytes, from the file or from FileData. Filters and
// Compressed are reset because they would describe an earlier, encoded content.
void TKPDFEmbeddedFile::ClearData() {
    Data.emplace();
    if (!SourcePath.empty()) {
        std::ifstream in(SourcePath, std::ios::binary);
        Data->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else {
        Data->assign(FileData);
    }
    Filters.clear();
    Compressed = false;
}

void TKPDFEmbeddedFile::WriteDictionaryKeys() {
    Owner->WriteLn("/Type /EmbeddedFile");
    // A MIME type contains a slash, which would end a PDF name, hence the escaping.
    if (!Subtype.empty()) Owner->Write("/Subtype /" + EscapeKey(Subtype) + " ");
    // /Size is the length of the file itself; the deflated length goes into /Length.
    Owner->WriteLn("/Params << /Size " + std::to_string(FileSize) + " /CreationDate (" +
                   TextString(this, FormatDate(CreationDate)) + ") /ModDate (" + TextString(this, FormatDate(ModDate)) +
                   ")>>");
}

void TKPDFEmbeddedFile::WriteObject() {
    if (!Owner) throw EKPPDFError("Object has no owner");
    // Streaming from disk suits only a plain file; with encryption or PassThrough the whole
    // content is loaded and goes through WriteStream.
    if (!SourcePath.empty() && !Owner->Encrypted() && !PassThrough) {
        writeFromFile();
        return;
    }
    ClearData();
    // Data has its own copy by now, so the source buffer is released before compression needs more
    // memory. The order matters: ClearData reads FileData.
    FileData.clear();
    FileData.shrink_to_fit();
    ForceCompression = ForceCompression || Owner->CompressStreamMethod != kpCompressNone;
    WriteStream();
}

void TKPDFEmbeddedFile::writeFromFile() {
    std::ifstream in(SourcePath, std::ios::binary);
    if (!in) throw EKPPDFError("Die Datei \"" + SourcePath + "\" kann nicht geöffnet werden.");
    // the length is known only afterwards: it goes into an object of its own
    TKPPDFString length(Owner, "0", true);
    length.Bare = true;
    // Claims the number now, so that the dictionary can refer to an object written only after the
    // stream.
    length.ObjectNumber();
    if (!Written) MarkWritten();
    Owner->Write(ObjectHeader() + ExtraKeys);
    WriteDictionaryKeys();
    Owner->Write("/Length " + length.GetReference() + " /Filter /FlateDecode >>\r\nstream\r\n");
    z_stream z{};
    if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK) throw EKPCompressionError("Compression error");
    std::vector<char> ein(kAnhangPuffer), aus(kAnhangPuffer);
    uint64_t geschrieben = 0;
    int flush = Z_NO_FLUSH;
    do {
        in.read(ein.data(), std::streamsize(ein.size()));
        const std::streamsize n = in.gcount();
        // A short read marks the end: 100,000 bytes come as 65,536 and 34,464, the second with
        // Z_FINISH. A file of exactly 65,536 bytes, like an empty one, ends with a read of 0
        // bytes, which still has to finish the stream.
        flush = (n < std::streamsize(ein.size())) ? Z_FINISH : Z_NO_FLUSH;
        z.next_in = reinterpret_cast<Bytef*>(ein.data());
        z.avail_in = uInt(n);
        do {
            z.next_out = reinterpret_cast<Bytef*>(aus.data());
            z.avail_out = uInt(aus.size());
            if (deflate(&z, flush) == Z_STREAM_ERROR) {
                deflateEnd(&z);
                throw EKPCompressionError("Compression error");
            }
            // A full output buffer may mean that deflate holds more, so the inner loop repeats
            // until some room is left; only then is the input used up and may be overwritten.
            const size_t fertig = aus.size() - z.avail_out;
            Owner->WriteBytes(aus.data(), fertig);
            geschrieben += fertig;
        } while (z.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&z);
    Owner->Write("\r\nendstream\r\nendobj\r\n");
    // The count of deflated bytes replaces the placeholder, and the object follows once the stream
    // object is closed.
    length.Text = std::to_string(geschrieben);
    length.WriteObject();
}

// ---------------------------------------------------------------------------
// attachments and associated files

std::string TKPDFEmbeddedFiles::specBody(TKPCustomPDFType* owner) {
    std::string s = "/Type/Filespec/AFRelationship/Alternative";
    std::string f = FileName;
    // Only /F has its question marks turned into points; /UF keeps the name as given.
    std::replace(f.begin(), f.end(), '?', '.');
    s += "/F (" + TextString(owner, f, true) + ") ";
    s += "/UF " + NameString(owner, FileName) + " ";
    return s;
}

std::string TKPDFEmbeddedFiles::AsString() { return {}; }

void TKPDFEmbeddedFiles::WriteObject() {
    if (!Owner) throw EKPPDFError("Object has no owner");
    // The file streams come first, since what follows refers to them and no object may begin
    // inside another.
    for (auto& f : Files) {
        f->ObjectNumber();
        if (!f->Written) f->WriteObject();
    }
    // Here this object is itself the file specification; otherwise it is an annotation that points
    // to a separate one through /FS.
    if (AssociatedFile) {
        MarkWritten();
        Owner->WriteLn(ObjectHeader());
        std::string body = specBody(this);
        if (!Description.empty()) body += "/Desc (" + TextString(this, Description) + ")";
        Owner->WriteLn(body);
        Owner->Write("/EF <<");
        for (auto& f : Files) Owner->Write("/UF " + f->GetReference() + " /F " + f->GetReference() + " ");
        Owner->WriteLn(">>");
        Owner->WriteLn(">>\r\nendobj");
        return;
    }
    if (!FileSpec) {
        FileSpec = std::make_unique<TKPPDFString>(Owner, "", true);
        FileSpec->ObjectNumber();
    }
    MarkWritten();
    Owner->WriteLn(ObjectHeader());
    Owner->WriteLn("/Type /Annot");
    Owner->Write("/Subtype /FileAttachment\n");
    if (Page) Owner->Write("/P " + Page->GetReference() + "\n");
    Owner->Write(RectText + "\n");
    bool flags = false, contents = false;
    for (const std::string& p : Properties) {
        // Split at the first equals sign, so a value may contain more of them; an entry without
        // one is skipped.
        const size_t eq = p.find('=');
        if (eq == std::string::npos) continue;
        std::string name = p.substr(0, eq), value = p.substr(eq + 1);
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (lower == "contents") {
            Owner->Write("/Contents (" + TextString(this, value) + ")\n");
            contents = true;
        } else if (name == "Title") {
            Owner->Write("/T (" + TextString(this, value) + ")\n");
        } else if (name == "F") {
            int32_t v = 0;
            try {
                v = std::stoi(value);
            } catch (...) {
                continue;  // flags are a number; anything else would break the dictionary
            }
            Owner->Write("/F " + std::to_string(v) + "\n");
            flags = true;
        }
    }
    // Also reached when an F entry was not a number, because flags is set only after a successful
    // conversion.
    if (!flags) Owner->Write("/F 4\n");
    if (!contents) Owner->Write("/Contents (" + TextString(this, FileName) + ")\n");
    // Built with FileSpec as owner, because these strings land in its body and not in the
    // annotation's.
    std::string spec = specBody(FileSpec.get());
    if (!Description.empty()) spec += "/Desc (" + TextString(FileSpec.get(), Description) + ")";
    spec += "/EF <<";
    for (auto& f : Files) spec += "/" + f->KeyName + " " + f->GetReference() + " ";
    spec += ">>";
    FileSpec->Text = spec;
    Owner->Write("/FS " + FileSpec->GetReference() + "\n");
    static const char* const namen[] = {"", "/Name /PushPin", "/Name /Graph", "/Name /Paperclip", "/Name /Tag"};
    // Icon is checked before it is used as an index; outside 1 to 4 the annotation takes
    // Appearance, if there is one.
    if (Icon >= 1 && Icon <= 4) Owner->WriteLn(namen[Icon]);
    else if (Appearance)
        Owner->Write("/AP << /N " + Appearance->GetReference() + " /D " + Appearance->GetReference() + " >>\n");
    Owner->WriteLn(">>\r\nendobj");
    // The specification is written by hand under the number claimed above, and only after the
    // annotation has been closed.
    FileSpec->MarkWritten();
    Owner->WriteLn(std::to_string(FileSpec->FObjectNumber) + " 0 obj\r\n<<");
    Owner->WriteLn(FileSpec->Text);
    Owner->WriteLn(">>\r\nendobj");
}

}  // namespace kv::pdf
