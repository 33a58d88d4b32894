/*
 * Shows a picture on a panel, sizes the panel to it and keeps the panel centred in its parent.
 * Setters for the picture's layout and the picture's own change event meet in PictureChanged,
 * which refreshes aspect ratio, size and opaque style before a repaint. Paint saves the starting
 * place once, then centres whenever CentringNow differs from the last centring; ParentRealigned
 * centres sooner, but only after that first paint. The registrar at the end ties property names to
 * the setters.
 */
#include "SetupCtrls/BoardImage.h"

#include "SetupCtrls/BoardHighlight.h"
#include "platform/objects/TypeInfo.h"

#include <algorithm>

TBoardImage::TBoardImage(TComponent* AOwner) : TCustomPanel(AOwner) {
    SetControlStyle(ControlStyle().Include(csReplicatable));
    FPicture = std::make_unique<TPicture>();
    FPicture->OnChange = [this](TObject* Sender) { PictureChanged(Sender); };
    SetHeight(105);
    SetWidth(105);
    SetAutoSize(kDefaultAutoSize);
}

void TBoardImage::SetScale(bool v) {
    if (v == FScale) return;
    FScale = v;
    PictureChanged(this);
}

void TBoardImage::SetCenter(bool v) {
    if (v == FCenter) return;
    FCenter = v;
    PictureChanged(this);
}

void TBoardImage::SetStretch(bool v) {
    if (v == FStretch) return;
    FStretch = v;
    PictureChanged(this);
}

void TBoardImage::SetTransparent(bool v) {
    if (v == FTransparent) return;
    FTransparent = v;
    PictureChanged(this);
}

// Stretch wins over centring. A centred picture larger than the panel gets a negative origin and
// is cut on both sides: width 140 in a panel of 100 starts at -20.
TRect TBoardImage::PictureRect() const {
    if (FStretch) return ClientRect();
    const int pw = FPicture->Width(), ph = FPicture->Height();
    if (FCenter) {
        const int l = (Width() - pw) / 2, t = (Height() - ph) / 2;
        return Bounds(l, t, pw, ph);
    }
    return Rect(0, 0, pw, ph);
}

void TBoardImage::PictureChanged(TObject*) {
    const int pw = FPicture->Width(), ph = FPicture->Height();
    // Height over width, so 400 x 300 gives 0.75. An empty picture keeps the last ratio, which
    // avoids dividing by zero.
    if (pw > 0 && ph > 0)
        FAspect = static_cast<double>(static_cast<long double>(ph) / static_cast<long double>(pw));
    if (AutoSize() && pw > 0 && ph > 0) SetBounds(Left(), Top(), pw, ph);
    TControlStyle style = ControlStyle();
    if (TGraphic* g = FPicture->Graphic()) {
        g->SetTransparent(FTransparent);
        // Opaque promises that nothing behind shows, so it needs a picture that is not transparent
        // and covers the whole panel.
        if (!g->Transparent() && (FStretch || (g->Width() >= Width() && g->Height() >= Height())))
            style.Include(csOpaque);
        else
            style.Exclude(csOpaque);
        SetControlStyle(style);
    } else {
        SetControlStyle(style.Exclude(csOpaque));
    }
    // A change raised while Paint draws the picture must not request another paint, or painting
    // could repeat without end.
    if (!FPainting) Invalidate();
}

// An aligned side is left to the parent: alTop takes only the picture's height, alClient neither
// size. In the designer an empty picture leaves both sizes as they came in.
bool TBoardImage::CanAutoSize(int& NewWidth, int& NewHeight) {
    const int pw = FPicture->Width(), ph = FPicture->Height();
    if (IsDesigning() && (pw <= 0 || ph <= 0)) return true;
    if (Align() == alNone || Align() == alLeft || Align() == alRight) NewWidth = pw;
    if (Align() == alNone || Align() == alTop || Align() == alBottom) NewHeight = ph;
    return true;
}

void TBoardImage::Paint() {
    // Must come before any centring: a popup with a radio panel is moved by as much as the board
    // has left this place. Saved 10 and now 60 shifts it by 50.
    if (!FPositionSaved) {
        FSavedLeft = Left();
        FSavedTop = Top();
        FPositionSaved = true;
    }
    if (FCentred != CentringNow()) CentreOnParent();
    TCanvas& c = *Canvas();
    if (IsDesigning()) {
        if (FScale)
            SetHeight(static_cast<int>(RoundHalfEven(static_cast<long double>(Width()) * FAspect)));
        c.Pen()->SetStyle(psDash);
        c.Brush()->SetStyle(bsClear);
        c.Rectangle(0, 0, Width(), Height());
    }
    // Restoring the earlier value, also on an exception, keeps an outer paint's guard in force and
    // lets later changes repaint after a failed draw.
    const bool saved = FPainting;
    FPainting = true;
    try {
        if (TGraphic* g = FPicture->Graphic()) c.StretchDraw(PictureRect(), *g);
    } catch (...) {
        FPainting = saved;
        throw;
    }
    FPainting = saved;
}

void TBoardImage::ParentRealigned() {
    // Centred at once when the window is resized, maximised or restored, not at the next
    // paint: a board left outside the window would never be painted to come back.
    if (FPositionSaved) CentreOnParent();
}

void TBoardImage::CentreOnParent() {
    const TWinControl* parent = Parent();
    if (!FCenterOnForm || IsDesigning() || !parent) return;
    int roomLeft = 0, roomTop = 0;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        const TControl* c = parent->Controls(i);
        if (c == this || !c->Visible()) continue;
        if (c->Align() == alTop) roomTop = std::max(roomTop, c->Top() + c->Height());
        if (c->Align() == alLeft) roomLeft = std::max(roomLeft, c->Left() + c->Width());
    }
    // In a parent 1000 wide, a panel of 400 would start at 300, but a left-aligned sibling ending
    // at 350 pushes it to 350.
    SetLeft(std::max(roomLeft, (parent->Width() - Width()) / 2));
    SetTop(std::max(roomTop, (parent->Height() - Height()) / 2));
    // Read after the move so that it holds the new place; an earlier reading would make the next
    // paint centre again.
    FCentred = CentringNow();
}

TBoardImage::TCentring TBoardImage::CentringNow() const {
    const TWinControl* parent = Parent();
    if (!parent) return {};
    return {parent, parent->Width(), parent->Height(), parent->ControlCount(), BoundsRect()};
}

void TBoardImage::WndProc(TMessage& Message) {
    if (Message.Msg == WM_SHOWFIRSTHIGHLIGHT) {
        WMShowFirstHighlight(Message);
        return;
    }
    TCustomPanel::WndProc(Message);
}

// The click pins the popup that the enter opened, so the leave that follows does not close it.
// FFirst is tested again because handlers run between the steps.
void TBoardImage::WMShowFirstHighlight(TMessage& Message) {
    if (!FFirst) return;
    FFirst->Perform(CM_MOUSEENTER, Message.WParam, Message.LParam);
    if (FFirst) FFirst->Click();
    if (FFirst) FFirst->Perform(CM_MOUSELEAVE, Message.WParam, Message.LParam);
}

namespace {
using namespace props;

const TClassRegistrar kBoardImage{
    {"TBoardImage",
     "TCustomPanel",
     Creator<TBoardImage>(),
     {
         Ref<TBoardImage, TBoardHighlight>(
             "First", [](TBoardImage& b, TBoardHighlight* h) { b.SetFirst(h); }),
         Ref<TBoardImage, TMainMenu>("Menu", [](TBoardImage& b, TMainMenu* m) { b.SetMenu(m); }),
         Bool<TBoardImage>("CenterOnForm", BoolText(TBoardImage::kDefaultCenterOnForm),
                           [](TBoardImage& b, bool v) { b.SetCenterOnForm(v); }),
         Bool<TBoardImage>("Scale", BoolText(TBoardImage::kDefaultScale),
                           [](TBoardImage& b, bool v) { b.SetScale(v); }),
         Ctl().Publish("Align"),
         Ctl().Publish("Anchors"),
         Ctl().Publish("AutoSize", BoolText(TBoardImage::kDefaultAutoSize)),
         Bool<TBoardImage>("Center", BoolText(TBoardImage::kDefaultCenter),
                           [](TBoardImage& b, bool v) { b.SetCenter(v); }),
         Ctl().Publish("Constraints"),
         Ctl().Publish("Enabled"),
         Ctl().Publish("ParentShowHint"),
         Picture<TBoardImage>("Picture",
                              [](TBoardImage& b, const TPicture& p) { b.SetPicture(p); }),
         Ctl().Publish("PopupMenu"),
         Ctl().Publish("ShowHint", ""),
         Bool<TBoardImage>("Stretch", BoolText(TBoardImage::kDefaultStretch),
                           [](TBoardImage& b, bool v) { b.SetStretch(v); }),
         Bool<TBoardImage>("Transparent", BoolText(TBoardImage::kDefaultTransparent),
                           [](TBoardImage& b, bool v) { b.SetTransparent(v); }),
         Ctl().Publish("Visible"),
         Ctl().Publish("OnClick"),
         Ctl().Publish("OnDblClick"),
         Ctl().Publish("OnMouseDown"),
         Ctl().Publish("OnMouseMove"),
         Ctl().Publish("OnMouseUp"),
     }}};
} // namespace
