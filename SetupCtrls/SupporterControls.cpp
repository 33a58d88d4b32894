#include "SetupCtrls/SupporterControls.h"

void SetBoldFont(TControl& Control, const char* Name, int Size, TColor Color) {
    TFont& font = *Control.Font();
    font.SetName(Name);
    font.SetSize(Size);
    font.SetStyle(TFontStyles{fsBold});
    font.SetColor(Color);
}

TMemo* NewReadOnlyMemo(TForm& Owner, const char* Name) {
    auto* memo = new TMemo(&Owner);
    memo->SetName(Name);
    memo->SetBounds(8, 8, 305, 89);
    memo->SetReadOnly(true);
    memo->SetScrollBars(ssVertical);
    memo->SetParent(&Owner);
    return memo;
}

TButton* NewCloseButton(TForm& Owner, int Left, const TNotifyEvent& OnClick) {
    auto* button = new TButton(&Owner);
    button->SetName("CloseButton");
    button->SetBounds(Left, 105, kCloseButtonWidth, 25);
    button->SetCancel(true);
    button->SetCaption("Close");
    button->SetTabOrder(0);
    button->OnClick = OnClick;
    button->SetParent(&Owner);
    return button;
}
