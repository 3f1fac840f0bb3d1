#pragma once
// String, number, byte-order and code-page helpers shared by the format
// readers and the entity classes.
//
// Text is UTF-8 inside the library. Routines that the readers feed with
// 8-bit text of a drawing take the bytes as they are in a std::string and
// name the code page; every "wide" result is UTF-8. A plain byte search in
// UTF-8 cannot match in the middle of a character, so the searches here are
// aware of multi-byte characters without further work.
//
// Positions are 1-based as the readers count them; 0 means "not found".
//
// Case is folded for ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic;
// folding never changes the byte length of a text.
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kv::cad {

// --- Numbers -----------------------------------------------------------------

// General text form of Value (15 significant digits, exponent as "E") with
// Sep as decimal separator. No process-wide setting is touched.
std::string FloatToStrWithSeparator(double Value, char Sep);
// Fixed form with Digits decimals after rounding to 7 significant digits;
// values of 1e7 and more fall back to the general form.
std::string FloatToStrFixedWithSeparator(double Value, int Digits, char Sep);
// The whole of S (blanks around it allowed) as a number with Sep as decimal
// separator; 0 when it is not one.
double StrToFloatWithSeparator(std::string_view S, char Sep);
// S as a number with "." as decimal point whatever the locale; ErrorPos is
// the position of the first offending character, 0 on success. An empty S
// gives 0 without error.
double ValDot(std::string_view S, int& ErrorPos);
// S as a number with "." as decimal point; on an error the part before the
// offending character; Default when that gives no number.
double StrToFloatDef(std::string_view S, double Default);
// S read as hexadecimal (DXF handles); Default, sign-extended, when S is no
// hexadecimal number of at most 64 bits.
int64_t HexToInt64Def(std::string_view S, int32_t Default);

bool IsDigitChar(char C);
// Length exceeds the binary ACIS signature and the buffer starts with it.
bool IsACISBinaryData(const void* Buffer, std::size_t Length);
// Bit N of a bit set held in 32-bit words; false beyond the words given.
bool TestBit(std::size_t N, std::span<const uint32_t> Bits);
// Bits 0..14 of W as the plot layout flags.
std::bitset<15> IntToPlotLayoutFlags(uint32_t W);
// The two low bytes exchanged, the upper 16 bits unchanged.
uint32_t SwapBytes16(uint32_t X);
uint32_t SwapBytes32(uint32_t X);

// --- Substrings and characters --------------------------------------------

// First Sub in S at or after Offset; the search ends at a zero character in S.
std::size_t PosFrom(std::string_view Sub, std::string_view S, std::size_t Offset);
// The same over all bytes of S, zero characters included.
std::size_t PosFromEx(std::string_view Sub, std::string_view S, std::size_t Offset);
// First C at or after Offset (1 .. length + 1); 0 when absent or out of range.
std::size_t CharPosFrom(char C, std::string_view S, std::size_t Offset);
// Occurrences of Sub in S, overlapping ones included.
std::size_t CountSubStr(std::string_view Sub, std::string_view S);
// The N-th occurrence of Sub at or after Start.
std::size_t NthPos(std::string_view Sub, std::string_view S, std::size_t N, std::size_t Start);
// The span from the first Open to the last Close after it: its inside, or S
// without it; empty when there is no such span.
std::string ExtractBetween(std::string_view S, char Open, char Close, bool Inside);
// S without leading and trailing blanks (" " only).
std::string TrimSpaces(std::string_view S);
// "( abc )" -> "abc"; anything else unchanged.
std::string RemoveBrackets(std::string_view S);
// S with Suffix appended unless S or Suffix is empty or S already ends so.
std::string AddSuffixIfMissing(std::string_view S, std::string_view Suffix);
bool IsSubStrAbsent(std::string_view S, std::string_view Sub);

using TStringCompare = std::function<int(std::string_view, std::string_view)>;
// Index of the first of Strings equal to S under Compare (the case-sensitive
// comparison when Compare is empty); -1 when absent.
int IndexOfStringCmp(std::string_view S, std::span<const std::string> Strings, const TStringCompare& Compare = {});

// The class name (as the entity class gives it) in upper case; when it starts
// with "TSG" its first N characters are removed.
std::string GetEntityClassName(std::string_view ClassName, std::size_t N);

// --- Case ------------------------------------------------------------------

std::string LowerCase(std::string_view S);
std::string UpperCase(std::string_view S);
// Case-sensitive comparison: by folded text first, then by the bytes, so
// "a" < "B" < "b".
int CompareStr(std::string_view A, std::string_view B);
// Comparison without regard to case.
int CompareText(std::string_view A, std::string_view B);

// --- Replacement (in place) -------------------------------------------------

// Every occurrence of Sub (case-sensitive) replaced by Repl; false when S is
// empty or nothing was replaced.
bool ReplaceAllStr(std::string& S, std::string_view Sub, std::string_view Repl);
// Every occurrence of Sub regardless of case replaced by Repl, or removed
// when Repl is not given; replaced text is never searched again.
void StringReplaceAllText(std::string& S, std::string_view Sub, std::optional<std::string_view> Repl);
// Repeatedly the first occurrence of Sub (regardless of case) starting at or
// before position Limit is deleted and Repl put in its place; the number of
// occurrences handled.
int DeleteSubStrings(std::string& S, std::string_view Sub, std::optional<std::string_view> Repl, std::size_t Limit);
// Occurrences of Sub (regardless of case), in turn replaced by ReplOdd and
// ReplEven (deleted where one is not given); toggling codes such as
// underline on and off.
void ReplaceAlternating(std::string& S, std::string_view Sub, std::optional<std::string_view> ReplOdd,
                        std::optional<std::string_view> ReplEven);

// --- Code pages and wide text ---------------------------------------------

// Windows code page of a DWG code-page index; 0 for none and above 60.
int DWGCodePageToCodePage(int Index);
// 8-bit text S of CodePage (0: the drawing default, Windows-1252) as UTF-8.
// Bytes that form no character become U+FFFD; empty for an unknown code page.
std::string StrToWideCodePage(std::string_view S, int CodePage);
// The character of a double-byte pair: Kind 1 Japanese (932), 2 traditional
// Chinese (950), 3 Korean (949), 5 simplified Chinese (936), others the
// default code page; 0 when there is none.
char32_t DoubleByteToWideChar(unsigned char Lead, unsigned char Trail, int Kind);
// Entry B: the two upper-case hexadecimal digits of the byte B.
const std::array<std::array<char, 2>, 256>& GetHexTable();

// --- Compare procedures (negative, 0, positive) ----------------------------

int CompareInt64(int64_t A, int64_t B);
int CompareCardinals(uint32_t A, uint32_t B);
int CompareStringsCase(std::string_view S1, std::string_view S2, bool CaseSensitive);
// The Doubles behind two pointers, exactly.
int CompareDoublePointers(const void* P1, const void* P2);
// The 2-D points (two Doubles X, Y) behind two pointers, by Y, then by X.
int CompareF2DPointPointersYX(const void* P1, const void* P2);

using TPointerCompare = std::function<int(const void*, const void*)>;
void QuickSortList(std::vector<void*>& List, const TPointerCompare& Compare);

// --- Lists, files and folders ---------------------------------------------

// Every item set to null; the count stays.
void ClearListPointers(std::vector<void*>& List);
// Depth <= 0: the count of List; else the sum over the non-null items, each a
// std::vector<void*>, one level less deep.
std::size_t GetNestedListCount(const std::vector<void*>& List, int Depth);
// First occurrence of the PatLen bytes of Pattern in Buffer and its offset;
// null (Offset 0) when absent; null with Offset untouched when BufLen < PatLen.
const void* FindMemory(const void* Buffer, std::size_t BufLen, const void* Pattern, std::size_t PatLen,
                       std::size_t& Offset);
// The temporary folder with a trailing "/".
std::string GetTempDir();
// Whether a file can be created in Dir and deleted again. Uses a file name of
// its own, so an existing file is never touched.
bool IsDirectoryWritable(const std::string& Dir);
// Read access to a registry of the current user, keys written with "\".
// Without functions set there is nothing to read (as on a machine without
// AutoCAD).
struct TkxRegistryReader {
  std::function<std::vector<std::string>(const std::string& Key)> SubKeyNames;
  std::function<std::optional<std::string>(const std::string& Key, const std::string& Name)> ReadString;
};
// Adds to Folders the folders that hold SHX fonts among those of the support
// paths of AutoCAD's user profiles: the value "ACAD" of the key
// "Software\Autodesk\AutoCAD\<release>\<product>\Profiles\<profile>\General",
// folders separated by ";". Whether Folders holds any afterwards; false
// without Folders.
bool GetAutoCADSupportPaths(std::vector<std::string>* Folders, const TkxRegistryReader& Reader);
// Arrow kind 0..21 of an arrow block name; Default for an empty name, 20 for
// a block of any other name.
int GetDimArrowType(std::string_view Name, int Default);

}  // namespace kv::cad
