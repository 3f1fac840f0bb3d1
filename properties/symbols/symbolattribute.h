#pragma once
// Symbol attributes and input masks. A symbol (or any named group) carries
// ten fields of label and value, kept in an INI file of its own in the
// attribute folder, named after the symbol's attribute name with ".ini"; the
// ten labels can be kept as a named input mask "MASK_<name>.ini" (section
// "Eingabemaske"). Attribute and mask names are compared without regard to
// case, as the files are looked up.
//
// The files are read in every encoding the settings file reads (UTF-8 with
// or without its mark, Windows-1252, UTF-16). Damaged files (bytes that are
// no INI text: a form not known, control bytes, lines that are neither a
// section, a key nor a comment) are not trusted: they read as the defaults,
// a German message says so, and they are not written over.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kv::properties {

constexpr int Symbolfelder = 10;
using Feldtexte = std::array<std::string, Symbolfelder>;

// The attribute name of a symbol: the last component of `symbolinfoname`
// (after the last "/" or "\"), extension included.
std::string symbolattributname(const std::string& symbolinfoname);

// The labels of a symbol without attribute file.
Feldtexte standardbeschriftungen();

struct Symbolattribute {
  Feldtexte beschriftungen = standardbeschriftungen();  // "l1" ... "l10"
  Feldtexte werte;                                       // "e1" ... "e10"
  std::string maske = "Standard";                        // "Mask"
};

// The attributes from the bytes of an attribute file (section `name`): the
// defaults for missing keys, "e1" ... "e5" falling back on the older keys
// "N", "B", "M", "G", "P". Damaged bytes give all defaults and a message.
// `maskenvorgabe` is the mask name when the key is missing.
Symbolattribute symbolattributeauslesen(std::string_view bytes, const std::string& name, std::string* meldung = nullptr,
                                        const std::string& maskenvorgabe = "Standard");
// The labels of a mask file's bytes; missing keys and damaged bytes give
// empty labels (a message for the damaged ones).
Feldtexte maskeauslesen(std::string_view bytes, std::string* meldung = nullptr);

// Whether the bytes are readable INI text.
bool initextlesbar(std::string_view bytes);

// The same from the files in `ordner` (with a trailing "/"). A missing file
// gives the defaults without a message; `vorhanden` says whether the
// attribute file exists.
Symbolattribute symbolattributelesen(const std::string& ordner, const std::string& name,
                                     std::string* meldung = nullptr, const std::string& maskenvorgabe = "Standard",
                                     bool* vorhanden = nullptr);
Feldtexte maskelesen(const std::string& ordner, const std::string& maske, std::string* meldung = nullptr);

// A mask name that can be a file name: not empty, no path separator, no
// control character, not "." or "..".
bool maskennamegueltig(const std::string& maske);

// The masks of the folder: every "MASK_*.ini" (prefix in any case), named
// without the first five and the last four characters, sorted.
std::vector<std::string> maskenliste(const std::string& ordner);

// Writes the labels (empty ones included) into the mask file, created or
// changed, in one safe write (the file's other lines keep their bytes).
// False, with the German reason in `fehler`, when the name is not valid, the
// file exists but cannot be read or reads as damaged (it is not written
// over), or it cannot be written (the older file stays whole).
bool maskeschreiben(const std::string& ordner, const std::string& maske, const Feldtexte& beschriftungen,
                    std::string* fehler = nullptr);

// Writes "l1" ... "l10", the values "e1" ... "e10" unless `werte` is nullptr,
// and "Mask" unless `maske` is nullptr, into the attribute file in one safe
// write; older keys stay. False as for maskeschreiben, the file unchanged.
bool symbolattributeschreiben(const std::string& ordner, const std::string& name, const Feldtexte& beschriftungen,
                              const Feldtexte* werte, const std::string* maske, std::string* fehler = nullptr);

}  // namespace kv::properties
