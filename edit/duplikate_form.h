#pragma once
// The window of the duplicate-search options over TDuplikate.
#include <QDialog>

#include "edit/duplikate.h"

namespace kv::edit {

// Shows the dialog modally, centred on the screen; OK, Cancel and the close
// box go to the dialog's handlers. `hilfe` opens the help topic.
void duplikatedialogzeigen(TDuplikate& d, QWidget* parent, const std::function<void(int32_t)>& hilfe);

}  // namespace kv::edit
