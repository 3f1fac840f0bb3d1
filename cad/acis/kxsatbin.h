#pragma once
// Binary ACIS data (SAB) turned into the SAT text the SAT parser reads.
// The binary form is a sequence of records; each value is introduced by a
// one-byte tag (integers, doubles, strings, pointers, senses, braces and
// the record end). Everything before the first "body" record is skipped;
// the text starts with the line "ACIS File Header" in place of a header.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kv::cad {

class TkxSATBinToTxtConv {
 public:
  // Keeps a copy of the buffer only when it is binary ACIS data.
  TkxSATBinToTxtConv(const void* Buffer, std::size_t Length);

  // False when there is no data or it holds no "body"; otherwise converts
  // and answers whether any text came out.
  bool Convert(char Separator = ' ', char Terminator = '#');
  // The lines joined by line breaks (empty when nothing was converted).
  std::string GetText() const;
  const std::vector<std::string>& GetLines() const { return Lines; }
  bool HasData() const { return !Data.empty(); }

 private:
  bool readRecord(std::string& Line);
  bool readBytes(void* Out, std::size_t N);
  std::string readString(std::size_t LengthBytes);

  std::string Data;
  std::size_t Pos = 0;
  char Sep = ' ';
  char Term = '#';
  std::string LastSubtype;
  std::vector<std::string> Lines;
};

}  // namespace kv::cad
