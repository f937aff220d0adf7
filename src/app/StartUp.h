#pragma once
// The program's ten windows: created once at start-up, in a fixed order, and destroyed
// together when the main window has closed.

#include <string>

namespace refcalc::ui {

// Form1, Form16, Form14, QRListForm, Form3, Form4, Form5, Form6, Form7, Form8. Each
// window's reference is set as its construction begins, so creation handlers may use it.
void createWindows();

// Opens a saved calculation given on the command line in the window it belongs to,
// showing that window; a file that is not one shows its box over the main window.
void openAtStart(const std::string &path);

// Destroys them, the last created first, and clears their references. The main window's
// destruction saves its pickers' selections, the heat-gain window's likewise.
void destroyWindows();

} // namespace refcalc::ui
