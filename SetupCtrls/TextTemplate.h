#pragma once
// Texts with fields written {name} that the program fills in: the card list's and the
// calibration's lines as a card description words them.
#include "platform/objects/Types.h"

#include <utility>
#include <vector>

// The first field of Text that is not one of Fields (compared without regard to case), with
// its braces; empty when every field is known. A brace that does not enclose a name is text.
String UnknownTemplateField(const String& Text, const std::vector<String>& Fields);

// Text with each known field replaced by its value.
String FillTemplate(const String& Text, const std::vector<std::pair<String, String>>& Values);
