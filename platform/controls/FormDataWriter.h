#pragma once
// Changes the text of form data in place: the bounds of named objects, every other byte (order,
// comments, blank lines, spelling of values) as it was.
#include "platform/controls/FormData.h"

#include <optional>
#include <vector>

// New bounds for one object; an empty field leaves that property as it is.
struct TBoundsEdit {
    String Name;
    std::optional<int> Left, Top, Width, Height;
};

// Text with the Left, Top, Width and Height of each edited object set to the edit's values: a
// line the object has gets its value replaced; a missing one is added after the bounds lines
// before it (or after the object's own line), in the file's indentation and line ending.
// Unknown names and unreadable text raise EFormDataError.
String WriteFormBounds(const String& Text, const std::vector<TBoundsEdit>& Edits,
                       const String& SourceName);

// Text as a form-data string literal: quoted, with quotes doubled and control characters
// written as #codes.
String QuoteFormString(const String& Text);
