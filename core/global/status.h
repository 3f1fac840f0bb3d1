#pragma once
// Beschäftigt-, Bereit- und Sperrflags
#include <array>
#include <cstdint>
#include <string>

namespace kv::global {

// the drawing has unsaved changes: set by every edit, cleared by opening and saving; closing and
// the automatic save test it
inline uint8_t Geaendert{};
// a long operation runs (bitmap operations, import and export, paste, loading, automatic save,
// macro, undo purge); the hourglass cursor is shown and the selection reset skips its menu and
// tool-bar updates
inline uint8_t Beschaeftigt{};
// the drawing area's mouse-move handling returns at once (set after panning, arrow-key scrolling
// and the closing of some dialogs; a timer clears it)
inline uint8_t Bewegungssperre{};
inline uint8_t Zeichnensperre{};  // repaints and the marked-frame repaint are suppressed
inline uint8_t Einzelobjektaktiv{};  // a single object is selected with its editing handles
inline uint8_t Abbruchwunsch{};  // the user asked to stop (or confirmed); long loops over the store test it and stop
inline uint8_t Systemexportaktiv{};  // a structural module exports its system drawing
inline uint8_t AKSystemaktiv{};  // the structural module of that name runs from the main window (some switch the polygon tests)
inline uint8_t BQSystemaktiv{};
inline uint8_t DQSystemaktiv{};
inline uint8_t DSSystemaktiv{};
inline uint8_t FKSystemaktiv{};
inline uint8_t HLSystemaktiv{};
inline uint8_t LESystemaktiv{};
inline uint8_t SWSystemaktiv{};
inline uint8_t DWGexportaktiv{};  // a drawing is exported to DWG; the renderer and the writer take the export path
inline uint8_t DWGexportmodus{};
inline uint8_t Ablagemodus{};
inline uint8_t Alleszeigenmodus{};
inline uint8_t Befehlsstatusfaellig{};
inline uint8_t Befehlsstatussperre{};
inline uint8_t Bildaufbauaktiv{};
inline uint8_t Bildaufgebaut{};
inline uint8_t Bitmapsausblenden{};
inline uint8_t Bitmapvorschauaktiv{};
inline uint8_t Druckjobaktiv{};
inline uint8_t Druckrandaktiv{};
inline uint8_t Exportkurvenmodus{};
inline uint8_t Flaecheungerundet{};
inline uint8_t Fuellvorlageaktiv{};
inline uint8_t Kontextmenuklick{};
inline uint8_t Kurvensegmentmodus{};
inline uint8_t Kurvenvollaufloesung{};
inline uint8_t Mehrfachpolygonzugaktiv{};
inline uint8_t Metafileexportaktiv{};
inline uint8_t Mindeststiftbreite{};
inline uint8_t Neuzeichnenaktiv{};
inline uint8_t Nurmarkierte{};
inline uint8_t Symbolvorschauaktiv{};
inline uint8_t Treffertestmodus{};
inline uint8_t Uebersichtklick{};
inline uint8_t Uebersichtoffen{};
inline uint8_t Ursprungsetzen{};
inline uint8_t Dateizugriff{};
inline uint8_t Gruppeneinlesen{};
inline uint8_t Fuellungschalter{};
inline uint8_t Maskenaus{};
inline uint8_t Loeschenohneundoschritt{};
inline uint8_t Kopierenohneundoschritt{};
inline uint8_t Notsicherungerfolgt{};
inline int32_t Undowerkzeugcode{};
inline uint8_t Panmodus{};  // middle-button panning runs (set on middle button down, cleared on release and by the pan timer)
inline uint8_t Ladevorgang{};  // a file is being read: marking everything then unmarks nothing first
inline int32_t Importanfang{};  // entry count at the start of the running CAD import
inline uint8_t Massstabwechsel{};  // a layer's scale is being changed (guide lines are marked with their layer)
inline uint8_t Ansichtenmanagergezeigt{};  // the views manager has been shown once
inline uint8_t Duplizierenaufebene{};  // the copies go to the active layer and to sub-layer Duplikatunterebene
inline uint8_t Duplikatunterebene{};
inline uint8_t Aktivierungszeichensperre{};  // the pick routine activates the picked object's layer: no repaint there

}  // namespace kv::global

namespace kv::global {

// The render switches of the pixel fill under the fill tool's names: raster
// objects are left out, lines and outlines are at least 2 pixels wide.
inline uint8_t& Fuellrenderung = Bitmapsausblenden;
inline uint8_t& Fuelllinienbreite = Fuellvorlageaktiv;

}  // namespace kv::global

namespace kv::global {
inline uint8_t Kontextmenuoffen{};  // a context menu of the drawing area has just been opened
}  // namespace kv::global
