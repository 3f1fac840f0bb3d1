#pragma once
// Beschäftigt-, Bereit- und Sperrflags
#include <array>
#include <cstdint>
#include <string>

namespace kv::global {

// the drawing has unsaved changes: set by every edit, cleared by opening and saving; closing and
// the automatic save test it
inline uint8_t Geaendert{};  // [Lauf]
// a long operation runs (bitmap operations, import and export, paste, loading, automatic save,
// macro, undo purge); the hourglass cursor is shown and the selection reset skips its menu and
// tool-bar updates
inline uint8_t Beschaeftigt{};  // [Lauf]
// the drawing area's mouse-move handling returns at once (set after panning, arrow-key scrolling
// and the closing of some dialogs; a timer clears it)
inline uint8_t Bewegungssperre{};  // [Lauf]
inline uint8_t Zeichnensperre{};  // [Lauf] repaints and the marked-frame repaint are suppressed
inline uint8_t Einzelobjektaktiv{};  // [Lauf] a single object is selected with its editing handles
inline uint8_t Abbruchwunsch{};  // [Lauf] the user asked to stop (or confirmed); long loops over the store test it and stop
inline uint8_t Systemexportaktiv{};  // [Lauf] a structural module exports its system drawing
inline uint8_t AKSystemaktiv{};  // [Lauf] the structural module of that name runs from the main window (some switch the polygon tests)
inline uint8_t BQSystemaktiv{};  // [Lauf]
inline uint8_t DQSystemaktiv{};  // [Lauf]
inline uint8_t DSSystemaktiv{};  // [Lauf]
inline uint8_t FKSystemaktiv{};  // [Lauf]
inline uint8_t HLSystemaktiv{};  // [Lauf]
inline uint8_t LESystemaktiv{};  // [Lauf]
inline uint8_t SWSystemaktiv{};  // [Lauf]
inline uint8_t DWGexportaktiv{};  // [Lauf] a drawing is exported to DWG; the renderer and the writer take the export path
inline uint8_t DWGexportmodus{};  // [Lauf]
inline uint8_t Ablagemodus{};  // [Lauf]
inline uint8_t Alleszeigenmodus{};  // [Lauf]
inline uint8_t Befehlsstatusfaellig{};  // [Lauf]
inline uint8_t Befehlsstatussperre{};  // [Lauf]
inline uint8_t Bildaufbauaktiv{};  // [Lauf]
inline uint8_t Bildaufgebaut{};  // [Lauf]
inline uint8_t Bitmapsausblenden{};  // [Lauf]
inline uint8_t Bitmapvorschauaktiv{};  // [Lauf]
inline uint8_t Druckjobaktiv{};  // [Lauf]
inline uint8_t Druckrandaktiv{};  // [Lauf]
inline uint8_t Exportkurvenmodus{};  // [Lauf]
inline uint8_t Flaecheungerundet{};  // [Lauf]
inline uint8_t Fuellvorlageaktiv{};  // [Lauf]
inline uint8_t Kontextmenuklick{};  // [Lauf]
inline uint8_t Kurvensegmentmodus{};  // [Einstellung]
inline uint8_t Kurvenvollaufloesung{};  // [Lauf]
inline uint8_t Mehrfachpolygonzugaktiv{};  // [Lauf]
inline uint8_t Metafileexportaktiv{};  // [Lauf]
inline uint8_t Mindeststiftbreite{};  // [Lauf]
inline uint8_t Neuzeichnenaktiv{};  // [Lauf]
inline uint8_t Nurmarkierte{};  // [Lauf]
inline uint8_t Symbolvorschauaktiv{};  // [Lauf]
inline uint8_t Treffertestmodus{};  // [Lauf]
inline uint8_t Uebersichtklick{};  // [Lauf]
inline uint8_t Uebersichtoffen{};  // [Lauf]
inline uint8_t Ursprungsetzen{};  // [Lauf]
inline uint8_t Dateizugriff{};  // [Lauf]
inline uint8_t Gruppeneinlesen{};  // [Lauf]
inline uint8_t Fuellungschalter{};  // [Lauf]
inline uint8_t Maskenaus{};  // [Lauf]
inline uint8_t Loeschenohneundoschritt{};  // [Lauf]
inline uint8_t Kopierenohneundoschritt{};  // [Lauf]
inline uint8_t Notsicherungerfolgt{};  // [Lauf]
inline int32_t Undowerkzeugcode{};  // [Lauf]
inline uint8_t Panmodus{};  // [Lauf] middle-button panning runs (set on middle button down, cleared on release and by the pan timer)
inline uint8_t Ladevorgang{};  // [Lauf] a file is being read: marking everything then unmarks nothing first
inline int32_t Importanfang{};  // [Lauf] entry count at the start of the running CAD import
inline uint8_t Massstabwechsel{};  // [Lauf] a layer's scale is being changed (guide lines are marked with their layer)
inline uint8_t Ansichtenmanagergezeigt{};  // [Lauf] the views manager has been shown once
inline uint8_t Duplizierenaufebene{};  // [Lauf] the copies go to the active layer and to sub-layer Duplikatunterebene
inline uint8_t Duplikatunterebene{};  // [Lauf]
inline uint8_t Aktivierungszeichensperre{};  // [Lauf] the pick routine activates the picked object's layer: no repaint there

}  // namespace kv::global

namespace kv::global {

// The render switches of the pixel fill under the fill tool's names: raster
// objects are left out, lines and outlines are at least 2 pixels wide.
inline uint8_t& Fuellrenderung = Bitmapsausblenden;  // [Lauf]
inline uint8_t& Fuelllinienbreite = Fuellvorlageaktiv;  // [Lauf]

}  // namespace kv::global

namespace kv::global {
inline uint8_t Kontextmenuoffen{};  // [Lauf] a context menu of the drawing area has just been opened
}  // namespace kv::global
