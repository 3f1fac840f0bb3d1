#pragma once
// External references: a block that stands for another drawing file holds a
// TkxDXFXref as its only entity. The reference loads the file into a drawing
// database of its own and lets the walk of the referring drawing pass through
// the referenced drawing's model space as if its entities were the block's.
//
// Reading a file into a drawing is left to the format readers: they fill
// XrefDrawingReader. A drawing already loaded for another block is shared;
// a reference back to a drawing that is being read on the way here is
// refused. Whatever happens, the reference keeps its outcome in State.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cad/entities/model/kxconverter.h"

namespace kv::cad {

// Fills Drawing (new and empty, its Name the full path) from the file at
// Path; false when the file yields no drawing. May throw for a damaged file.
using TkxXrefDrawingReader = std::function<bool(const std::string& Path, TkxDXFConverter& Drawing)>;
inline TkxXrefDrawingReader XrefDrawingReader;

// The outcome of loading a reference.
enum class TkxXrefState : uint8_t {
  None,        // not loaded yet
  Loaded,      // the drawing is there (read or shared)
  NotFound,    // no file under the path, its bare name or the search folders
  Cyclic,      // the file is being read on the way here (A refers to B refers to A)
  NoDrawing,   // the file is there but no reader made a drawing of it
  Failed,      // reading the file failed; ErrorText says why
};

class TkxDXFXref : public TkxDXFObjectEntity {
  KX_CLASS_DECL(TkxDXFXref)
  TkxDXFXref() = default;
  // Leaves its drawing's list of references, then lets go of the image.
  ~TkxDXFXref() override;

  uint8_t GetEntType() const override { return ceXref; }
  void GetBox(TFRect& ABox) const override { ABox = Box; }
  std::string GetName() const override { return Name.empty() ? GetEntName() : Name; }
  void SetName(std::string_view N) override { Name = N; }
  // Links the loaded drawing to the referring one and takes its model box
  // and curve resolutions.
  void Loaded(TkxDXFConverter* AConverter) override;
  // Without a loaded drawing nothing at all; else the reference itself, then
  // the loaded drawing's model space under the walk's matrix.
  int32_t Iterate(TkxDXFConverter* AConverter, const TkxIterateProc& Proc, const TkxIterateProc& FinishProc) override;

  // Finds the file (the path, completed by ".dwg" or ".dxf"; the bare name;
  // the search folders, or the referrer's XrefLoaderData when Folders is
  // null) and loads or shares it. A reader's exception reaches the caller
  // (State is Failed then).
  bool Load(TkxDXFConverter* Referrer, std::string_view APath, const std::vector<std::string>* Folders);
  // A path with an extension is tested as it is; one without gets ".dwg",
  // then ".dxf", the first that exists appended.
  static bool FindFile(std::string& APath);
  // Paths beginning with "//" or two backslashes count as absent.
  static bool IsLocalFile(const std::string& APath);
  void FreeImage();
  TkxDXFConverter* GetImage() const { return Image; }
  TkxXrefState GetState() const { return State; }

  TkxDXFBlock* Block = nullptr;
  TFRect Box = EmptyFRect;
  // The loaded drawing, counted: shared by every reference to that file.
  // (The CAD image that will wrap it does not exist yet.)
  TkxDXFConverter* Image = nullptr;
  // The file name without folder and extension, once loaded.
  std::string Name;
  // The path as found.
  std::string Path;
  TkxXrefState State = TkxXrefState::None;
  std::string ErrorText;
};

// The block's load step: a new reference for the block's path, loaded with
// the drawing's search folders. Never null; the reference keeps its State
// when nothing could be loaded.
TkxDXFEntity* LoadXrefOfBlock(TkxDXFBlock& Block, TkxDXFConverter& Converter);
// Fills the hooks of blocks, inserts and layers with the functions here.
void InstallXrefHooks();

}  // namespace kv::cad
