// The three-pin jumper picture: drawn in horizontal layout, then turned to its orientation.
#include "SetupCtrls/ThreeJumper.h"

#include "platform/TypeInfo.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
bool IsHorizontal(TOrientationType o) {
    return o == otUp || o == otDown;
}
} // namespace

TThreeJumper::TThreeJumper(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetControlStyle(ControlStyle().Include(csReplicatable));
    SetWidth(43);
    SetHeight(18);
    FOrientation = otUp;
    FJumperState = jsOpen;
    FOutput = std::make_unique<TBitmap>();
    FWork = std::make_unique<TBitmap>();
    FSwapPending = false;
    FPainted = false;
    FBaseColor = clGray;
    FPinColor = clYellow;
    FJumperColor = clMaroon;
    FBorderStyle = bsSingle;
    FAllowOpen = true;
}

TThreeJumper::~TThreeJumper() {
    FOutput.reset();
    FWork.reset();
}

void TThreeJumper::SetJumperState(TJumperState Value) {
    // An open jumper is refused silently while AllowOpen is False.
    if (Value == FJumperState || (Value == jsOpen && !FAllowOpen)) return;
    FJumperState = Value;
    Invalidate();
}

void TThreeJumper::SetAllowOpen(bool Value) {
    if (Value == FAllowOpen) return;
    FAllowOpen = Value;
    if (!FAllowOpen && FJumperState == jsOpen) SetJumperState(jsLeft);
    Invalidate();
}

void TThreeJumper::SetOrientation(TOrientationType Value) {
    if (Value == FOrientation) return;
    // Only the next paint clears the flag: it knows whether the size already fits.
    if (IsHorizontal(Value) != IsHorizontal(FOrientation)) FSwapPending = true;
    FOrientation = Value;
    Invalidate();
}

void TThreeJumper::SetBaseColor(TColor Value) {
    if (Value == FBaseColor) return;
    FBaseColor = Value;
    Invalidate();
}

void TThreeJumper::SetPinColor(TColor Value) {
    if (Value == FPinColor) return;
    FPinColor = Value;
    Invalidate();
}

void TThreeJumper::SetJumperColor(TColor Value) {
    if (Value == FJumperColor) return;
    FJumperColor = Value;
    Invalidate();
}

void TThreeJumper::SetBorderStyle(TBorderStyle Value) {
    if (Value == FBorderStyle) return;
    FBorderStyle = Value;
    Invalidate();
}

TJumperState TThreeJumper::NextJumperState() const {
    switch (FJumperState) {
    case jsOpen:
        return jsLeft;
    case jsLeft:
        return jsRight;
    case jsRight:
        break;
    }
    return FAllowOpen ? jsOpen : jsLeft;
}

void TThreeJumper::Click() {
    SetJumperState(NextJumperState());
    TGraphicControl::Click();
}

void TThreeJumper::Paint() {
    // The control's size before any swap below; vertical orientations draw it on its side.
    const int W = IsHorizontal(FOrientation) ? Width() : Height();
    const int H = IsHorizontal(FOrientation) ? Height() : Width();
    // Drawn at the screen's own resolution, so the picture stays sharp on a scaled screen.
    FWork->SetDeviceScale(Canvas()->DeviceScale());
    FOutput->SetDeviceScale(Canvas()->DeviceScale());
    FWork->SetWidth(W);
    FWork->SetHeight(H);
    TCanvas& c = *FWork->Canvas();
    TPen savedPen;
    savedPen.Assign(*c.Pen());
    TBrush savedBrush;
    savedBrush.Assign(*c.Brush());

    const TWinControl* parent = Parent();
    const TColor background =
        parent && parent->ClassNameIs("TRadioPanel") ? parent->Color() : clBtnFace;
    c.Brush()->SetColor(background);
    c.Pen()->SetColor(background);
    c.Rectangle(0, 0, W, H);

    const int p = static_cast<int>(RoundHalfEven(static_cast<long double>(W - 2) / 4.5L)) + 1;
    const int R = std::min((p - 1) / 3,
                           static_cast<int>(RoundHalfEven(static_cast<long double>(H - 2) / 4.0L)));
    const int cx = W / 2;
    const int cy = H / 2;
    const int g = cx - p + 2;

    c.Pen()->SetColor(FBorderStyle == bsSingle ? clBlack : FBaseColor);
    c.Brush()->SetColor(FBaseColor);
    c.RoundRect(1, 1, W - 1, H - 1, H / 2, H / 2);

    c.Pen()->SetColor(clBlack);
    c.Brush()->SetColor(FJumperColor);
    if (FJumperState == jsLeft) c.Rectangle(0, 0, cx + g / 2, H);
    if (FJumperState == jsRight) c.Rectangle(cx - g / 2, 0, W, H);

    c.Pen()->SetStyle(psClear);
    c.Brush()->SetColor(FPinColor);
    c.Ellipse(p - R, cy - R, p + R, cy + R);
    c.Ellipse(cx - R, cy - R, cx + R, cy + R);
    c.Ellipse(W - p - R, cy - R, W - p + R, cy + R);
    c.Pen()->Assign(savedPen);
    c.Brush()->Assign(savedBrush);

    const bool turned = !IsHorizontal(FOrientation);
    const int outW = turned ? H : W;
    const int outH = turned ? W : H;
    FOutput->SetWidth(outW);
    FOutput->SetHeight(outH);
    if (W > 0 && H > 0) {
        // Turned pixel by pixel of memory, which is Width x Height only at scale 1.
        const TBitmap& work = *FWork;
        const int pw = work.PixelWidth(), ph = work.PixelHeight();
        std::vector<std::uint8_t*> out(static_cast<std::size_t>(FOutput->PixelHeight()));
        for (int y = 0; y < FOutput->PixelHeight(); ++y)
            out[static_cast<std::size_t>(y)] = FOutput->ScanLine(y);
        for (int j = 0; j < ph; ++j) {
            const std::uint8_t* src = work.ScanLine(j);
            for (int i = 0; i < pw; ++i) {
                int x = i, y = j;
                switch (FOrientation) {
                case otUp:
                    break;
                case otDown:
                    x = pw - 1 - i;
                    y = ph - 1 - j;
                    break;
                case otLeft:
                    x = j;
                    y = pw - 1 - i;
                    break;
                case otRight:
                    x = ph - 1 - j;
                    y = i;
                    break;
                }
                std::memcpy(out[static_cast<std::size_t>(y)] + static_cast<std::ptrdiff_t>(x) * 4,
                            src + i * 4, 4);
            }
        }
    }

    if (FSwapPending) {
        FSwapPending = false;
        // Before the first paint the stored size already belongs to the loaded orientation.
        if (FPainted) {
            const int oldW = Width(), oldH = Height();
            SetWidth(oldH);
            SetHeight(oldW);
        }
    }

    const TRect r = Rect(0, 0, Width(), Height());
    Canvas()->CopyRect(r, *FOutput->Canvas(), r);
    FPainted = true;
}

namespace {
using namespace props;
static_assert(bsNone == 0 && bsSingle == 1);

const TClassRegistrar kThreeJumper{
    {"TThreeJumper",
     "TGraphicControl",
     Creator<TThreeJumper>(),
     {
         Enum<TThreeJumper, TJumperState>(
             "JumperState", "jsOpen", {"jsOpen", "jsLeft", "jsRight"},
             [](TThreeJumper& c, TJumperState v) { c.SetJumperState(v); }),
         Color<TThreeJumper>("BaseColor", "clGray",
                             [](TThreeJumper& c, TColor v) { c.SetBaseColor(v); }),
         Color<TThreeJumper>("PinColor", "clYellow",
                             [](TThreeJumper& c, TColor v) { c.SetPinColor(v); }),
         Color<TThreeJumper>("JumperColor", "clMaroon",
                             [](TThreeJumper& c, TColor v) { c.SetJumperColor(v); }),
         Enum<TThreeJumper, TOrientationType>(
             "Orientation", "otUp", {"otUp", "otDown", "otLeft", "otRight"},
             [](TThreeJumper& c, TOrientationType v) { c.SetOrientation(v); }),
         // Only the first two border styles apply to the picture; their names index the same
         // values.
         Enum<TThreeJumper, TBorderStyle>(
             "BorderStyle", "bsSingle", {"bsNone", "bsSingle"},
             [](TThreeJumper& c, TBorderStyle v) { c.SetBorderStyle(v); }),
         Bool<TThreeJumper>("AllowOpen", "True",
                            [](TThreeJumper& c, bool v) { c.SetAllowOpen(v); }),
         Ctl().Publish("Align"),
         Ctl().Publish("Anchors"),
         Ctl().Publish("Enabled"),
         Ctl().Publish("Constraints"),
         Ctl().Publish("ParentShowHint"),
         Ctl().Publish("ShowHint", ""),
         Ctl().Publish("Visible"),
         Ctl().Publish("OnMouseDown"),
         Ctl().Publish("OnMouseMove"),
         Ctl().Publish("OnMouseUp"),
         Ctl().Publish("OnClick"),
         // The picture is drawn into two bitmaps of its own size; this bound keeps them
         // within 32 MB.
         Int<TThreeJumper>("Width", "43", kBitmapExtentRange,
                           [](TThreeJumper& c, int v) { c.SetWidth(v); }),
         Int<TThreeJumper>("Height", "18", kBitmapExtentRange,
                           [](TThreeJumper& c, int v) { c.SetHeight(v); }),
     }}};
} // namespace
