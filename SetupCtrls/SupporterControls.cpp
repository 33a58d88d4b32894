/*
 * Builds the controls that the support windows have in common and sets bold fonts. Both kinds of
 * read-only text come from one template, so they share size, scroll bar and position. Each new
 * control is owned by the form passed in and joins it through SetParent only after its other
 * properties are set.
 */
#include "SetupCtrls/SupporterControls.h"

void SetBoldFont(TControl& Control, const char* Name, int Size, TColor Color) {
    // Set as a whole: each change on its own would make a label measure its text again.
    TFont font;
    // Starts from the control's present font, so attributes not set below are kept.
    font.Assign(*Control.Font());
    font.SetName(Name);
    font.SetSize(Size);
    font.SetStyle(TFontStyles{fsBold});
    font.SetColor(Color);
    Control.Font()->Assign(font);
}

namespace {
template <class M> M* NewReadOnlyText(TForm& Owner, const char* Name) {
    auto* memo = new M(&Owner);
    memo->SetName(Name);
    memo->SetBounds(8, 8, 305, 89);
    memo->SetReadOnly(true);
    memo->SetScrollBars(ssVertical);
    memo->SetParent(&Owner);
    return memo;
}
} // namespace

TMemo* NewReadOnlyMemo(TForm& Owner, const char* Name) {
    return NewReadOnlyText<TMemo>(Owner, Name);
}

TRichEdit* NewReadOnlyRichEdit(TForm& Owner, const char* Name) {
    return NewReadOnlyText<TRichEdit>(Owner, Name);
}

TButton* NewCloseButton(TForm& Owner, int Left, const TNotifyEvent& OnClick) {
    auto* button = new TButton(&Owner);
    button->SetName("CloseButton");
    // The text above ends at 8 + 89 = 97, which leaves a gap of 8 over the button.
    button->SetBounds(Left, 105, kCloseButtonWidth, 25);
    button->SetCancel(true);
    button->SetCaption("Close");
    button->SetTabOrder(0);
    button->OnClick = OnClick;
    button->SetParent(&Owner);
    return button;
}
