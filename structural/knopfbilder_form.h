#pragma once
// The look of the modules' dialogs: the pictures of their own tool buttons
// (snap and zoom bars of the control graphic), line drawings of our own in
// the main window's style, 24 × 24, kept as ":/statikbilder/<name>.svg";
// and their opening over the whole screen.
class QDialog;
class QToolButton;

namespace kv::structural {

// Gives the button the picture of that name; the text stays as its name
// and tooltip. A name without a picture leaves the button showing its text.
void statikknopfbild(QToolButton* knopf, const char* bild);

// Shows a module's dialog modally over the whole free area of its screen.
// The maximised state alone is a wish that only a window manager fulfils;
// without one the dialog takes that area itself.
void maximiertausfuehren(QDialog& form);

}  // namespace kv::structural
