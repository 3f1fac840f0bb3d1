// RUNFILE: programs started with an argument list, waited for or not.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "m1_makrotest.h"

namespace kv::macro::m1test {
namespace {

// Gives every process its own folder, named by process id, and makes it the macro folder, so test
// processes running side by side do not remove each other's files.
class Programmstart : public Makrolauf {
 protected:
  void SetUp() override {
    Makrolauf::SetUp();
    ordner_ = std::filesystem::temp_directory_path() / ("m1runfile" + std::to_string(::getpid()));
    std::filesystem::create_directories(ordner_);
    global::Makropfad = ordner_.string() + "/";
  }
  void TearDown() override {
    std::filesystem::remove_all(ordner_);
    global::Makropfad.clear();
    Makrolauf::TearDown();
  }
  std::filesystem::path ordner_;
};

// The target name holds "; touch boese" on purpose: a shell would split it there and create boese
// in the working directory. One file with the whole odd name shows that the argument arrived in
// one piece.
TEST_F(Programmstart, GewartetWirdBisZumEndeMitDenArgumentenAlsListe) {
  // the parameters reach the program as arguments, never through a shell
  const auto ziel = ordner_ / "ausgabe; touch boese";
  // Operands are the program, its arguments as one text, and 1 to wait. The inner quotes keep a
  // path with blanks together as one argument.
  laufen({"$@§/usr/bin/touch", "$@§\"" + ziel.string() + "\"", "1", "RUNFILE", "$@§danach"});
  EXPECT_EQ(Letzterfehlercode, 0) << Letztefehlermeldung;
  EXPECT_TRUE(std::filesystem::exists(ziel));  // the run went on only after the program ended
  EXPECT_FALSE(std::filesystem::exists("boese"));
  EXPECT_EQ(stapel(), std::vector<std::string>{"danach"});
}

// The bare name exists only in the macro folder. The script needs the execute right, or it could
// not be started.
TEST_F(Programmstart, ImMakroordnerWirdEinZweitesMalGesucht) {
  const auto skript = ordner_ / "werkzeug.sh";
  std::ofstream(skript) << "#!/bin/sh\ntouch \"$1\"\n";
  std::filesystem::permissions(skript, std::filesystem::perms::owner_all);
  laufen({"$@§werkzeug.sh", "$@§\"" + (ordner_ / "spur").string() + "\"", "1", "RUNFILE"});
  EXPECT_EQ(Letzterfehlercode, 0) << Letztefehlermeldung;
  EXPECT_TRUE(std::filesystem::exists(ordner_ / "spur"));
}

// A failed start has used up its three operands, while a call with too few leaves them on the
// stack.
TEST_F(Programmstart, Fehler) {
  const std::string m = global::Makropfad;
  const Programmfall faelle[] = {
    {{"$@§gibtesnicht.exe", "$@§ ", "1", "RUNFILE"}, {}, 22,
     nullptr},
    {{"$@§gibtesnicht.txt", "$@§", "0", "RUNFILE"}, {}, 22, nullptr},
    {{"$@§a", "1", "RUNFILE"}, {"a", "1"}, 1, "Zuwenig Parameter für RUNFILE"},
  };
  for (const auto& f : faelle) pruefen(f);
  // Run apart from the table because the message contains the full path, built from the macro
  // folder of this process.
  laufen({"$@§gibtesnicht.exe", "$@§", "1", "RUNFILE"});
  EXPECT_EQ(Letztefehlermeldung, "Die aufgerufene Datei " + m + "gibtesnicht.exe konnte nicht gestartet werden.");
}

}  // namespace
}  // namespace kv::macro::m1test
