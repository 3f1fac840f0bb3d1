// Reading an existing PDF file that the document device appends to or takes
// pages from: cross-reference tables, trailer chain, catalogue and page tree,
// copying the file with left-out ranges, and taking a page's content out.
//
// The input is untrusted: every read is bounds-checked, every count and every
// walk (/Prev chain, page tree, references) is bounded. Failures raise
// EKPPDFError with "Invalid File", "xref not found", "trailer not found" or
// "LZWDecode is not supported!". Encrypted files are refused ("Invalid File"):
// new plain objects behind them would leave the file unreadable.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/objects/objekte.h"

namespace kv::pdf {

// A byte range of the input to leave out when copying [Start, End).
// Object 0 is no object (the old table and trailer at the end); a range of an
// object is replaced by an empty object of the same number.
struct TKPInputRange {
    int64_t Start = 0;
    int64_t End = 0;
    uint32_t Object = 0;
};

// Result of copying the input into the output.
struct TKPInputCopy {
    std::vector<int64_t> Offsets;  // new offset per object number, 0 = not in the output
    int64_t Written = 0;           // bytes written
};

// A page of the input taken out for use as a form.
struct TKPInputPage {
    uint32_t Object = 0;                                // page object number
    std::string Resources = "<< >>";                    // "n 0 R" or an inline dictionary
    uint32_t ResourcesObject = 0;                       // n when Resources is a reference
    std::array<double, 4> MediaBox{0.0, 0.0, 612.0, 792.0};
    std::string Filter;                                 // /Filter value as read ("" = none)
    std::string Content;                                // content stream bytes (still filtered)
};

class TKPInputFile {
public:
    // Largest object number and size accepted (offsets are 32-bit).
    static constexpr uint32_t MaxObjectNumber = 8388607;
    static constexpr int64_t MaxFileSize = 0x7FFFFFFF;

    // Reads the file. False when it cannot be opened (the caller drops the
    // input); raises EKPPDFError when it is no usable PDF file.
    bool Open(const std::string& fileName);
    // Same for bytes already in memory or a stream read to its end.
    void Read(std::string bytes);
    void Read(std::istream& stream);

    // --- results of reading ---
    std::vector<int64_t> Offsets;       // offset per object number, 0 = not present
    uint32_t Root = 0;                  // catalogue object number
    uint32_t Pages = 0;                 // page tree root object number
    std::vector<uint32_t> PageObjects;  // the input's pages in order
    int64_t HighestTable = 0;           // offset of the highest cross-reference table
    // the first element of the newest trailer's /ID as written there ("<...>"
    // or "(...)"); an update keeps it. Empty when the trailer has none.
    std::string FirstId;
    int32_t PageCount() const { return static_cast<int32_t>(PageObjects.size()); }
    // sorted by start; holds the tail (object 0) from HighestTable to the end
    std::vector<TKPInputRange> Ranges;
    const std::string& Bytes() const { return data_; }
    int64_t Size() const { return static_cast<int64_t>(data_.size()); }
    // number the new objects start from
    uint32_t NextObjectNumber() const { return static_cast<uint32_t>(Offsets.empty() ? 1 : Offsets.size()); }

    // --- the small parsers ---
    // decimal number after the first occurrence of tag (a whole name), white space skipped
    static bool NumberAfterTag(std::string_view text, std::string_view tag, int64_t& value);
    // decimal number at pos (leading white space skipped); pos moves behind it
    static bool NumberAt(std::string_view text, size_t& pos, int64_t& value);
    // offset of object n through the cross-reference list; 0 when unknown
    int64_t ObjectOffset(uint32_t number) const;
    // an integer value that may be a reference "n 0 R" (followed to the object's value)
    bool IntegerValue(std::string_view value, int64_t& result) const;

    // value text of key (with slash, "/Pages") at the top level of a dictionary text; "" when absent
    static std::string_view DictionaryValue(std::string_view dictionary, std::string_view key);
    // object number of a reference text "n g R"; 0 when it is none
    static uint32_t ReferenceNumber(std::string_view value);
    // the dictionary of object n ("<< ... >>"), "" when the object is no dictionary
    std::string ObjectDictionary(uint32_t number) const;

    // the references in an array value (written out or through a reference), in order
    std::vector<uint32_t> ArrayReferences(std::string_view value) const;
    // the values of a name tree (its root as a value: a reference or a
    // dictionary) that are references, in order; direct counts the values
    // written out in place. The walk is bounded like the page tree's.
    std::vector<uint32_t> NameTreeReferences(std::string_view root, size_t& direct) const;

    // adds a range to leave out, keeping the list sorted by start
    void AddRange(int64_t start, int64_t end, uint32_t object);
    // byte range of object n from its offset to behind "endobj" and its line end
    bool ObjectRange(uint32_t number, int64_t& start, int64_t& end) const;

    // Copies the input into out in blocks of at most 512 bytes, leaving out the
    // ranges; returns the offsets of the objects in the output.
    TKPInputCopy CopyTo(std::ostream& out) const;

    // Takes page object n out: resources, media box, content. With leaveOut
    // the page object's range is added to the ranges to leave out.
    TKPInputPage ImportPage(uint32_t pageObject, bool leaveOut);

private:
    std::string data_;

    void parse();
    int64_t readTable(int64_t offset, std::vector<uint8_t>& seen, int64_t& prev);
    void loadPageTree();
    // start of the value of object n (behind "n g obj"); npos when unknown
    size_t objectValueStart(uint32_t number) const;
    // the value of object n as it stands ("" when unknown)
    std::string_view objectValue(uint32_t number) const;
    // content bytes and filter of stream object n
    void streamData(uint32_t number, std::string& bytes, std::string& filter) const;
};

}  // namespace kv::pdf
