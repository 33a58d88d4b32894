/*
 * Answers questions about the screen from values set in Services() first and from the native layer
 * otherwise, and tracks the forms in two lists, by creation and by stacking. The lists do not own
 * the forms, so a form must be removed before it is destroyed.
 */
#include "platform/controls/Screen.h"

#include "platform/objects/PlatformServices.h"
#include "platform/seam/Peer.h"

#include <algorithm>

TScreen* Screen = nullptr;

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {}
TScreen::~TScreen() = default;

int TScreen::Width() const {
    return Services().ScreenSize ? Services().ScreenSize->X : NativeScreenSize().X;
}
int TScreen::Height() const {
    return Services().ScreenSize ? Services().ScreenSize->Y : NativeScreenSize().Y;
}
TRect TScreen::WorkAreaFor(const TForm* Form) const {
    if (Services().WorkArea) return *Services().WorkArea;
    // A set screen size without a set work area makes the whole of that screen the work area, so
    // native panels do not count.
    if (Services().ScreenSize)
        return Rect(0, 0, Services().ScreenSize->X, Services().ScreenSize->Y);
    return NativeWorkAreaFor(Form);
}

bool TScreen::PlacesWindows() const {
    return Services().PlacesWindows ? *Services().PlacesWindows : NativePlacesWindows();
}

void TScreen::AddForm(TForm* F) {
    if (std::find(FForms.begin(), FForms.end(), F) == FForms.end()) FForms.push_back(F);
    FZOrder.push_back(F);
}

void TScreen::RemoveForm(TForm* F) {
    std::erase(FForms, F);
    std::erase(FZOrder, F);
    // No other form becomes active in its place.
    if (FActiveForm == F) FActiveForm = nullptr;
}

void TScreen::RaiseForm(TForm* F) {
    std::erase(FZOrder, F);
    FZOrder.push_back(F);
}

std::vector<TForm*> TScreen::FormsByZOrder() const {
    std::vector<TForm*> out;
    // Two passes put stay-on-top forms first. With A, B, C from the bottom and only A staying on
    // top, the result is A, C, B.
    for (bool onTop : {true, false})
        for (auto it = FZOrder.rbegin(); it != FZOrder.rend(); ++it)
            if ((*it)->Visible() && !(*it)->Minimized() &&
                ((*it)->FormStyle() == fsStayOnTop) == onTop)
                out.push_back(*it);
    return out;
}
