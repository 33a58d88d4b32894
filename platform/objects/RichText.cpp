#include "platform/objects/RichText.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <map>

namespace {

// Where the text of the current group goes.
enum class TDest { Text, FontTable, ColorTable, Skip };

// Character state; each group starts with a copy of its parent's and restores it on close.
struct TState {
    int Font = -1; // -1: the document's default font (\deff)
    int Size = 24;
    bool Bold = false;
    int ColorIndex = -1; // -1: automatic colour
    int UcSkip = 1;      // fallback characters after \uN
    TDest Dest = TDest::Text;
};

// Sizes are in half-points: 12 points by default, at most 1638 points, the largest size RTF
// writers produce.
constexpr int kDefaultSize = 12 * 2;
constexpr int kMaxSize = 1638 * 2;
constexpr std::size_t kMaxDepth = 1024; // deeper groups are counted but keep their parent's state
constexpr unsigned kReplacement = 0xFFFD;

// Code page 1252 positions 0x80..0x9F; the five unassigned ones read as U+FFFD.
constexpr unsigned short kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

unsigned Cp1252ToUnicode(unsigned char b) {
    if (b >= 0x80 && b < 0xA0) return kCp1252High[b - 0x80];
    return b;
}

void AppendUtf8(String& out, unsigned cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Length of the well-formed UTF-8 sequence starting at s[i], or 0 when there is none.
std::size_t Utf8SequenceLength(const String& s, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = at(i);
    std::size_t n;
    unsigned cp;
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
        cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        cp = b & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((at(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (at(i + k) & 0x3F);
    }
    // Reject overlong forms, surrogates and values past U+10FFFF.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Destinations whose content is never shown, even when written without \*.
bool IsSkippedDestination(const String& w) {
    static const String kNames = " stylesheet info pict object header headerl headerr headerf"
                                 " footer footerl footerr footerf footnote fldinst falt listtable"
                                 " listoverridetable revtbl rsidtbl generator themedata"
                                 " colorschememapping latentstyles datastore xmlnstbl annotation"
                                 " atnid atnauthor private ";
    return kNames.find(' ' + w + ' ') != String::npos;
}

String Trimmed(const String& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == String::npos) return String();
    const auto last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

class TRtfReader {
  public:
    explicit TRtfReader(const String& Source) : S(Source) {}

    TRichDocument Read() {
        while (Pos < S.size() && !Done) {
            switch (S[Pos]) {
            case '{':
                ++Pos;
                OpenGroup();
                break;
            case '}':
                ++Pos;
                CloseGroup();
                break;
            case '\\':
                ReadControl();
                break;
            case '\r':
            case '\n':
                ++Pos; // line breaks in the source carry no meaning
                break;
            default:
                ReadPlainText();
                break;
            }
        }
        FlushSurrogate();
        if (!Cur.Runs.empty()) {
            Cur.MarkFormat = CurrentFormat();
            Doc.Paragraphs.push_back(std::move(Cur));
        }
        return std::move(Doc);
    }

  private:
    const String& S;
    std::size_t Pos = 0;
    bool Done = false;

    TState St;
    std::vector<TState> Stack;
    std::size_t Overflow = 0; // groups opened past kMaxDepth
    int PendingSkip = 0;      // fallback characters of \uN still to drop
    unsigned PendingHigh = 0; // high surrogate waiting for its low half

    int DefaultFont = 0;
    std::map<int, String> Fonts;
    int FontEntry = -1; // font number being defined in the font table, -1 when none
    String FontName;
    std::vector<TColor> Colors;
    bool ColorGiven = false;
    int Red = 0, Green = 0, Blue = 0;

    TRichDocument Doc;
    TRichParagraph Cur;

    // ---- groups

    void OpenGroup() {
        PendingSkip = 0; // a fallback never reaches past a brace
        if (Stack.size() >= kMaxDepth) {
            ++Overflow;
            return;
        }
        Stack.push_back(St);
    }

    void CloseGroup() {
        PendingSkip = 0;
        if (Overflow > 0) {
            --Overflow;
            return;
        }
        if (Stack.empty()) return; // a stray closing brace before any group
        // Entries may omit their final ';' before the closing brace.
        if (St.Dest == TDest::FontTable) CommitFont();
        if (St.Dest == TDest::ColorTable && ColorGiven) CommitColor();
        St = Stack.back();
        Stack.pop_back();
        if (Stack.empty()) Done = true; // the document's outermost group has ended
    }

    // ---- control words and symbols

    void ReadControl() {
        ++Pos; // the backslash
        if (Pos >= S.size()) return;
        const char c = S[Pos];
        if (IsAsciiLetter(c)) {
            const std::size_t start = Pos;
            while (Pos < S.size() && IsAsciiLetter(S[Pos]))
                ++Pos;
            const String word = S.substr(start, Pos - start);
            bool hasParam = false;
            long long value = 0;
            bool negative = false;
            if (Pos + 1 < S.size() && S[Pos] == '-' && IsDigit(S[Pos + 1])) {
                negative = true;
                ++Pos;
            }
            while (Pos < S.size() && IsDigit(S[Pos])) {
                hasParam = true;
                // Saturate: the digits are still consumed, the value stops growing.
                if (value < 100000000000LL) value = value * 10 + (S[Pos] - '0');
                ++Pos;
            }
            if (Pos < S.size() && S[Pos] == ' ') ++Pos; // the delimiting space belongs to the word
            if (negative) value = -value;
            const int param = static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
            if (PendingSkip > 0) {
                --PendingSkip;
                return;
            }
            ControlWord(word, hasParam, param);
            return;
        }
        ++Pos; // the symbol character
        if (c == '\'') {
            int b = 0;
            int digits = 0;
            while (digits < 2 && Pos < S.size() && HexValue(S[Pos]) >= 0) {
                b = b * 16 + HexValue(S[Pos]);
                ++Pos;
                ++digits;
            }
            // A truncated or malformed escape is dropped with the digits it has.
            if (digits < 2) return;
            if (PendingSkip > 0) {
                --PendingSkip;
                return;
            }
            String text;
            AppendUtf8(text, Cp1252ToUnicode(static_cast<unsigned char>(b)));
            EmitText(text);
            return;
        }
        if (c == '*') {
            St.Dest = TDest::Skip;
            return;
        }
        if (PendingSkip > 0) {
            --PendingSkip;
            return;
        }
        switch (c) {
        case '\\':
        case '{':
        case '}':
            EmitText(String(1, c));
            break;
        case '~':
            EmitCodePoint(0x00A0);
            break;
        case '_':
            EmitCodePoint(0x2011);
            break;
        case '\r':
        case '\n':
            // A backslash before a line break is an old way of writing \par.
            if (St.Dest == TDest::Text) EndParagraph();
            break;
        default:
            break; // optional hyphen, index and formula marks, unknown symbols
        }
    }

    void ControlWord(const String& w, bool hasParam, int param) {
        if (St.Dest == TDest::Skip) return;
        if (w == "fonttbl") {
            St.Dest = TDest::FontTable;
            FontEntry = -1;
            FontName.clear();
            return;
        }
        if (w == "colortbl") {
            St.Dest = TDest::ColorTable;
            return;
        }
        if (IsSkippedDestination(w)) {
            St.Dest = TDest::Skip;
            return;
        }
        if (w == "deff") {
            if (hasParam) DefaultFont = param;
            return;
        }
        if (w == "uc") {
            if (hasParam) St.UcSkip = std::max(param, 0);
            return;
        }
        if (w == "u") {
            if (!hasParam) return;
            // Written as a signed 16-bit number: negative values stand for 32768..65535.
            const long long cp = param < 0 ? param + 65536LL : param;
            EmitCodePoint(cp >= 0 && cp <= 0x10FFFF ? static_cast<unsigned>(cp) : kReplacement);
            PendingSkip = St.UcSkip;
            return;
        }

        if (St.Dest == TDest::FontTable) {
            if (w == "f") {
                CommitFont();
                FontEntry = hasParam ? param : 0;
                FontName.clear();
            }
            return;
        }
        if (St.Dest == TDest::ColorTable) {
            int* component = w == "red"     ? &Red
                             : w == "green" ? &Green
                             : w == "blue"  ? &Blue
                                            : nullptr;
            if (component) {
                *component = std::clamp(hasParam ? param : 0, 0, 255);
                ColorGiven = true;
            }
            return;
        }

        if (w == "f") {
            St.Font = hasParam ? param : 0;
        } else if (w == "fs") {
            St.Size = !hasParam || param <= 0 ? kDefaultSize : std::min(param, kMaxSize);
        } else if (w == "b") {
            St.Bold = !hasParam || param != 0;
        } else if (w == "cf") {
            St.ColorIndex = hasParam ? param : 0;
        } else if (w == "plain") {
            St.Font = -1;
            St.Size = kDefaultSize;
            St.Bold = false;
            St.ColorIndex = -1;
        } else if (w == "par") {
            EndParagraph();
        } else if (w == "tab") {
            EmitText("\t");
        } else if (w == "line") {
            EmitCodePoint(0x2028);
        } else if (w == "emdash") {
            EmitCodePoint(0x2014);
        } else if (w == "endash") {
            EmitCodePoint(0x2013);
        } else if (w == "emspace") {
            EmitCodePoint(0x2003);
        } else if (w == "enspace") {
            EmitCodePoint(0x2002);
        } else if (w == "bullet") {
            EmitCodePoint(0x2022);
        } else if (w == "lquote") {
            EmitCodePoint(0x2018);
        } else if (w == "rquote") {
            EmitCodePoint(0x2019);
        } else if (w == "ldblquote") {
            EmitCodePoint(0x201C);
        } else if (w == "rdblquote") {
            EmitCodePoint(0x201D);
        }
        // \pard: no paragraph property is kept, so there is nothing to reset. Every other word
        // (\rtf, \ansi, \ansicpg, \deflang, \viewkind, \fswiss, ...) has no effect here.
    }

    // ---- text

    // Plain source characters up to the next brace, backslash or line break.
    void ReadPlainText() {
        String text;
        while (Pos < S.size()) {
            const char c = S[Pos];
            if (c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n') break;
            const auto b = static_cast<unsigned char>(c);
            std::size_t n = 1;
            if (b >= 0x80) {
                n = Utf8SequenceLength(S, Pos);
                if (n == 0) n = 1;
            }
            if (PendingSkip > 0) {
                --PendingSkip;
            } else if (n > 1) {
                text.append(S, Pos, n);
            } else if (b >= 0x80) {
                AppendUtf8(text, Cp1252ToUnicode(b));
            } else if (b >= 0x20 || c == '\t') {
                text += c; // other control bytes are not text
            }
            Pos += n;
        }
        EmitText(text);
    }

    void EmitCodePoint(unsigned cp) {
        if (St.Dest == TDest::Text) {
            if (cp >= 0xD800 && cp <= 0xDBFF) {
                FlushSurrogate();
                PendingHigh = cp;
                return;
            }
            if (cp >= 0xDC00 && cp <= 0xDFFF && PendingHigh != 0) {
                cp = 0x10000 + ((PendingHigh - 0xD800) << 10) + (cp - 0xDC00);
                PendingHigh = 0;
            }
        }
        String text;
        AppendUtf8(text, cp);
        EmitText(text);
    }

    void EmitText(const String& text) {
        if (text.empty()) return;
        switch (St.Dest) {
        case TDest::Text:
            FlushSurrogate();
            AppendRun(text);
            break;
        case TDest::FontTable:
            for (char c : text) {
                if (c == ';')
                    CommitFont();
                else
                    FontName += c;
            }
            break;
        case TDest::ColorTable:
            for (char c : text)
                if (c == ';') CommitColor();
            break;
        case TDest::Skip:
            break;
        }
    }

    // A high surrogate that found no low half becomes U+FFFD.
    void FlushSurrogate() {
        if (PendingHigh == 0) return;
        PendingHigh = 0;
        String text;
        AppendUtf8(text, kReplacement);
        AppendRun(text);
    }

    void AppendRun(const String& text) {
        const TRichFormat fmt = CurrentFormat();
        if (!Cur.Runs.empty() && Cur.Runs.back().Format == fmt)
            Cur.Runs.back().Text += text;
        else
            Cur.Runs.push_back(TRichRun{text, fmt});
    }

    void EndParagraph() {
        FlushSurrogate();
        Cur.MarkFormat = CurrentFormat();
        Doc.Paragraphs.push_back(std::move(Cur));
        Cur = TRichParagraph();
    }

    TRichFormat CurrentFormat() const {
        TRichFormat f;
        auto font = Fonts.find(St.Font >= 0 ? St.Font : DefaultFont);
        if (font == Fonts.end()) font = Fonts.find(DefaultFont); // unknown number: default font
        if (font != Fonts.end()) f.FontName = font->second;
        f.SizeHalfPoints = St.Size;
        f.Bold = St.Bold;
        if (St.ColorIndex >= 0 && static_cast<std::size_t>(St.ColorIndex) < Colors.size())
            f.Color = Colors[St.ColorIndex];
        return f;
    }

    // ---- tables

    void CommitFont() {
        const String name = Trimmed(FontName);
        if (FontEntry >= 0 && !name.empty()) Fonts[FontEntry] = name;
        FontName.clear();
        FontEntry = -1;
    }

    // An entry without components (the usual empty first entry) is the automatic colour.
    void CommitColor() {
        Colors.push_back(ColorGiven ? RGB(Red, Green, Blue) : clWindowText);
        ColorGiven = false;
        Red = Green = Blue = 0;
    }
};

} // namespace

TRichDocument ParseRtf(const String& Rtf) {
    return TRtfReader(Rtf).Read();
}

String RtfEscape(const String& Value) {
    String out;
    out.reserve(Value.size());
    for (char c : Value) {
        if (c == '\\' || c == '{' || c == '}') out += '\\';
        out += c;
    }
    return out;
}
