/*
 * Owns the line pattern and the text replacement list that the entity model shares, and lends them
 * out as raw pointers that hold only between the first start-up and its matching shutdown.
 */
#include "cad/entities/model/kxstartup.h"

#include <memory>

#include "cad/entities/base/kxlinetype.h"
#include "cad/entities/base/kxstringlist.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxresolve.h"

namespace kv::cad {

namespace kxstartup {

int32_t startCount = 0;
std::unique_ptr<TkxLines> sharedLines;
std::unique_ptr<TkxStringList> replacements;

}  // namespace kxstartup

TkxLines* SharedLinePattern() { return kxstartup::sharedLines.get(); }

int32_t EntityModelStartCount() { return kxstartup::startCount; }

bool StartupEntityModelWith(std::span<const TkxClass* const> Classes) {
  // The count rises even when the call returns early, and the Classes of such a later call are not
  // registered.
  if (kxstartup::startCount++ > 0) return false;
  GlobalConverterList.reset();
  kxstartup::sharedLines = std::make_unique<TkxLines>();
  kxstartup::replacements = std::make_unique<TkxStringList>();
  SetTextReplacements(kxstartup::replacements.get());
  // The type table keeps its names sorted as they come in.
  for (const TkxClass* c : Classes)
    if (c) RegisterPropertyType(*c);
  return true;
}

bool ShutdownEntityModelWith(void (*ReleaseRegistry)()) {
  if (kxstartup::startCount <= 0) return false;
  if (--kxstartup::startCount > 0) return false;
  GlobalConverterList.reset();
  // The borrowed pointer is cleared first, so that TextReplacements does not hand out a freed
  // list.
  SetTextReplacements(nullptr);
  kxstartup::replacements.reset();
  kxstartup::sharedLines.reset();
  if (ReleaseRegistry) ReleaseRegistry();
  GlobalConverterList.reset();
  return true;
}

}  // namespace kv::cad
