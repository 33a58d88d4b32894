#include "platform/Types.h"

#include <cctype>
#include <cfenv>
#include <cmath>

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

long long RoundHalfEven(long double v) {
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long long r = std::llrintl(v);
    std::fesetround(saved);
    return r;
}
