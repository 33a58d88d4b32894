#pragma once
// Start-up of the window-system binding; everything else reaches it through the layer.
#include "platform/objects/Types.h"

// Creates the toolkit's application object; call once before any control exists. A display
// that cannot be reached ends the program with a message and status 1; so does losing the
// display later.
void InitPlatform(int& argc, char** argv);
// Before InitPlatform: no display, one screen of Width x Height pixels, windows scaled by Scale.
bool UseOffscreenScreen(int Width, int Height, double Scale);
// Before InitPlatform: no display and no windows shown, for work that only builds objects.
void UseNoDisplay();
// Whether the environment names a display (or a window-system platform) to start on.
bool DisplayNamed();
// Names the program to the desktop (Wayland app id, WM_CLASS) after its desktop entry, and
// gives its windows the icon of that name from the icon theme, or else the embedded picture.
void SetDesktopIdentity(const String& DesktopId, const String& IconResource);
// Frees the application objects, then the toolkit's application; call before main returns.
void ShutdownPlatform();
