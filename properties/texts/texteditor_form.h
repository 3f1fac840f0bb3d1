#pragma once
// The window of the text editor "Texteditor": a rich-text control with the
// tool bar, the effects panel, the placeholder and display-size row and the
// column of special characters, over the logic class Texteditorlogik.
#include <QDialog>

#include <functional>
#include <memory>
#include <string>

#include "platform/richtext.h"
#include "properties/texts/texteditor.h"

class QButtonGroup;
class QTextCharFormat;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTextEdit;
class QToolButton;
class QWidget;

namespace kv::platform {
class PaintBox;
}

namespace kv::properties {

class TfTextEditor : public QDialog {
 public:
  explicit TfTextEditor(QWidget* parent = nullptr);
  ~TfTextEditor() override;

  Texteditorlogik logik;
  // FormShow, the modal loop and FormClose; true after "&OK".
  bool zeigen();
  // The display lines of the control as it wraps them.
  Umbruchfunktion umbruch() const;
  // Caption and controls for what the editor is used for: comments hide the
  // effects panel, the text-kind buttons and the background button; the
  // sub-layer box is shown only when an existing object is edited.
  void modussetzen(const std::string& titel, bool kommentar, bool ebenenbox);

 private:
  void FormShow();
  void InitEditor();
  void inhaltzeigen();   // logic content -> control
  void inhaltholen();    // control -> logic content
  void UpdateButtons();
  void stilknopfklick();
  void knoepfeausauswahl();
  void effekteabgleichen();
  void FormResize();
  void LimitLines();
  void ganzestextformat(const std::function<void(QTextCharFormat&)>& setzen);
  void hoeheaendern();
  void darstellungsgroesse();
  void ausrichtungsetzen(uint8_t a);
  void OKClick();
  void AbbrechenClick();
  void oeffnen();
  void speichern();
  void platzhaltermodus(bool an);
  void farbknopf(QPushButton* knopf, int32_t farbe);

  QTextEdit* text_ = nullptr;
  std::unique_ptr<platform::RichTextDocument> dok_;
  QToolButton *spbNew, *spbOpen, *spbSave, *spbCut, *spbCopy, *spbPaste, *spbUndo;
  QFontComboBox* cbFontName;
  QComboBox* cbFontSize;
  QToolButton *spbBold, *spbItalic, *spbUnderline, *spbstrikeout, *Spbhoch, *Spbtief, *spbhintergrund;
  QToolButton *spbWordWrap, *spbAlignLeft, *spbAlignMiddle, *spbAlignRight;
  QDoubleSpinBox* textwinkel;
  QFrame* Panel2;
  QPushButton *primaerfarbe, *sekundaerfarbe, *tauschen;
  QButtonGroup *verlaufgruppe, *modellgruppe, *effektgruppe;
  QWidget *verlaufbox, *effektbox;
  platform::PaintBox* Verlaufsvorschau;
  QSpinBox *SpinEdit1, *SpinEdit2, *SpinEdit3;
  QWidget *zeilenbreitefeld, *tiefefeld;
  QRadioButton *RadioButton1, *RadioButton2;
  QComboBox *ComboBox1, *ComboBox2, *EbenenBox;
  QWidget* unten;
  QWidget* werkzeugleiste;
};

// The program's text editor (made on first use).
TfTextEditor& ftexteditor();

}  // namespace kv::properties
