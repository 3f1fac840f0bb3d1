#pragma once
// Text lines and their attribute strings: one code character per character of
// a line (bits 1 bold, 2 italic, 4 underlined, 8 struck out, 16 filled
// background, 32 raised, 64 lowered), the measuring of a formatted line and
// the re-wrapping of the text-line buffer to a new frame width.
//
// Lines are UTF-8; attribute strings hold one byte per character of the line.
#include <cstdint>
#include <string>

namespace kv::properties {

// Attribute bits.
constexpr uint8_t Attributfett = 1;
constexpr uint8_t Attributkursiv = 2;
constexpr uint8_t Attributunterstrichen = 4;
constexpr uint8_t Attributdurchgestrichen = 8;
constexpr uint8_t Attributhintergrund = 16;
constexpr uint8_t Attributhochgestellt = 32;
constexpr uint8_t Attributtiefgestellt = 64;

// The paragraph mark at the end of a line.
constexpr char Absatzmarke = '\r';

// The code character of v: "0".."9" for 0..9, from 10 on the byte v + 55.
std::string codezeichenbilden(uint8_t v);
// The value of a code character; anything that is no code character reads as 0.
uint8_t codezeichenlesen(const std::string& s);
// The same for the byte at position pos of an attribute string (0 beyond its end).
uint8_t codezeichenlesen(const std::string& formate, size_t pos);

// Sets (an) or clears bit `bit` in every code character of `formate`.
void formatbitsetzen(std::string& formate, uint8_t bit, bool an);

// Width of a line with its attributes, measured with the font of character
// height Textpixelhoehe, face Messschrift and escapement Textdrehung; runs of
// equal codes in their own weight and style; times 1.02, rounded.
int32_t formatiertetextbreite(const std::string& zeile, const std::string& formate);
// The same for the first n characters of buffer line i (Textzeilen/Textformate).
int32_t zeilenteilbreite(int32_t i, int32_t n);

// Re-wraps the lines 1..Textzeilenanzahl of the buffer to the frame width
// Textgroesse, measuring with pixel height h and face `schriftname`. Paragraphs
// end after each carriage return; words (up to and including a blank) are never split.
void texteditschriftsetzen(int32_t h, const std::string& schriftname);

// Bytes of the UTF-8 character that starts with byte c (a stray byte is one).
size_t zeichenbytes(unsigned char c);
// Number of characters of a UTF-8 line and the byte offset of character k.
size_t textzeichenanzahl(const std::string& zeile);
size_t zeichenposition(const std::string& zeile, size_t k);

}  // namespace kv::properties
