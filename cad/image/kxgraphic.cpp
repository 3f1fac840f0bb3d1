/*
 * Gives the picture interface its default behaviour: the file methods open a binary file and hand
 * it to the stream methods of the derived class, and an assignment that no class has taken over
 * ends in an exception.
 */
#include "cad/image/kxgraphic.h"

#include <fstream>

namespace kv::cad {

void TkxGraphic::Assign(const TkxGraphic& Source) {
  throw EkxGraphicAssignError(Source.GetClassName() + " kann nicht zu " + GetClassName() + " zugewiesen werden.");
}

void TkxGraphic::AssignTo(TkxGraphic& Dest) const { Dest.Assign(*this); }

void TkxGraphic::LoadFromFile(const std::string& FileName) {
  std::ifstream f(FileName, std::ios::binary);
  if (!f) throw EkxGraphicFileError("Die Datei \"" + FileName + "\" kann nicht geöffnet werden.");
  LoadFromStream(f);
}

void TkxGraphic::SaveToFile(const std::string& FileName) const {
  std::ofstream f(FileName, std::ios::binary | std::ios::trunc);
  if (!f) throw EkxGraphicFileError("Die Datei \"" + FileName + "\" kann nicht erstellt werden.");
  SaveToStream(f);
  // Buffered bytes are pushed out here, so a write that fails late still shows in the test below.
  f.flush();
  if (!f) throw EkxGraphicFileError("Die Datei \"" + FileName + "\" kann nicht geschrieben werden.");
}

void TkxGraphic::Changed() {
  if (OnChange) OnChange(*this);
}

void TkxGraphic::Progress(TkxProgressStage Stage, uint8_t Percent, const std::string& Message) {
  if (OnProgress) OnProgress(*this, Stage, Percent, Message);
}

}  // namespace kv::cad
