#pragma once
// Controls that the setup supporter's windows build alike: bold captions, the read-only memo
// and the Close button of the support and card-list windows, and the anchors they share.
#include "platform/controls/Forms.h"
#include "platform/stdctrls/StdCtrls.h"

inline const TAnchors kAllEdges{akLeft, akTop, akRight, akBottom};
inline const TAnchors kBottomOnly{akBottom};
constexpr int kCloseButtonWidth = 73;

void SetBoldFont(TControl& Control, const char* Name, int Size, TColor Color = clWindowText);
TMemo* NewReadOnlyMemo(TForm& Owner, const char* Name);
// The same for an RTF document.
TRichEdit* NewReadOnlyRichEdit(TForm& Owner, const char* Name);
TButton* NewCloseButton(TForm& Owner, int Left, const TNotifyEvent& OnClick);
