// Names of the document and the files it carries: the name trees of named
// destinations and embedded files with their names dictionary, embedded file
// streams, file attachment annotations and associated files.
#pragma once

#include "pdf/objects/stroeme.h"

#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv::pdf {

class TKPPDFPage;

// A name as a PDF string: UTF-16 (big-endian with byte order mark) in
// hexadecimal form, encrypted with the owner's key. Hexadecimal strings keep
// every byte as it is (parentheses, backslashes, "#", line ends, NUL), and
// links and name trees write a name the same way, so they always agree.
std::string NameString(TKPCustomPDFType* ownerObject, std::string_view utf8Name);
// UTF-8 to UTF-16; malformed bytes become U+FFFD.
std::u16string NameToUtf16(std::string_view utf8);

// A flat name tree ("/Names [ key value ... ]"), keys sorted.
class TKPPDFNamedDest : public TKPCustomPDFType {
public:
    explicit TKPPDFNamedDest(TKPPDFOutput* owner) : TKPCustomPDFType(owner) {}
    const char* ClassName() const override { return "TKPPDFNamedDest"; }

    struct Entry {
        std::string Name;                   // UTF-8, as the caller gave it
        std::string Destination;            // explicit destination array "[...]"
        TKPCustomPDFType* Object = nullptr; // or an object (not owned)
    };
    // false when the name is already there
    bool AddDest(const std::string& Name, const std::string& DestinationArray);
    bool AddDestObject(const std::string& Name, TKPCustomPDFType* Object);
    // position of the name in key order, -1 when absent
    int32_t IndexOfName(const std::string& Name) const;
    size_t Count() const { return entries_.size(); }
    void WriteObject() override;

private:
    std::map<std::u16string, Entry> entries_;  // UTF-16 keys: the written byte order
};

// The names dictionary of the catalog.
class TKPPDFNames : public TKPCustomPDFType {
public:
    explicit TKPPDFNames(TKPPDFOutput* owner) : TKPCustomPDFType(owner) {}
    const char* ClassName() const override { return "TKPPDFNames"; }
    TKPPDFNamedDest* Dests = nullptr;          // not owned
    TKPPDFNamedDest* EmbeddedFiles = nullptr;  // not owned
    bool Empty() const;
    std::string AsString() override;
    void WriteObject() override;
};

// The data stream of one embedded file. Bytes given in memory are kept until
// the stream is written; a disk file is read only while it is written, in
// pieces of one buffer, and deflated on the way (unless the document is
// encrypted: then it is read whole and encrypted as one).
class TKPDFEmbeddedFile : public TKPPDFStream {
public:
    explicit TKPDFEmbeddedFile(TKPPDFOutput* owner);
    const char* ClassName() const override { return "TKPDFEmbeddedFile"; }

    std::tm CreationDate{}, ModDate{};
    std::string KeyName = "F";   // key in the /EF dictionary: F, DOS, MAC or Unix
    std::string Subtype;         // MIME type
    std::string FileData;        // bytes given in memory
    std::string SourcePath;      // or the disk file read while writing
    uint64_t FileSize = 0;

    void SetData(const void* Buffer, size_t Count);
    // Remembers the file; throws EKPPDFError with a German message when it cannot be opened.
    void LoadFromFile(const std::string& Path);
    void ClearData() override;
    void WriteDictionaryKeys() override;
    void WriteObject() override;
    std::string AsString() override;

private:
    void writeFromFile();
};

// A file attachment annotation of a page, or (AssociatedFile) a document-level
// /Filespec dictionary; both own their files.
class TKPDFEmbeddedFiles : public TKPCustomPDFType {
public:
    explicit TKPDFEmbeddedFiles(TKPPDFOutput* owner) : TKPCustomPDFType(owner) {}
    const char* ClassName() const override { return "TKPDFEmbeddedFiles"; }

    std::string FileName;  // UTF-8
    uint8_t Icon = 0;      // 0 the shared empty appearance, 1 PushPin, 2 Graph, 3 Paperclip, 4 Tag
    std::vector<std::unique_ptr<TKPDFEmbeddedFile>> Files;
    std::string RectText;               // "/Rect [...]"
    std::vector<std::string> Properties;  // name=value
    bool UnicodeNames = false;
    std::unique_ptr<TKPPDFString> FileSpec;  // of an annotation, made while writing
    TKPPDFPage* Page = nullptr;
    std::string Description;
    bool AssociatedFile = false;
    bool Registered = false;
    TKPCustomPDFType* Appearance = nullptr;  // the shared empty appearance (icon 0), not owned

    void WriteObject() override;
    std::string AsString() override;

private:
    std::string specBody(TKPCustomPDFType* owner);
};

}  // namespace kv::pdf
