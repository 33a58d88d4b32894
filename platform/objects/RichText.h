#pragma once
// A small RTF reader: enough of the format for help documents (font and colour tables, font,
// size, bold, colour, paragraphs, escapes). It never throws on bad input; whatever was read up
// to the fault comes back.
#include "platform/objects/Types.h"

#include <vector>

// Character formatting of a run or of a paragraph mark.
struct TRichFormat {
    String FontName;         // from the font table; empty when the document has none
    int SizeHalfPoints = 24; // \fsN: half-points, 1..3276
    bool Bold = false;
    TColor Color = clWindowText; // $00BBGGRR from the colour table; clWindowText = automatic
    bool operator==(const TRichFormat&) const = default;
};

// Text in UTF-8. Bytes from \'hh escapes are read as code page 1252; raw bytes of 128 and up
// are kept when they form valid UTF-8 (our own strings) and read as code page 1252 otherwise.
// \tab gives a tab character, \line gives U+2028 (a line break inside the paragraph).
struct TRichRun {
    String Text;
    TRichFormat Format;
};

struct TRichParagraph {
    std::vector<TRichRun> Runs; // adjacent runs always differ in format; no run is empty
    // The formatting in effect at the paragraph's end mark; an empty paragraph takes its line
    // height from it.
    TRichFormat MarkFormat;
};

// One paragraph per \par; the text after the last \par forms a final paragraph only when it
// is not empty.
struct TRichDocument {
    std::vector<TRichParagraph> Paragraphs;
};

TRichDocument ParseRtf(const String& Rtf);

// The value with \, { and } escaped, for inserting plain text into an RTF document.
String RtfEscape(const String& Value);
