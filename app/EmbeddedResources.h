#pragma once
// The program's own files compiled in (the main window's form data, the photograph, the
// icons): the build writes the definition from resources/. Called once at start-up, before
// any form is read.
void RegisterEmbeddedResources();
