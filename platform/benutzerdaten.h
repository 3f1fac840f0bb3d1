#pragma once
// The program's own files. The program folder is read-only: what the program
// writes next to itself (settings, "Linien2.dat", profiles, hatch and
// attribute folders, exchange files for other programs) goes to the user's
// data folder under the same relative name, and the files shipped in the
// program folder are read where the user has no copy of their own.
//
// Names are given relative to the program folder, as the program forms them
// ("Schraffuren\Standard\Mauer.ksc"): "\" is read as "/", and every part of
// the name is looked up without regard to case. An absolute name is taken as
// it is.
#include <string>
#include <vector>

namespace kv::platform {

class UserData {
 public:
  // Both folders with or without trailing "/".
  UserData(std::string programFolder, std::string userFolder);

  const std::string& programFolder() const { return programm_; }
  const std::string& userFolder() const { return benutzer_; }

  // Full name to read: the user's copy (whatever it holds: a copy shorter
  // than the shipped file is the user's too), else the shipped file; empty
  // when there is neither (or the name leaves the folders through "..").
  std::string readPath(const std::string& name) const;
  bool exists(const std::string& name) const { return !readPath(name).empty(); }

  // Full name to write, in the user folder, its folders created. An existing
  // copy of the user is named as it is spelled; without one the shipped file
  // is copied there first (writable, through the safe writer: whole or not at
  // all), so that changing single values of it keeps the others. Empty when
  // the name leaves the folders, the folder cannot be made or the copy failed
  // (`fehler` says why, in German).
  std::string writePath(const std::string& name, std::string* fehler = nullptr) const;

  // Full name of a folder to write into (with "/"), created when missing.
  std::string writeFolder(const std::string& folder) const;

  // Names (without folder) of the files in the folder that the mask takes
  // (Windows wildcards, no regard to case): the user's and the shipped ones,
  // each name once, the user's spelling first; sorted without regard to case.
  std::vector<std::string> listFiles(const std::string& folder, const std::string& mask) const;

 private:
  std::string programm_, benutzer_;
};

// The running program's: programFolder() and the user's dataFolder() (a
// folder in the temporary folder when the user has no home).
UserData& userData();

}  // namespace kv::platform
