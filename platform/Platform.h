#pragma once
// Start-up of the window-system binding; everything else reaches it through the layer.

// Creates the toolkit's application object; call once before any control exists.
void InitPlatform(int& argc, char** argv);
// Frees the application objects, then the toolkit's application; call before main returns.
void ShutdownPlatform();
