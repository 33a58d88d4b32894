// The three-pin jumper picture: drawn in horizontal layout, then turned to its orientation.
#include "SetupCtrls/ThreeJumper.h"

#include "SetupCtrls/RadioPanel.h"
#include "platform/objects/TypeInfo.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
bool IsHorizontal(TOrientationType o) {
    return o == otUp || o == otDown;
}

// Sets a flag for as long as it lives, also when an exception leaves the scope.
class THeldFlag {
  public:
    explicit THeldFlag(bool& Flag) : FFlag(Flag) { FFlag = true; }
    ~THeldFlag() { FFlag = false; }
    THeldFlag(const THeldFlag&) = delete;
    THeldFlag& operator=(const THeldFlag&) = delete;

  private:
    bool& FFlag;
};
} // namespace

TThreeJumper::TThreeJumper(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetControlStyle(ControlStyle().Include(csReplicatable));
    SetWidth(kDefaultWidth);
    SetHeight(kDefaultHeight);
}

TThreeJumper::~TThreeJumper() {
    // When the form goes, the box may have gone before: only a jumper freed alone tells it.
    const bool formGoing = Owner() && Owner()->IsDestroying();
    if (FCheckBox && !formGoing) FCheckBox->RemoveStateListener(this);
}

void TThreeJumper::SetJumperState(TJumperState Value) {
    // An open jumper is refused silently while AllowOpen is False.
    if (Value == FJumperState || (Value == jsOpen && !FAllowOpen)) return;
    FJumperState = Value;
    Invalidate();
    TellCheckBox();
}

void TThreeJumper::SetCheckBox(TCheckBox* Value) {
    if (Value == FCheckBox) return;
    if (FCheckBox) FCheckBox->RemoveStateListener(this);
    FCheckBox = Value;
    if (FCheckBox) FCheckBox->AddStateListener(this, [this](TObject*) { CheckBoxChanged(); });
}

void TThreeJumper::SetCheckedState(TJumperState Value) {
    if (Value == jsLeft || Value == jsRight) FCheckedState = Value;
}

bool TThreeJumper::InStepWithCheckBox() const {
    return !FCheckBox || FCheckBox->Checked() == (FJumperState == FCheckedState);
}

void TThreeJumper::TellCheckBox() {
    if (!FCheckBox || IsLoading() || FTellingCheckBox) return;
    const THeldFlag telling(FTellingCheckBox);
    FCheckBox->SetChecked(FJumperState == FCheckedState);
}

void TThreeJumper::CheckBoxChanged() {
    // The box only repeats what the cap just told it; a cleared box must not pull an open cap
    // to the other side.
    if (FTellingCheckBox) return;
    SetJumperState(FCheckBox->Checked() ? FCheckedState
                                        : (FCheckedState == jsLeft ? jsRight : jsLeft));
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

int TThreeJumper::MaxExtent() const {
    return kBitmapExtentRange.Max;
}

TThreeJumper::TLook TThreeJumper::Look() const {
    const TWinControl* parent = Parent();
    TLook look;
    look.State = FJumperState;
    look.Orientation = FOrientation;
    look.Base = FBaseColor;
    look.Jumper = FJumperColor;
    look.Pin = FPinColor;
    look.Background = IsExactly<TRadioPanel>(parent) ? parent->Color() : clBtnFace;
    look.Border = FBorderStyle;
    look.Width = Width();
    look.Height = Height();
    look.Scale = Canvas()->DeviceScale();
    return look;
}

void TThreeJumper::DrawPicture() {
    const TLook look = Look();
    // The picture is drawn lying horizontally, at the control's size before any swap below;
    // vertical orientations turn it afterwards.
    const int length = IsHorizontal(FOrientation) ? Width() : Height();
    const int breadth = IsHorizontal(FOrientation) ? Height() : Width();
    // Drawn at the screen's own resolution, so the picture stays sharp on a scaled screen.
    FWork->SetDeviceScale(look.Scale);
    FOutput->SetDeviceScale(look.Scale);
    FWork->SetWidth(length);
    FWork->SetHeight(breadth);
    TCanvas& canvas = *FWork->Canvas();
    TPen savedPen;
    savedPen.Assign(*canvas.Pen());
    TBrush savedBrush;
    savedBrush.Assign(*canvas.Brush());

    canvas.Brush()->SetColor(look.Background);
    canvas.Pen()->SetColor(look.Background);
    canvas.Rectangle(0, 0, length, breadth);

    // The outer pins' centres lie this far in from the ends, the middle pin's at the centre.
    const int pinInset =
        static_cast<int>(RoundHalfEven(static_cast<long double>(length - 2) / 4.5L)) + 1;
    const int pinRadius =
        std::min((pinInset - 1) / 3,
                 static_cast<int>(RoundHalfEven(static_cast<long double>(breadth - 2) / 4.0L)));
    const int centreX = length / 2;
    const int centreY = breadth / 2;
    // A cap covers an outer pin and the middle one, and reaches past the middle pin by half the
    // pin spacing and a pixel.
    const int capReach = (centreX - pinInset + 2) / 2;

    canvas.Pen()->SetColor(FBorderStyle == bsSingle ? clBlack : FBaseColor);
    canvas.Brush()->SetColor(FBaseColor);
    canvas.RoundRect(1, 1, length - 1, breadth - 1, breadth / 2, breadth / 2);

    canvas.Pen()->SetColor(clBlack);
    canvas.Brush()->SetColor(FJumperColor);
    if (FJumperState == jsLeft) canvas.Rectangle(0, 0, centreX + capReach, breadth);
    if (FJumperState == jsRight) canvas.Rectangle(centreX - capReach, 0, length, breadth);

    canvas.Pen()->SetStyle(psClear);
    canvas.Brush()->SetColor(FPinColor);
    for (const int pinX : {pinInset, centreX, length - pinInset})
        canvas.Ellipse(pinX - pinRadius, centreY - pinRadius, pinX + pinRadius,
                       centreY + pinRadius);
    canvas.Pen()->Assign(savedPen);
    canvas.Brush()->Assign(savedBrush);

    const bool turned = !IsHorizontal(FOrientation);
    FOutput->SetWidth(turned ? breadth : length);
    FOutput->SetHeight(turned ? length : breadth);
    if (length > 0 && breadth > 0) {
        // Turned pixel by pixel of memory, which is Width x Height only at scale 1.
        const TBitmap& work = *FWork;
        const int workWidth = work.PixelWidth(), workHeight = work.PixelHeight();
        std::vector<std::uint8_t*> outRows(static_cast<std::size_t>(FOutput->PixelHeight()));
        for (int y = 0; y < FOutput->PixelHeight(); ++y)
            outRows[static_cast<std::size_t>(y)] = FOutput->ScanLine(y);
        for (int j = 0; j < workHeight; ++j) {
            const std::uint8_t* src = work.ScanLine(j);
            for (int i = 0; i < workWidth; ++i) {
                int x = i, y = j;
                switch (FOrientation) {
                case otUp:
                    break;
                case otDown:
                    x = workWidth - 1 - i;
                    y = workHeight - 1 - j;
                    break;
                case otLeft:
                    x = j;
                    y = workWidth - 1 - i;
                    break;
                case otRight:
                    x = workHeight - 1 - j;
                    y = i;
                    break;
                }
                std::memcpy(outRows[static_cast<std::size_t>(y)] +
                                static_cast<std::ptrdiff_t>(x) * 4,
                            src + i * 4, 4);
            }
        }
    }
    FDrawnLook = look;
}

void TThreeJumper::Paint() {
    if (FSwapPending || FDrawnLook != Look()) DrawPicture();
    if (FSwapPending) {
        FSwapPending = false;
        // Before the first paint the stored size already belongs to the loaded orientation.
        if (FPainted) {
            const int oldWidth = Width(), oldHeight = Height();
            SetWidth(oldHeight);
            SetHeight(oldWidth);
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
         Color<TThreeJumper>("BaseColor", ColorText(TThreeJumper::kDefaultBaseColor),
                             [](TThreeJumper& c, TColor v) { c.SetBaseColor(v); }),
         Color<TThreeJumper>("PinColor", ColorText(TThreeJumper::kDefaultPinColor),
                             [](TThreeJumper& c, TColor v) { c.SetPinColor(v); }),
         Color<TThreeJumper>("JumperColor", ColorText(TThreeJumper::kDefaultJumperColor),
                             [](TThreeJumper& c, TColor v) { c.SetJumperColor(v); }),
         Enum<TThreeJumper, TOrientationType>(
             "Orientation", "otUp", {"otUp", "otDown", "otLeft", "otRight"},
             [](TThreeJumper& c, TOrientationType v) { c.SetOrientation(v); }),
         // Only the first two border styles apply to the picture; their names index the same
         // values.
         Enum<TThreeJumper, TBorderStyle>(
             "BorderStyle", "bsSingle", {"bsNone", "bsSingle"},
             [](TThreeJumper& c, TBorderStyle v) { c.SetBorderStyle(v); }),
         Bool<TThreeJumper>("AllowOpen", BoolText(TThreeJumper::kDefaultAllowOpen),
                            [](TThreeJumper& c, bool v) { c.SetAllowOpen(v); }),
         Ref<TThreeJumper, TCheckBox>("CheckBox",
                                      [](TThreeJumper& c, TCheckBox* v) { c.SetCheckBox(v); }),
         Enum<TThreeJumper, int>(
             "CheckedState", "jsLeft", {"jsLeft", "jsRight"},
             [](TThreeJumper& c, int v) { c.SetCheckedState(v == 0 ? jsLeft : jsRight); }),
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
         Int<TThreeJumper>("Width", IntToStr(TThreeJumper::kDefaultWidth), kBitmapExtentRange,
                           [](TThreeJumper& c, int v) { c.SetWidth(v); }),
         Int<TThreeJumper>("Height", IntToStr(TThreeJumper::kDefaultHeight), kBitmapExtentRange,
                           [](TThreeJumper& c, int v) { c.SetHeight(v); }),
     }}};
} // namespace
