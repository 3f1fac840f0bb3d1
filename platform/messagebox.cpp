/*
 * Puts a question to the user through one replaceable handler and returns the button chosen.
 * messageBox() hands its arguments to whatever `current` points at: the Qt dialog at first, later
 * whatever setMessageBoxHandler() put there. A recorder swaps itself in when it is constructed and
 * puts the earlier handler back when it is destroyed, so nested recorders have to end in the
 * reverse order of their creation. Handlers are held as plain pointers and must live as long as
 * they are installed.
 */
#include "platform/messagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace kv::platform {

namespace {

// The answer when nobody picks one: OK for the two sets that start with OK, Yes for the three that
// start with Yes.
MsgResult firstButton(MsgButtons b) {
  switch (b) {
    case MsgButtons::OK:
    case MsgButtons::OKCancel:
      return MsgResult::OK;
    default:
      return MsgResult::Yes;
  }
}

class QtMessageBox : public MessageBoxHandler {
 public:
  MsgResult show(const std::string& text, const std::string& caption, MsgIcon icon, MsgButtons buttons) override {
    if (!QApplication::instance()) return firstButton(buttons);  // no window system: nobody to ask
    QMessageBox box;
    box.setWindowTitle(QString::fromStdString(caption));
    box.setText(QString::fromStdString(text));
    switch (icon) {
      case MsgIcon::Error: box.setIcon(QMessageBox::Critical); break;
      case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
      case MsgIcon::Confirmation: box.setIcon(QMessageBox::Question); break;
      case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    }
    struct Knopf { const char* text; MsgResult result; QMessageBox::ButtonRole role; };
    std::vector<Knopf> knoepfe;
    switch (buttons) {
      case MsgButtons::OK: knoepfe = {{"OK", MsgResult::OK, QMessageBox::AcceptRole}}; break;
      case MsgButtons::OKCancel:
        knoepfe = {{"OK", MsgResult::OK, QMessageBox::AcceptRole}, {"Abbrechen", MsgResult::Cancel, QMessageBox::RejectRole}};
        break;
      case MsgButtons::YesNo:
        knoepfe = {{"&Ja", MsgResult::Yes, QMessageBox::YesRole}, {"&Nein", MsgResult::No, QMessageBox::NoRole}};
        break;
      case MsgButtons::YesNoCancel:
        knoepfe = {{"&Ja", MsgResult::Yes, QMessageBox::YesRole}, {"&Nein", MsgResult::No, QMessageBox::NoRole},
                   {"Abbrechen", MsgResult::Cancel, QMessageBox::RejectRole}};
        break;
      case MsgButtons::YesNoCancelHelp:
        knoepfe = {{"&Ja", MsgResult::Yes, QMessageBox::YesRole}, {"&Nein", MsgResult::No, QMessageBox::NoRole},
                   {"Abbrechen", MsgResult::Cancel, QMessageBox::RejectRole}, {"&Hilfe", MsgResult::Help, QMessageBox::HelpRole}};
        break;
    }
    // Qt reports the click as a button pointer, so each button is kept beside the result it stands
    // for. The box owns the buttons.
    std::vector<std::pair<QAbstractButton*, MsgResult>> map;
    for (auto& k : knoepfe) map.emplace_back(box.addButton(QString::fromUtf8(k.text), k.role), k.result);
    box.exec();
    for (auto& [knopf, ergebnis] : map)
      if (box.clickedButton() == knopf) return ergebnis;
    // Reached when the clicked button is none of the listed ones. A YesNo box then gives Cancel
    // although it has no such button.
    return buttons == MsgButtons::OK ? MsgResult::OK : MsgResult::Cancel;
  }
};

QtMessageBox qtHandler;
// Never null, because setMessageBoxHandler() turns nullptr into the Qt handler; messageBox()
// relies on that.
MessageBoxHandler* current = &qtHandler;

}  // namespace

MsgResult messageBox(const std::string& text, MsgIcon icon, MsgButtons buttons, const std::string& caption) {
  return current->show(text, caption, icon, buttons);
}

MessageBoxHandler* setMessageBoxHandler(MessageBoxHandler* handler) {
  MessageBoxHandler* prev = current;
  current = handler ? handler : &qtHandler;
  return prev;
}

MessageBoxRecorder::MessageBoxRecorder() { previous_ = setMessageBoxHandler(this); }
MessageBoxRecorder::~MessageBoxRecorder() { setMessageBoxHandler(previous_); }

MsgResult MessageBoxRecorder::show(const std::string& text, const std::string& caption, MsgIcon icon,
                                   MsgButtons buttons) {
  shown.push_back({text, caption, icon, buttons});
  // Answers are used front to back and are not compared with the button set. With No queued, two
  // YesNo boxes return No, then Yes.
  if (!answers.empty()) {
    MsgResult r = answers.front();
    answers.pop_front();
    return r;
  }
  return firstButton(buttons);
}

}  // namespace kv::platform
