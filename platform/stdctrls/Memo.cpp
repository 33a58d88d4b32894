/*
 * Holds the text and options of the multi-line edits and passes them to the peer. The line list
 * reports its changes to LinesChanged, which sends all lines; the option setters go through
 * OptionsChanged, which sends all options at once. The base class creates no peer, so each
 * concrete constructor creates one and then sends both by hand. TRichEdit can show an RTF document
 * instead, until the lines change.
 */
#include "platform/stdctrls/Memo.h"

#include "platform/controls/StandardControlProperties.h"
#include "platform/objects/RichText.h"
#include "platform/seam/Peer.h"

namespace {
constexpr bool kTabStop = true;
} // namespace

TCustomMemo::TCustomMemo(TComponent* AOwner)
    : TWinControl(AOwner), FLines(std::make_unique<TStringList>()) {
    // Calls the virtual LinesChanged, so a change to the list also reaches TRichEdit's override.
    FLines->OnChange = [this](TObject*) { LinesChanged(); };
    SetBounds(0, 0, 185, 89);
    SetTabStop(kTabStop);
}

TCustomMemo::~TCustomMemo() {
    // Unhooked first, so that nothing the list does while it is destroyed calls back into a memo
    // already being torn down.
    FLines->OnChange = nullptr;
}

void TCustomMemo::LinesChanged() {
    if (Peer()) Peer()->SetLines(FLines->Items());
}

void TCustomMemo::OptionsChanged() {
    if (!Peer()) return;
    Peer()->SetMemoOptions(FReadOnly, FScrollBars == ssVertical || FScrollBars == ssBoth,
                           FScrollBars == ssHorizontal || FScrollBars == ssBoth, FWordWrap);
}

void TCustomMemo::UserEdited(const String& Text) {
    // The user's text takes the same path as text set by the program, and a read-only memo ignores
    // it.
    if (!FReadOnly) SetText(Text);
}

void TCustomMemo::SetReadOnly(bool v) {
    if (v == FReadOnly) return;
    FReadOnly = v;
    OptionsChanged();
}

void TCustomMemo::SetScrollBars(TScrollStyle v) {
    if (v == FScrollBars) return;
    FScrollBars = v;
    OptionsChanged();
}

void TCustomMemo::SetWordWrap(bool v) {
    if (v == FWordWrap) return;
    FWordWrap = v;
    OptionsChanged();
}

TMemo::TMemo(TComponent* AOwner) : TCustomMemo(AOwner) {
    SetPeer(CreateMemoPeer(this));
    OptionsChanged();
    LinesChanged();
}

TRichEdit::TRichEdit(TComponent* AOwner) : TCustomMemo(AOwner) {
    SetPeer(CreateMemoPeer(this));
    OptionsChanged();
    LinesChanged();
}

void TRichEdit::LoadFromRtf(const String& Rtf) {
    // The document goes to the peer alone; Lines() and Text() keep what they held. Empty RTF
    // brings the plain lines back.
    FRtf = Rtf;
    if (!Peer()) return;
    if (FRtf.empty())
        Peer()->SetLines(Lines()->Items());
    else
        Peer()->SetDocument(ParseRtf(FRtf));
}

void TRichEdit::LinesChanged() {
    // Changed lines replace the document, so its source is dropped before they are shown.
    FRtf.clear();
    TCustomMemo::LinesChanged();
}

namespace {
using namespace props;

template <class M> std::vector<TPropInfo> MemoProperties() {
    return WindowedCommon({
        Ctl().Publish("Color", "clWindow"),
        Lines<M>("Lines", [](M& c, const TStrings& l) { c.SetLines(l); }),
        Ctl().Publish("ParentColor", "False"),
        Bool<M>("ReadOnly", BoolText(TCustomMemo::kDefaultReadOnly),
                [](M& c, bool v) { c.SetReadOnly(v); }),
        Enum<M, TScrollStyle>("ScrollBars", "ssNone",
                              {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"},
                              [](M& c, TScrollStyle v) { c.SetScrollBars(v); }),
        Win().Publish("TabStop", BoolText(kTabStop)),
        Bool<M>("WordWrap", BoolText(TCustomMemo::kDefaultWordWrap),
                [](M& c, bool v) { c.SetWordWrap(v); }),
    });
}
// No creator and no properties: the two concrete classes each register the full list for their own
// type.
const TClassRegistrar kCustomMemo{{"TCustomMemo", "TWinControl", {}, {}}};
const TClassRegistrar kMemo{{"TMemo", "TCustomMemo", Creator<TMemo>(), MemoProperties<TMemo>()}};
const TClassRegistrar kRichEdit{
    {"TRichEdit", "TCustomMemo", Creator<TRichEdit>(), MemoProperties<TRichEdit>()}};
} // namespace
