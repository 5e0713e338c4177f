#pragma once

#include <QString>

// Loads the program's texts in the user's language, when there is a
// translation for it, with Qt's own for its standard dialogs and buttons,
// and lays the windows out right to left for a right-to-left language.
// Otherwise everything stays in English. Call once, before any window is made.
void installTranslations();

// A text of the core's, in the user's language; the context is the class
// name of the window that shows it.
QString translated(const char* context, const char16_t* text);
