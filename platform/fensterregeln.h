#pragma once
// Rules every window of the program keeps, whichever form built it:
// - Tab and Shift+Tab go on to the next control from tables, lists and
//   multi-line text fields, as from any other control;
// - the tab titles of a window's pages show whole, without scroll arrows
//   (where they fit the screen), and the columns of its tables are at least
//   as wide as their headers;
// - a window fits the screen it opens on: one taller or wider than the
//   screen is made smaller, and where its contents cannot shrink so far
//   they scroll above its row of buttons; after every later change of its
//   size it is moved (and made smaller) to stay on that screen.

class QLayout;
class QObject;
class QWidget;

namespace kv::platform {

// The event filter that keeps the rules for every window of the
// application, made as a child of the application `app`; installInputFilter
// installs it once.
QObject* makeWindowRules(QObject* app);

// A window that keeps its own size and bars (the main window, whose views
// bar may hold more tabs than a screen is wide): the rules leave it and the
// tab bars in it alone; Tab still leaves its tables and multi-line fields.
void exemptFromWindowRules(QWidget* window);

// A row of buttons that ends its window (OK, Abbrechen, Hilfe), laid out
// last in the window's top-to-bottom layout: where the window's contents
// must scroll, the row stays below them in sight, as a QDialogButtonBox does.
void markClosingButtonRow(QLayout* row);

}  // namespace kv::platform
