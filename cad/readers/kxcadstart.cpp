#include "cad/readers/kxcadstart.h"

#include "cad/acis/kxmeshbuilder.h"
#include "cad/entities/kinds/kxclasstable.h"
#include "cad/image/kxrenderfills.h"
#include "cad/readers/dwg/dwgimage.h"
#include "cad/readers/dxf/dxfimage.h"

namespace kv::cad {

namespace kxcadstart {

bool started = false;

}  // namespace kxcadstart

bool StartCADLibrary() {
  if (kxcadstart::started) return false;
  StartupEntityModel();
  RegisterCADdxfImage();
  RegisterDWGImage();
  // Solids: binary ACIS data, the SAT parser and the mesher.
  InstallACIS();
  // Pattern fills are drawn through a CAD image of their own.
  InstallFillHooks();
  kxcadstart::started = true;
  return true;
}

bool StopCADLibrary() {
  if (!kxcadstart::started) return false;
  kxcadstart::started = false;
  // The DXF picture stays registered, as the unit's own start left it.
  ShutdownEntityModel();
  return true;
}

bool CADLibraryStarted() { return kxcadstart::started; }

}  // namespace kv::cad
