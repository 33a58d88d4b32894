#include "platform/objects/Types.h"

#include <cctype>
#include <cfenv>
#include <cmath>
#include <cstdio>

TColor ColorToRGB(TColor Color) {
    if ((Color & clSystemColor) == 0) return Color & 0xFFFFFF;
    // System colours are a fixed light-grey scheme: the windows' colours do not follow the
    // desktop's theme, so the card's pictures and the controls around them always match.
    switch (Color & 0xFF) {
    case 5:
        return clWhite; // window
    case 8:
        return clBlack; // window text
    case 15:
        return RGB(0xF0, 0xF0, 0xF0); // button face
    case 16:
        return RGB(0xA0, 0xA0, 0xA0); // button shadow
    case 18:
        return clBlack; // button text
    case 20:
        return clWhite; // button highlight
    default:
        return RGB(0xC0, 0xC0, 0xC0);
    }
}

bool SameText(const String& a, const String& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

String IntToStr(long long v) {
    return std::to_string(v);
}

namespace {
// The length of the UTF-8 sequence at S[i] and the code point it holds; 0 when it is not one.
std::size_t DecodeUtf8(const String& S, std::size_t i, char32_t& Code) {
    const auto b = static_cast<unsigned char>(S[i]);
    const std::size_t n = b < 0x80                 ? 1
                          : b >= 0xC2 && b <= 0xDF ? 2
                          : b >= 0xE0 && b <= 0xEF ? 3
                          : b >= 0xF0 && b <= 0xF4 ? 4
                                                   : 0;
    if (n == 0 || i + n > S.size()) return 0;
    Code = n == 1 ? b : b & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        const auto c = static_cast<unsigned char>(S[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        Code = Code << 6 | (c & 0x3F);
    }
    // Overlong forms, surrogates and code points beyond Unicode are not UTF-8.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (Code < kLeast[n] || (Code >= 0xD800 && Code <= 0xDFFF) || Code > 0x10FFFF) return 0;
    return n;
}

// C1 controls, marks and embeddings that turn the text's direction, and line separators.
bool IsHiddenFormat(char32_t C) {
    return (C >= 0x80 && C <= 0x9F) || C == 0x200E || C == 0x200F || (C >= 0x2028 && C <= 0x202E) ||
           (C >= 0x2066 && C <= 0x2069);
}
} // namespace

bool IsValidUtf8(const String& S) {
    char32_t code = 0;
    for (std::size_t i = 0, n = 0; i < S.size(); i += n)
        if ((n = DecodeUtf8(S, i, code)) == 0) return false;
    return true;
}

String QuotedText(const String& Text) {
    String out = "'";
    char escape[12];
    for (std::size_t i = 0; i < Text.size();) {
        const char c = Text[i];
        char32_t code = 0;
        const std::size_t n = DecodeUtf8(Text, i, code);
        if (c == '\\' || c == '\'') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (n == 0 || code < 0x20 || code == 0x7F) {
            std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(c));
            out += escape;
            i += 1;
            continue;
        } else if (IsHiddenFormat(code)) {
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(code));
            out += escape;
        } else {
            out.append(Text, i, n);
        }
        i += n;
    }
    return out + "'";
}

long long RoundHalfEven(long double v) {
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long long r = std::llrintl(v);
    std::fesetround(saved);
    return r;
}
