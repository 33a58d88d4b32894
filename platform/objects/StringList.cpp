/*
 * Edits a vector of lines and fires OnChange once after each completed edit, even when the content
 * ends up the same.
 */
#include "platform/objects/StringList.h"

#include <algorithm>

void TStrings::SetStrings(int Index, const String& S) {
    FItems.at(Index) = S;
    Changed();
}
void TStrings::Add(const String& S) {
    FItems.push_back(S);
    Changed();
}
void TStrings::AddStrings(const std::vector<String>& Lines) {
    FItems.insert(FItems.end(), Lines.begin(), Lines.end());
    Changed();
}
void TStrings::Insert(int Index, const String& S) {
    // Positions out of range are pulled in: with 3 lines, -1 inserts at the front and 9 appends.
    FItems.insert(FItems.begin() + std::clamp(Index, 0, Count()), S);
    Changed();
}
void TStrings::Clear() {
    FItems.clear();
    Changed();
}

String TStrings::Text() const {
    String s;
    for (const String& l : FItems)
        s += l + "\r\n";
    return s;
}

void TStrings::SetText(const String& Value) {
    FItems.clear();
    String line;
    for (std::size_t i = 0; i < Value.size(); ++i) {
        const char c = Value[i];
        if (c == '\r' || c == '\n') {
            FItems.push_back(line);
            line.clear();
            // CR LF is one break; without this skip, "a\r\nb" would gain an empty line between a
            // and b.
            if (c == '\r' && i + 1 < Value.size() && Value[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    // A trailing break adds no empty line: "a\r\n" gives one line.
    if (!line.empty()) FItems.push_back(line);
    Changed();
}

void TStrings::Assign(const TPersistent& Source) {
    if (auto* s = As<TStrings>(&Source)) {
        // Only the lines are taken; this list keeps its own OnChange.
        FItems = s->FItems;
        Changed();
        return;
    }
    TPersistent::Assign(Source);
}

void TStrings::Changed() {
    if (OnChange) OnChange(this);
}
