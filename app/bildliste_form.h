#pragma once
// The program's own image list: line drawings kept as SVG files in app/bilder/
// and built into the program as a resource. A picture is found by its file
// name without ".svg"; it is rendered sharply for the screen's scale.
#include <QIcon>
#include <QPixmap>
#include <QString>

#include <string>

class QToolButton;
class QWidget;

namespace kv::app {

// True when the image list holds a picture of that name.
bool bildvorhanden(const std::string& datei);
// The picture as an icon, rendered at 16, 24, 32 and 48 pixels; a null icon
// when there is none.
QIcon bildsymbol(const std::string& datei);
// The picture at `groesse` device-independent pixels for the device pixel ratio `dpr`.
QPixmap bildpixmap(const std::string& datei, int groesse, qreal dpr = 1.0);

// A tool button shows the picture of that name, or its text when there is none.
void knopfbildsetzen(QToolButton* k, const std::string& bild);

// The header buttons of the layer manager window ("SpeedButton1" ..
// "SpeedButton13") show their pictures.
void ebenenmanagerbilder(QWidget* manager);

}  // namespace kv::app
