/*
 * Turns one photograph and a card name into a card folder: a copy of the JPEG and a form
 * description laid out around its size. MakeNewCard drives it: it refuses a folder that already
 * has a description, reads and decodes the photograph, and only then touches the disk. The decoded
 * width and height go to NewCardDescription, which builds the whole description as text and writes
 * nothing itself. Failures come back as false with a message in Error.
 */
#include "app/NewCard.h"

#include "app/AtomicWrite.h"
#include "platform/controls/FormDataWriter.h"
#include "platform/graphics/JPEGImage.h"
#include "platform/graphics/Picture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {
// The board's place in the window, with room above it for the card's name.
constexpr int kBoardLeft = 16;
constexpr int kBoardTop = 40;
// The gap between the board and the first popup beside it.
constexpr int kGap = 16;
// The largest circle, used when the photograph has room for it; a narrower or lower one gets a
// smaller circle.
constexpr int kCircleSize = 50;
constexpr int kPanelWidth = 194;
constexpr int kPanelHeight = 100;
// A photograph file larger than this is not a card photograph.
constexpr std::uintmax_t kMaxPhotoBytes = 32u << 20;

String Int(int V) {
    return std::to_string(V);
}

// Text fit for a comment line: control characters would end the comment or the file's text.
String CommentText(const String& Text) {
    String s = Text;
    // The cast matters where char is signed: the byte 0xC3, which starts many accented letters in
    // UTF-8, would be -61 there and count as a control character. With it, such bytes stay and a
    // newline (0x0A) becomes a space.
    std::replace_if(
        s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    return s;
}

bool ReadPhoto(const String& Path, String& Bytes, String& Error) {
    std::error_code ec;
    // Links are followed, so a link to a picture passes; a folder or a missing path does not. The
    // error_code overloads keep file system failures from being thrown past this method's false
    // result.
    if (!fs::is_regular_file(Path, ec)) {
        Error = Path + ": no such photograph (a JPEG file is needed)";
        return false;
    }
    // The limit is 33554432 bytes, and a file of exactly that size passes. The size is tested
    // before the reading so that a huge file is not taken into memory.
    if (fs::file_size(Path, ec) > kMaxPhotoBytes || ec) {
        Error = Path + ": the file is larger than 32 MB";
        return false;
    }
    std::ifstream in(Path, std::ios::binary);
    Bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The iterators read the stream's buffer directly and leave its flags alone. A file that could
    // not be opened has failbit set, so good() and eof() are both false here.
    if (!in.good() && !in.eof()) {
        Error = Path + ": the file cannot be read";
        return false;
    }
    return true;
}
} // namespace

// CardName appears in two forms: cleaned by CommentText in the heading comment, and quoted by
// QuoteFormString as a property value. Objects refer to each other by name (Highlight1, Panel1,
// MainMenu1), so a renamed object needs its references changed too.
String NewCardDescription(const String& CardName, int Width, int Height) {
    // A 640 x 30 photograph gets a circle of 30, so that it stays within the board; the lower
    // bound of 1 keeps a size of 0 out of the description.
    const int circle = std::max(1, std::min({kCircleSize, Width, Height}));
    // For a photograph 640 wide this is 16 + 640 + 16 = 672, and the window's width below becomes
    // 672 + 194 + 32 = 898.
    const int panelLeft = kBoardLeft + Width + kGap;
    const String name = QuoteFormString(CardName);
    String d;
    d += "// " + CommentText(CardName) + ": a card description made by Settings --new-card.\n";
    d += "// Place its circles and panels with Settings --design on this folder; check it with\n";
    d += "// Settings --check. docs/card-format.md tells every class and property.\n";
    d += "object MainForm: TMainForm\n";
    d += "  Left = 0\n  Top = 0\n";
    d += "  Width = " + Int(panelLeft + kPanelWidth + 2 * kGap) + "\n";
    // The 260 keeps a low photograph from making a low window: a height of 100 gives 40 + 260 + 32
    // + 40 = 372, a height of 480 gives 592.
    d += "  Height = " + Int(kBoardTop + std::max(Height, 260) + 2 * kGap + 40) + "\n";
    d += "  Align = alClient\n";
    d += "  Caption = 'Setup'\n";
    d += "  Color = clWhite\n";
    d += "  Menu = MainMenu1\n";
    d += "  Position = poScreenCenter\n";
    d += "  WindowState = wsMaximized\n";
    d += "  OnCreate = FormCreate\n";
    d += "  object BoardImage1: TBoardImage\n";
    d += "    Left = " + Int(kBoardLeft) + "\n";
    d += "    Top = " + Int(kBoardTop) + "\n";
    d += "    Width = " + Int(Width) + "\n";
    d += "    Height = " + Int(Height) + "\n";
    d += "    Menu = MainMenu1\n";
    d += "    AutoSize = False\n";
    d += "    Stretch = True\n";
    // MakeNewCard stores the photograph under this same constant, so the description and the file
    // agree on the name.
    d += "    Picture = resource(" + QuoteFormString(kNewCardPhoto) + ")\n";
    d += "    First = Highlight1\n";
    d += "    // A yellow circle: a jumper setting. Copy it (with a panel) for every place that\n";
    d +=
        "    // needs the user's attention; htOptions makes a blue one, htCalibration a red one.\n";
    d += "    object Highlight1: TBoardHighlight\n";
    // The circle is nested in the board, so its place counts from the board's corner: on 640 x 480
    // it stands at 295, 215.
    d += "      Left = " + Int((Width - circle) / 2) + "\n";
    d += "      Top = " + Int((Height - circle) / 2) + "\n";
    d += "      Width = " + Int(circle) + "\n";
    d += "      Height = " + Int(circle) + "\n";
    d += "      HighlightType = htSettings\n";
    d += "      Title = '&First setting'\n";
    d += "      RadioPanel = Panel1\n";
    d += "    end\n";
    d += "  end\n";
    d += "  // What the circle's popup shows; the popup opens where the panel stands, beside the\n";
    d += "  // board.\n";
    d += "  object Panel1: TRadioPanel\n";
    // The panel is the window's child, not the board's, which is why panelLeft includes the
    // board's own left edge.
    d += "    Left = " + Int(panelLeft) + "\n";
    d += "    Top = " + Int(kBoardTop) + "\n";
    d += "    Width = " + Int(kPanelWidth) + "\n";
    d += "    Height = " + Int(kPanelHeight) + "\n";
    d += "    Lines = (\n      'Say here what this setting does.')\n";
    d += "    object Label1: TLabel\n";
    d += "      Left = 8\n      Top = 8\n";
    d += "      Caption = 'J1: click the jumper to move its cap'\n";
    d += "    end\n";
    d += "    object Jumper1: TThreeJumper\n";
    d += "      Left = 8\n      Top = 32\n";
    d += "    end\n";
    d += "  end\n";
    d += "  object MainMenu1: TMainMenu\n";
    d += "    object File1: TMenuItem\n";
    d += "      Caption = '&File'\n";
    d += "      object Exit2: TMenuItem\n";
    d += "        Caption = '&Exit'\n";
    // The OnClick values in this menu are names of TMainForm's handlers; renaming a handler there
    // means changing the text here.
    d += "        OnClick = Exit2Click\n";
    d += "      end\n";
    d += "    end\n";
    d += "    object Help1: TMenuItem\n";
    d += "      Caption = '&Help'\n";
    d += "      object Howtousethisprogram1: TMenuItem\n";
    d += "        Caption = 'H&ow to use this program'\n";
    d += "        OnClick = Howtousethisprogram1Click\n";
    d += "      end\n";
    d += "      object TechnicalSupport1: TMenuItem\n";
    d += "        Caption = '&Technical Support'\n";
    d += "        OnClick = TechnicalSupport1Click\n";
    d += "      end\n";
    d += "      object About1: TMenuItem\n";
    d += "        Caption = '&About'\n";
    d += "        OnClick = About1Click\n";
    d += "      end\n";
    d += "    end\n";
    d += "  end\n";
    d += "  object SetSup: TSetupSupporter\n";
    d += "    CompanyName = 'Your company'\n";
    d += "    CardNameA = " + name + "\n";
    d += "    CardNameB = " + name + "\n";
    d += "    CallHow = 'at your support line'\n";
    d += "    bSeries = False\n";
    d += "  end\n";
    d += "end\n";
    return d;
}

bool MakeNewCard(const String& Dir, const String& Photo, const String& CardName, String& Report,
                 String& Error) {
    const fs::path dir(Dir);
    const fs::path description = dir / "MainForm.form";
    const fs::path photo = dir / kNewCardPhoto;
    std::error_code ec;
    // symlink_status looks at the link itself, so even a link that leads nowhere counts as an
    // existing description and is left alone.
    if (fs::exists(fs::symlink_status(description, ec))) {
        Error = description.string() + " already exists; --new-card never replaces a description";
        return false;
    }
    String bytes;
    if (!ReadPhoto(Photo, bytes, Error)) return false;
    TPicture picture;
    try {
        // Decoding before the folder is made means that a file which is no picture leaves no empty
        // folder behind.
        picture.LoadFromBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    } catch (const std::exception& e) {
        Error = Photo + ": not a JPEG picture that can be read: " + e.what();
        return false;
    }
    const auto* jpeg = As<TJPEGImage>(picture.Graphic());
    // A picture that loads as something other than a TJPEGImage is refused as well. The size test
    // ensures that NewCardDescription gets a width and height of at least 1.
    if (!jpeg || !jpeg->Damage().empty() || picture.Width() <= 0 || picture.Height() <= 0) {
        Error = Photo + ": the picture is damaged" +
                (jpeg && !jpeg->Damage().empty() ? " (" + jpeg->Damage() + ")" : String());
        return false;
    }
    fs::create_directories(dir, ec);
    // The error code is tested, not the return value, because create_directories also returns
    // false when the folder was there already.
    if (ec) {
        Error = Dir + ": the folder cannot be made: " + ec.message();
        return false;
    }
    // True when the user gives the folder's own board.jpg as the photograph, however its path is
    // spelled; it is then used in place and not written again.
    const bool samePhoto = fs::exists(photo, ec) && fs::equivalent(photo, Photo, ec);
    if (!samePhoto && fs::exists(fs::symlink_status(photo, ec))) {
        Error = photo.string() + " already exists; --new-card leaves it as it is (give it as "
                                 "--photo to use it)";
        return false;
    }
    // The bytes read from the user's file are stored unchanged, not encoded again. The description
    // follows last, so it is not written unless its photograph is in place.
    if (!samePhoto && !WriteFileAtomically(photo.string(), bytes, Error)) return false;
    const String text = NewCardDescription(CardName, picture.Width(), picture.Height());
    if (!WriteFileAtomically(description.string(), text, Error)) return false;
    Report = "Made " + description.string() + " for a " + Int(picture.Width()) + " x " +
             Int(picture.Height()) + " photograph (" + photo.string() +
             ").\nPlace its circles and panels with: Settings --design " + Dir + "\n";
    return true;
}
