#pragma once
// Shows a document read by the RTF reader in a Qt text document.
#include "platform/objects/RichText.h"

class QTextDocument;

// Replaces Target's content with Doc: one block per paragraph, one character format per run.
// Runs in the automatic colour take the text colour of whatever displays the document.
void RenderRichDocument(const TRichDocument& Doc, QTextDocument* Target);
