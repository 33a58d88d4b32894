#pragma once
// What a card description gets past the reader but would show wrongly, or not at all, once the
// program runs: Settings --check reports these as warnings.
#include "app/MainForm.h"

// Adds a warning, with the line of the object or property concerned, for each of: a control
// that lies outside its parent (wholly: it cannot be seen; or in part: it is cut off), a circle
// that does not lie on a board, a panel that no circle shows, a form whose OnCreate does not
// start the help window, and a jumper that starts out of step with its check box. Then sorts
// all of the report's warnings by line.
void AddCardWarnings(const TMainForm& Form, TCardReport& Report);

// Prints the report's warnings to stderr, one FILE:LINE: warning: TEXT line each.
void PrintWarnings(const TCardDescription& Card, const TCardReport& Report);

// Settings --check: reads the description without showing it and prints its problems, or its
// warnings and a summary line. Answers the exit status: 1 when the card cannot be shown (or,
// with Strict, has a warning), else 0.
int CheckCard(const TCardDescription& Card, bool Strict);
