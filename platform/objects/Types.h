#pragma once
// Basic value types shared by the whole layer: colours, points, rectangles, sets, errors.
#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <string>

using String = std::string;

// $00BBGGRR; a value with the top bit set names a system colour by its index.
using TColor = std::int32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clNavy = 0x800000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clSystemColor = static_cast<TColor>(0x80000000u);
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clBtnText = clSystemColor | 18;
constexpr TColor clBtnHighlight = clSystemColor | 20;

// Resolves system colours to $00BBGGRR.
TColor ColorToRGB(TColor Color);
constexpr int GetRValue(TColor c) {
    return c & 0xFF;
}
constexpr int GetGValue(TColor c) {
    return (c >> 8) & 0xFF;
}
constexpr int GetBValue(TColor c) {
    return (c >> 16) & 0xFF;
}
constexpr TColor RGB(int r, int g, int b) {
    return r | (g << 8) | (b << 16);
}

struct TPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TPoint&) const = default;
};

// Right and bottom lie outside the rectangle.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool Contains(TPoint p) const {
        return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom;
    }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    // Whether the two share a pixel.
    bool Meets(const TRect& R) const {
        return Left < R.Right && R.Left < Right && Top < R.Bottom && R.Top < Bottom;
    }
    bool operator==(const TRect&) const = default;
};
inline TRect Rect(int l, int t, int r, int b) {
    return TRect{l, t, r, b};
}
inline TRect Bounds(int l, int t, int w, int h) {
    return TRect{l, t, l + w, t + h};
}

// A set over an enumeration with at most 32 values, as the form data writes them: [a, b].
template <class E> class TSet {
  public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> items) {
        for (E e : items)
            FBits |= Bit(e);
    }
    constexpr bool Contains(E e) const { return (FBits & Bit(e)) != 0; }
    constexpr TSet& Include(E e) {
        FBits |= Bit(e);
        return *this;
    }
    constexpr TSet& Exclude(E e) {
        FBits &= ~Bit(e);
        return *this;
    }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr std::uint32_t Bits() const { return FBits; }
    static constexpr TSet FromBits(std::uint32_t b) {
        TSet s;
        s.FBits = b;
        return s;
    }
    constexpr bool operator==(const TSet&) const = default;

  private:
    static constexpr std::uint32_t Bit(E e) { return 1u << static_cast<unsigned>(e); }
    std::uint32_t FBits = 0;
};

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;

// Every failure is an exception carrying a message text.
class Exception : public std::exception {
  public:
    explicit Exception(String Message) : FMessage(std::move(Message)) {}
    const String& Message() const { return FMessage; }
    const char* what() const noexcept override { return FMessage.c_str(); }

  private:
    String FMessage;
};
class EOutOfResources : public Exception {
    using Exception::Exception;
};
class EInvalidOperation : public Exception {
    using Exception::Exception;
};
class EComponentError : public Exception {
    using Exception::Exception;
};
class EFormDataError : public Exception {
    using Exception::Exception;
};
class EInvalidGraphic : public Exception {
    using Exception::Exception;
};
class EConvertError : public Exception {
    using Exception::Exception;
};

// Case-insensitive comparison of ASCII letters, as names and class names are compared.
bool SameText(const String& a, const String& b);
String IntToStr(long long v);
// Text from outside, such as a name a card description gives, as a message shows it: in single
// quotes, with control characters (\n, \x1b...), characters that reorder or hide the text
// around them, bytes that are not UTF-8, quotes and backslashes written as escapes. It cannot
// end the message's line, forge another, or colour a terminal.
String QuotedText(const String& Text);
// Whether S is well-formed UTF-8: no overlong forms, surrogates or code points beyond Unicode.
bool IsValidUtf8(const String& S);

// Rounds to the nearest integer, halves to the even integer, in extended precision.
long long RoundHalfEven(long double v);
