#pragma once
// The form "DWG/DXF-Importieren": the modal choice of the layout to import
// when a file holds several.
#include <string>
#include <vector>

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace kv::import {

class TDWG2007DialogForm : public QDialog {
 public:
  explicit TDWG2007DialogForm(QWidget* parent = nullptr);
  // Shows the layout names with the first chosen; the index chosen when the
  // form closes.
  int zeigen(const std::vector<std::string>& namen);

 private:
  QLabel* Label1;
  QLabel* Label2;
  QComboBox* cbLayouts;
  QPushButton* Button2;
};

// Lets the driver ask through this form, parented to `eltern`.
void dwg2007forminstallieren(QWidget* eltern);

}  // namespace kv::import
