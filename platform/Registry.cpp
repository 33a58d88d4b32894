// Published properties of the layer's own classes.
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "platform/TypeInfo.h"

namespace {
using namespace props;

const std::vector<String> kBool = {"False", "True"};
// AsEnum returns the position of a name in a list like this, so the order carries the value: alTop
// is 1 and alClient is 5. Insert or reorder names only together with the enum.
const std::vector<String> kAlign = {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"};
// Used for a set, where AsSet turns each position into a bit: akLeft is 1, akTop 2, akRight 4 and
// akBottom 8, so [akLeft, akTop] becomes 3.
const std::vector<String> kAnchors = {"akLeft", "akTop", "akRight", "akBottom"};
// Also a set list: [fsBold, fsUnderline] gives 1 + 4 = 5, and an empty pair of brackets gives 0.
const std::vector<String> kFontStyles = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
// Serves both bevels of a panel, whose defaults bvNone and bvRaised are positions 0 and 2.
const std::vector<String> kBevel = {"bvNone", "bvLowered", "bvRaised", "bvSpace"};
// Shared by the BorderStyle of panels and of forms, so a change of order here affects both
// classes.
const std::vector<String> kBorder = {"bsNone",   "bsSingle",     "bsSizeable",
                                     "bsDialog", "bsToolWindow", "bsSizeToolWin"};
// Right comes before centre: taRightJustify is 1 and taCenter is 2. Sorting the names from left to
// right would swap the two.
const std::vector<String> kAlignment = {"taLeftJustify", "taRightJustify", "taCenter"};
// Vertical placement runs from top to bottom, so tlCenter is 1 and tlBottom 2.
const std::vector<String> kLayout = {"tlTop", "tlCenter", "tlBottom"};
// The memo tests for ssBoth by name as well as for the single directions, so ssBoth is a value of
// its own, 3, and not a set of two bits.
const std::vector<String> kScroll = {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"};
// The third name gives State a value that the True or False of Checked cannot express.
const std::vector<String> kCheckState = {"cbUnchecked", "cbChecked", "cbGrayed"};

const TClassRegistrar kFont{
    {"TFont",
     "",
     {},
     {
         Str<TFont>("Name", "'MS Sans Serif'", [](TFont& f, const String& v) { f.SetName(v); }),
         Int<TFont>("Height", "-11", [](TFont& f, int v) { f.SetHeight(v); }),
         Int<TFont>("Size", "8", [](TFont& f, int v) { f.SetSize(v); }),
         Color<TFont>("Color", "clWindowText", [](TFont& f, TColor v) { f.SetColor(v); }),
         Set<TFont, TFontStyles>("Style", "[]", kFontStyles,
                                 [](TFont& f, TFontStyles v) { f.SetStyle(v); }),
         Int<TFont>("Charset", "1", [](TFont& f, int v) { f.SetCharset(v); }),
     }}};

// Stands outside the component tree: it names no parent and gets no Creator. The control's
// Constraints property returns a pointer to its own instance, and the setters here act on that
// object.
const TClassRegistrar kConstraints{
    {"TSizeConstraints",
     "",
     {},
     {
         Int<TSizeConstraints>("MinWidth", "0",
                               [](TSizeConstraints& c, int v) { c.SetMinWidth(v); }),
         Int<TSizeConstraints>("MinHeight", "0",
                               [](TSizeConstraints& c, int v) { c.SetMinHeight(v); }),
         Int<TSizeConstraints>("MaxWidth", "0",
                               [](TSizeConstraints& c, int v) { c.SetMaxWidth(v); }),
         Int<TSizeConstraints>("MaxHeight", "0",
                               [](TSizeConstraints& c, int v) { c.SetMaxHeight(v); }),
     }}};

// The root of the component chain. With no parent named, the walks in PublishedProperties and
// FindPropInfo stop here, so a property added to this entry becomes visible in every registered
// class whose chain of parents ends at it.
const TClassRegistrar kComponent{
    {"TComponent",
     "",
     {},
     {
         Int<TComponent>("Tag", "0", [](TComponent& c, int v) { c.SetTag(v); }),
     }}};

// Holds what windowed and windowless controls have in common. Constraints and Font take no value:
// their lambdas return the control's own sub-object, whose properties stand in the entries of
// TSizeConstraints and TFont. The other values go through setters, so that the control can react
// to them. Events are plain assignments to the handler field, so a second assignment replaces the
// first handler. A descendant may declare one of these names again, and its declaration is then
// found first.
const TClassRegistrar kControl{
    {"TControl",
     "TComponent",
     {},
     {
         Int<TControl>("Left", "", [](TControl& c, int v) { c.SetLeft(v); }),
         Int<TControl>("Top", "", [](TControl& c, int v) { c.SetTop(v); }),
         Int<TControl>("Width", "", [](TControl& c, int v) { c.SetWidth(v); }),
         Int<TControl>("Height", "", [](TControl& c, int v) { c.SetHeight(v); }),
         Bool<TControl>("Visible", "True", [](TControl& c, bool v) { c.SetVisible(v); }),
         Bool<TControl>("Enabled", "True", [](TControl& c, bool v) { c.SetEnabled(v); }),
         Enum<TControl, TAlign>("Align", "alNone", kAlign,
                                [](TControl& c, TAlign v) { c.SetAlign(v); }),
         Set<TControl, TAnchors>("Anchors", "[akLeft, akTop]", kAnchors,
                                 [](TControl& c, TAnchors v) { c.SetAnchors(v); }),
         Object<TControl>("Constraints",
                          [](TControl& c) -> TPersistent* { return c.Constraints(); }),
         Color<TControl>("Color", "", [](TControl& c, TColor v) { c.SetColor(v); }),
         Object<TControl>("Font", [](TControl& c) -> TPersistent* { return c.Font(); }),
         Bool<TControl>("ParentFont", "True", [](TControl& c, bool v) { c.SetParentFont(v); }),
         Bool<TControl>("ParentColor", "", [](TControl& c, bool v) { c.SetParentColor(v); }),
         Str<TControl>("Caption", "", [](TControl& c, const String& v) { c.SetCaption(v); }),
         Str<TControl>("Hint", "", [](TControl& c, const String& v) { c.SetHint(v); }),
         Bool<TControl>("ShowHint", "", [](TControl& c, bool v) { c.SetShowHint(v); }),
         Bool<TControl>("ParentShowHint", "True",
                        [](TControl& c, bool v) { c.SetParentShowHint(v); }),
         Int<TControl>("Cursor", "0", [](TControl& c, int v) { c.SetCursor(v); }),
         Int<TControl>("HelpContext", "0", [](TControl& c, int v) { c.SetHelpContext(v); }),
         Bool<TControl>("AutoSize", "", [](TControl& c, bool v) { c.SetAutoSize(v); }),
         Event<TControl, TNotifyEvent>("OnClick",
                                       [](TControl& c, TNotifyEvent e) { c.OnClick = e; }),
         Event<TControl, TNotifyEvent>("OnDblClick",
                                       [](TControl& c, TNotifyEvent e) { c.OnDblClick = e; }),
         Event<TControl, TNotifyEvent>("OnResize",
                                       [](TControl& c, TNotifyEvent e) { c.OnResize = e; }),
         Event<TControl, TMouseEvent>("OnMouseDown",
                                      [](TControl& c, TMouseEvent e) { c.OnMouseDown = e; }),
         Event<TControl, TMouseEvent>("OnMouseUp",
                                      [](TControl& c, TMouseEvent e) { c.OnMouseUp = e; }),
         Event<TControl, TMouseMoveEvent>(
             "OnMouseMove", [](TControl& c, TMouseMoveEvent e) { c.OnMouseMove = e; }),
     }}};

// Keyboard focus settings start at this level, so a class whose entry hangs directly from TControl
// does not offer TabOrder or TabStop.
const TClassRegistrar kWinControl{
    {"TWinControl",
     "TControl",
     {},
     {
         Int<TWinControl>("TabOrder", "-1", [](TWinControl& c, int v) { c.SetTabOrder(v); }),
         Bool<TWinControl>("TabStop", "False", [](TWinControl& c, bool v) { c.SetTabStop(v); }),
     }}};

// Adds no property but must stay: parents are looked up by name, and without this link the walk
// from a panel would end before it reached TWinControl and TControl.
const TClassRegistrar kCustomControl{{"TCustomControl", "TWinControl", {}, {}}};

// Has no Creator, unlike TPanel below, and so acts as the place where the panel properties are
// declared. The defaults describe a panel with a raised outer bevel one pixel wide, no inner bevel
// and no border, and they have to agree with what a new panel really has.
const TClassRegistrar kCustomPanel{
    {"TCustomPanel",
     "TCustomControl",
     {},
     {
         Enum<TCustomPanel, TBevelCut>("BevelInner", "bvNone", kBevel,
                                       [](TCustomPanel& c, TBevelCut v) { c.SetBevelInner(v); }),
         Enum<TCustomPanel, TBevelCut>("BevelOuter", "bvRaised", kBevel,
                                       [](TCustomPanel& c, TBevelCut v) { c.SetBevelOuter(v); }),
         Int<TCustomPanel>("BevelWidth", "1", [](TCustomPanel& c, int v) { c.SetBevelWidth(v); }),
         Int<TCustomPanel>("BorderWidth", "0", [](TCustomPanel& c, int v) { c.SetBorderWidth(v); }),
         Enum<TCustomPanel, TBorderStyle>(
             "BorderStyle", "bsNone", kBorder,
             [](TCustomPanel& c, TBorderStyle v) { c.SetBorderStyle(v); }),
         Bool<TCustomPanel>("FullRepaint", "True",
                            [](TCustomPanel& c, bool v) { c.SetFullRepaint(v); }),
     }}};

// The class that can be created. Its own list is empty because the walk over the parents finds the
// panel properties one step up.
const TClassRegistrar kPanel{{"TPanel", "TCustomPanel", Creator<TPanel>(), {}}};

// Registered without a Creator. FormStyle, Position and WindowState have their names inline
// because no other entry here uses them, but the order matters just the same: poDefaultPosOnly is
// 2 and poScreenCenter is 4. Menu and ActiveControl take pointers to other components, typed so
// that only a main menu or a windowed control fits. PixelsPerInch and TextHeight are accepted as
// integers, but their setters ignore the value, so neither scales the form. The BorderStyle here
// is separate from the panel's, with another enum type and another default.
const TClassRegistrar kForm{
    {"TForm",
     "TWinControl",
     {},
     {
         Enum<TForm, TFormBorderStyle>("BorderStyle", "bsSizeable", kBorder,
                                       [](TForm& f, TFormBorderStyle v) { f.SetBorderStyle(v); }),
         Enum<TForm, TFormStyle>("FormStyle", "fsNormal",
                                 {"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"},
                                 [](TForm& f, TFormStyle v) { f.SetFormStyle(v); }),
         Enum<TForm, TPosition>("Position", "poDefaultPosOnly",
                                {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
                                 "poScreenCenter", "poDesktopCenter", "poMainFormCenter",
                                 "poOwnerFormCenter"},
                                [](TForm& f, TPosition v) { f.SetPosition(v); }),
         Enum<TForm, TWindowState>("WindowState", "wsNormal",
                                   {"wsNormal", "wsMinimized", "wsMaximized"},
                                   [](TForm& f, TWindowState v) { f.SetWindowState(v); }),
         Ref<TForm, TMainMenu>("Menu", [](TForm& f, TMainMenu* m) { f.SetMenu(m); }),
         Ref<TForm, TWinControl>("ActiveControl",
                                 [](TForm& f, TWinControl* c) { f.SetActiveControl(c); }),
         Int<TForm>("ClientWidth", "", [](TForm& f, int v) { f.SetClientWidth(v); }),
         Int<TForm>("ClientHeight", "", [](TForm& f, int v) { f.SetClientHeight(v); }),
         Bool<TForm>("AutoScroll", "True", [](TForm& f, bool v) { f.SetAutoScroll(v); }),
         Int<TForm>("PixelsPerInch", "96", [](TForm&, int) {}),
         Int<TForm>("TextHeight", "13", [](TForm&, int) {}),
         Event<TForm, TNotifyEvent>("OnCreate", [](TForm& f, TNotifyEvent e) { f.OnCreate = e; }),
         Event<TForm, TNotifyEvent>("OnActivate",
                                    [](TForm& f, TNotifyEvent e) { f.OnActivate = e; }),
         Event<TForm, TNotifyEvent>("OnDeactivate",
                                    [](TForm& f, TNotifyEvent e) { f.OnDeactivate = e; }),
         Event<TForm, TNotifyEvent>("OnShow", [](TForm& f, TNotifyEvent e) { f.OnShow = e; }),
         Event<TForm, TNotifyEvent>("OnHide", [](TForm& f, TNotifyEvent e) { f.OnHide = e; }),
         Event<TForm, TCloseEvent>("OnClose", [](TForm& f, TCloseEvent e) { f.OnClose = e; }),
     }}};

// Adds only how text is placed and how the background is treated; caption, colour and font come
// from TControl. Layout is the vertical counterpart of Alignment.
const TClassRegistrar kLabel{
    {"TLabel",
     "TControl",
     Creator<TLabel>(),
     {
         Enum<TLabel, TAlignment>("Alignment", "taLeftJustify", kAlignment,
                                  [](TLabel& c, TAlignment v) { c.SetAlignment(v); }),
         Enum<TLabel, TTextLayout>("Layout", "tlTop", kLayout,
                                   [](TLabel& c, TTextLayout v) { c.SetLayout(v); }),
         Bool<TLabel>("WordWrap", "False", [](TLabel& c, bool v) { c.SetWordWrap(v); }),
         Bool<TLabel>("Transparent", "False", [](TLabel& c, bool v) { c.SetTransparent(v); }),
     }}};

// Default and Cancel are independent flags that the button passes on to its peer together, so the
// order in which they are set does not matter.
const TClassRegistrar kButton{
    {"TButton",
     "TWinControl",
     Creator<TButton>(),
     {
         Bool<TButton>("Default", "False", [](TButton& c, bool v) { c.SetDefault(v); }),
         Bool<TButton>("Cancel", "False", [](TButton& c, bool v) { c.SetCancel(v); }),
         Int<TButton>("ModalResult", "0", [](TButton& c, int v) { c.SetModalResult(v); }),
     }}};

// Checked and State set the same box through two setters. Alignment starts at taRightJustify here,
// unlike the label's taLeftJustify, so the two defaults cannot be shared although the list of
// names is.
const TClassRegistrar kCheckBox{
    {"TCheckBox",
     "TWinControl",
     Creator<TCheckBox>(),
     {
         Bool<TCheckBox>("Checked", "False", [](TCheckBox& c, bool v) { c.SetChecked(v); }),
         Enum<TCheckBox, TCheckBoxState>("State", "cbUnchecked", kCheckState,
                                         [](TCheckBox& c, TCheckBoxState v) { c.SetState(v); }),
         Enum<TCheckBox, TAlignment>("Alignment", "taRightJustify", kAlignment,
                                     [](TCheckBox& c, TAlignment v) { c.SetAlignment(v); }),
     }}};

// Both memo classes below draw on this entry. Lines hands the whole string list to SetLines in one
// call. WordWrap starts at True, where the label's property of the same name starts at False.
const TClassRegistrar kCustomMemo{
    {"TCustomMemo",
     "TWinControl",
     {},
     {
         Lines<TCustomMemo>("Lines", [](TCustomMemo& c, const TStrings& l) { c.SetLines(l); }),
         Bool<TCustomMemo>("ReadOnly", "False", [](TCustomMemo& c, bool v) { c.SetReadOnly(v); }),
         Enum<TCustomMemo, TScrollStyle>(
             "ScrollBars", "ssNone", kScroll,
             [](TCustomMemo& c, TScrollStyle v) { c.SetScrollBars(v); }),
         Bool<TCustomMemo>("WordWrap", "True", [](TCustomMemo& c, bool v) { c.SetWordWrap(v); }),
     }}};
// Contributes only the Creator; its properties come from TCustomMemo.
const TClassRegistrar kMemo{{"TMemo", "TCustomMemo", Creator<TMemo>(), {}}};
// Differs from TMemo in the object it creates, not in the properties offered here.
const TClassRegistrar kRichEdit{{"TRichEdit", "TCustomMemo", Creator<TRichEdit>(), {}}};

// The text panels are not among the properties of this entry; code adds them with AddPanel.
const TClassRegistrar kStatusBar{
    {"TStatusBar",
     "TWinControl",
     Creator<TStatusBar>(),
     {
         Bool<TStatusBar>("SimplePanel", "False",
                          [](TStatusBar& c, bool v) { c.SetSimplePanel(v); }),
     }}};

// A menu item is a component and not a control, so it inherits only Tag and has to declare
// Caption, Enabled, Visible and OnClick itself.
const TClassRegistrar kMenuItem{
    {"TMenuItem",
     "TComponent",
     Creator<TMenuItem>(),
     {
         Str<TMenuItem>("Caption", "", [](TMenuItem& c, const String& v) { c.SetCaption(v); }),
         Bool<TMenuItem>("Checked", "False", [](TMenuItem& c, bool v) { c.SetChecked(v); }),
         Bool<TMenuItem>("Enabled", "True", [](TMenuItem& c, bool v) { c.SetEnabled(v); }),
         Bool<TMenuItem>("Visible", "True", [](TMenuItem& c, bool v) { c.SetVisible(v); }),
         Int<TMenuItem>("ShortCut", "0",
                        [](TMenuItem& c, int v) {
                            // Checked while the value is still an int, since a cast cannot report
                            // a misfit: cut to 16 bits, 65537 would turn into 1, a different key.
                            // Throwing before the setter leaves the item's present shortcut as it
                            // was.
                            if (v < 0 || v > 0xFFFF)
                                throw EPropertyValue("ShortCut must lie between 0 and 65535");
                            c.SetShortCut(static_cast<TShortCut>(v));
                        }),
         Event<TMenuItem, TNotifyEvent>("OnClick",
                                        [](TMenuItem& c, TNotifyEvent e) { c.OnClick = e; }),
     }}};

// The common parent of both menu classes, without a Creator. It links them to TComponent and so to
// Tag.
const TClassRegistrar kMenu{{"TMenu", "TComponent", {}, {}}};
// This is the type that the form's Menu property accepts.
const TClassRegistrar kMainMenu{{"TMainMenu", "TMenu", Creator<TMainMenu>(), {}}};
// A sibling of TMainMenu and not a descendant, so it does not fit the form's Menu property.
const TClassRegistrar kPopupMenu{{"TPopupMenu", "TMenu", Creator<TPopupMenu>(), {}}};
} // namespace
