#pragma once
// `Settings --new-card DIR --photo FILE.jpg [--name NAME]`: a card folder to start from, made
// around a photograph: the board sized to it, one circle at its centre whose popup opens beside
// the board, the menus, and the supporter carrying the card's name.
#include "platform/objects/Types.h"

// The file name the photograph takes in the new folder.
inline constexpr const char* kNewCardPhoto = "board.jpg";

// The starting description for a photograph of Width x Height pixels.
String NewCardDescription(const String& CardName, int Width, int Height);

// Makes Dir (when missing) with the photograph and the description; a folder that already
// holds a description, or another file where the photograph goes, is left as it is. The photo
// must be a sound JPEG picture. Report says what was made; false with the reason in Error.
bool MakeNewCard(const String& Dir, const String& Photo, const String& CardName, String& Report,
                 String& Error);
