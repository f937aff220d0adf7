#pragma once
// The program's ten windows: the main window, the report form, the 3D view and the two
// ceramic dialogs created at start-up, the heat-gain, results, heat-pump and book windows
// at their first use; each reachable by its name through the registry
// (kit/WindowRegistry.h), and all destroyed together when the main window
// has closed.

#include <string>

namespace refcalc::ui {

// What the windowed program sets for its whole process before its first window: a write
// past the file-size limit (ulimit -f) fails with its error, which the writer reports and
// the window shows, instead of the signal ending the program with the inputs unsaved.
void prepareProcess();

// Form1, Form16, Form14, QRListForm, Form3; Form4, Form5, Form6, Form7, Form8 may be made
// from here on. Each window's reference is set as its construction begins, so creation
// handlers may use it.
void createWindows();

// Opens a saved calculation given on the command line in the window it belongs to,
// showing that window; a file that is not one shows its box over the main window.
void openAtStart(const std::string &path);

// Destroys them, the last created first, and clears their references; no window is made
// from here on. The main window's destruction saves its pickers' selections, the heat-gain
// window's likewise when it was made.
void destroyWindows();

} // namespace refcalc::ui
