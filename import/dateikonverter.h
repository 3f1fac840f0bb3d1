#pragma once
// The batch converter "Dateien konvertieren": every file of one older format
// in a source folder becomes a drawing (".KXZ") or symbol file (".KXS") in a
// target folder. A file that cannot be read is skipped and reported; an
// existing target is replaced only when the user says so; each target is
// written whole or not at all.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kv::import {

// The chosen folders; they stay for the program run.
inline std::string Konverterquelle;
inline std::string Konverterziel;

// One file of a batch and what became of it.
struct Konverterdatei {
  enum class Ergebnis : uint8_t { umgewandelt, nichtlesbar, nichtgeschrieben, nichtersetzt, abgebrochen };
  std::string quelle, ziel;  // names only
  Ergebnis ergebnis = Ergebnis::umgewandelt;
  std::string grund;  // German, for the report
};

class TDateikonverter {
 public:
  TDateikonverter();

  // "Quellformat": 0 ZOR, 1 FVG, 2 VAZ, 3 DAZ, 4 SY2, 5 DET, 6 DXF symbols.
  int32_t Quellformat = 0;
  // "DXF-Symbole M 1:" (1 .. 100000000).
  int32_t Dxfmassstab = 1;
  // The files of the source folder that match the format, sorted.
  std::vector<std::string> Dateien;
  bool Konvertierenaktiv = false;
  // The status group: the current source file and its target name.
  std::string Label1, Label2;
  // Called after each file (the form shows the status and lets messages run).
  std::function<void()> fortschritt;

  static const char* const Formate[7];
  static const char* maske(int32_t format);

  void RadioGroup1Click();
  void Button2Click();  // source "Ändern..."
  void Button3Click();  // target "Ändern..."
  void konvertercheck();
  void dateienlesen();
  // "Konvertieren": the batch; what became of each file.
  std::vector<Konverterdatei> Button1Click();
  // The report of a batch as the user reads it.
  static std::string bericht(const std::vector<Konverterdatei>& k);
  // The count of the files found, as the dialog shows it.
  static std::string dateienanzahl(size_t dateien);

 private:
  Konverterdatei umwandeln(const std::string& datei, bool& alleersetzen, bool& abbrechen);
};

// The target name: the source name without its last four characters, with
// ".KXZ" (drawings) or ".KXS" (symbols).
std::string konverterzielname(const std::string& quelle, int32_t format);

// Shows the dialog (installed by its form).
inline std::function<void()> dateikonverterformzeigen;

}  // namespace kv::import
