/*
 * Finds fields in braces within a text, to check their names or to put values in their place. Both
 * functions walk the text through the same scanner, so they agree on what counts as a field. Names
 * are compared without regard to case.
 */
#include "SetupCtrls/TextTemplate.h"

#include <cctype>

namespace {
// The length of the field {name} at Pos, braces included, or 0 when none starts there.
std::size_t FieldLength(const String& Text, std::size_t Pos) {
    if (Text[Pos] != '{') return 0;
    std::size_t end = Pos + 1;
    while (end < Text.size() && std::isalpha(static_cast<unsigned char>(Text[end])))
        ++end;
    // For "{card}" at 0, end stops at 5 and the length is 6; "{}", "{a1}" and an unclosed "{card"
    // give 0.
    return end > Pos + 1 && end < Text.size() && Text[end] == '}' ? end + 1 - Pos : 0;
}

// Calls Visit(Pos, Length) for every field of Text, in order.
template <class F> void ForEachField(const String& Text, F Visit) {
    for (std::size_t pos = 0; pos < Text.size(); ++pos)
        if (const std::size_t n = FieldLength(Text, pos)) {
            Visit(pos, n);
            // The loop adds the last 1, so the scan resumes right behind the closing brace.
            pos += n - 1;
        }
}
} // namespace

String UnknownTemplateField(const String& Text, const std::vector<String>& Fields) {
    String unknown;
    ForEachField(Text, [&](std::size_t Pos, std::size_t Length) {
        const String name = Text.substr(Pos + 1, Length - 2);
        bool known = false;
        for (const String& f : Fields)
            known = known || SameText(f, name);
        if (!known && unknown.empty()) unknown = Text.substr(Pos, Length);
    });
    return unknown;
}

String FillTemplate(const String& Text, const std::vector<std::pair<String, String>>& Values) {
    String out;
    std::size_t copied = 0;
    ForEachField(Text, [&](std::size_t Pos, std::size_t Length) {
        const String name = Text.substr(Pos + 1, Length - 2);
        // Text is copied only when a known field turns up, so an unknown one stays in the output
        // as written. With card "A" and number "2", "{card} card {number}" becomes "A card 2".
        // Inserted values are not searched for fields.
        for (const auto& [field, value] : Values)
            if (SameText(field, name)) {
                out += Text.substr(copied, Pos - copied);
                out += value;
                copied = Pos + Length;
                return;
            }
    });
    return out + Text.substr(copied);
}
