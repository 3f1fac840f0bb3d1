// The source selection as a small modal list dialog.
#include <QApplication>
#include <QInputDialog>
#include <QStringList>

#include "platform/scanner.h"

namespace kv::platform {

int32_t scanquellewaehlen(const std::vector<Scanquelle>& quellen) {
  // Without an application object no Qt dialog can be shown, so that case counts as no choice.
  if (quellen.empty() || !qApp) return -1;
  QStringList namen;
  for (const Scanquelle& q : quellen) namen << QString::fromStdString(q.anzeigename());
  bool ok = false;
  // The list is not editable, so the answer is one of the names and can be looked up for its
  // index.
  const QString wahl = QInputDialog::getItem(nullptr, QString::fromUtf8("Quelle wählen"),
                                             QString::fromUtf8("Quellen:"), namen, 0, false, &ok);
  if (!ok) return -1;
  const int32_t i = int32_t(namen.indexOf(wahl));
  return i >= 0 ? i : -1;
}

}  // namespace kv::platform
