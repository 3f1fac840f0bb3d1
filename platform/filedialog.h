#pragma once
// File, colour and folder dialogs. The file dialogs take filter strings in the
// form "Zeichnung (*.kxz)|*.kxz|Alle Dateien (*.*)|*.*" (description, then its
// masks separated by ";") and match extensions without regard to case, as
// Windows does: "*.kxz" shows "Haus.KXZ" too.
#include <cstdint>
#include <string>
#include <vector>

namespace kv::platform {

// One choice of a filter string.
struct FileFilter {
  std::string description;
  std::vector<std::string> masks;  // never empty
};

// The choices of a filter string in order. Empty masks (a trailing ";") are
// dropped; a description without masks (an odd last part) is no choice.
std::vector<FileFilter> parseFilter(const std::string& filter);

// Windows wildcard match of a file name (without folder): "*" any run of
// characters, "?" one character, letters without regard to case; "*.*" and
// "*" take every name, also one without a dot.
bool maskMatches(const std::string& fileName, const std::string& mask);

// True when one of the choice's masks takes the file name (a folder part is ignored).
bool filterMatches(const std::string& fileName, const FileFilter& filter);

// The name filters of the dialog, one per choice: the description, then the
// masks in a case-blind form in parentheses ("Zeichnung (*.kxz) (*.[kK][xX][zZ])").
std::vector<std::string> nameFilters(const std::string& filter);

// A mask whose letters match either case ("*.kxz" -> "*.[kK][xX][zZ]"; "*.*" -> "*").
std::string caseBlindMask(const std::string& mask);

// Options of the file dialogs (the ones the program sets).
enum FileDialogOption : uint32_t {
  ofOverwritePrompt = 1u << 0,   // save: ask before replacing a file
  ofHideReadOnly = 1u << 1,      // no read-only check box (there never is one)
  ofEnableSizing = 1u << 2,      // sizeable (always)
  ofFileMustExist = 1u << 3,     // open: only existing files
  ofAllowMultiSelect = 1u << 4,  // open: several files into Files
};

// An open or save dialog. The fields keep their values between calls, so a
// dialog remembers its last name and choice.
class FileDialog {
 public:
  enum class Kind { Open, Save };
  explicit FileDialog(Kind kind) : kind_(kind) {}
  Kind kind() const { return kind_; }

  // Shows the dialog (modal). True when the user chose a file: FileName (full
  // name), Files (all chosen names) and FilterIndex are set then. A proposal
  // without a folder starts in InitialDir; without one (or with the
  // program's own or working folder) in the folder last chosen for the same
  // kind of file (the same Filter), else in the user's documents or home folder.
  bool Execute();

  std::string Title;
  std::string Filter;
  int32_t FilterIndex = 1;  // 1-based choice of Filter
  std::string FileName;     // proposal and result; "\" is read as "/"
  std::string InitialDir;   // used when FileName names no folder
  std::string DefaultExt;   // without dot; appended to a typed name without extension
  uint32_t Options = 0;     // FileDialogOption bits
  std::vector<std::string> Files;
  // A picture-open dialog: a preview pane beside the file list shows the
  // selected file's picture (bildvorschau.h).
  bool Vorschau = false;

 private:
  Kind kind_;
};

class OpenDialog : public FileDialog {
 public:
  OpenDialog() : FileDialog(Kind::Open) {}
};

// The open dialog with the picture preview pane.
class OpenPictureDialog : public OpenDialog {
 public:
  OpenPictureDialog() { Vorschau = true; }
};

class SaveDialog : public FileDialog {
 public:
  SaveDialog() : FileDialog(Kind::Save) {}
};

// Where an open or save dialog starts when nothing better is known: the
// user's documents folder, else the home folder.
std::string dialogstartordner();

// Colour dialog: true with the chosen colour (Windows RGB 0x00BBGGRR) in `color`.
bool chooseColor(uint32_t& color, const std::string& title = {});

// Folder dialog: true with the chosen folder (without trailing "/") in `folder`,
// which also gives the folder shown first.
bool chooseFolder(std::string& folder, const std::string& caption = {});

// What shows the dialogs; tests install their own. Without a window system
// the built-in one answers "cancelled".
class DialogHandler {
 public:
  virtual ~DialogHandler() = default;
  virtual bool fileDialog(FileDialog& dialog) = 0;
  virtual bool colorDialog(uint32_t& color, const std::string& title) = 0;
  virtual bool folderDialog(std::string& folder, const std::string& caption) = 0;
};

// Replaces the handler; nullptr brings back the Qt dialogs. Returns the previous one.
DialogHandler* setDialogHandler(DialogHandler* handler);

}  // namespace kv::platform
