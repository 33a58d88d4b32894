// Every class of the component set publishes exactly the properties its design lists, each
// loads with its declared default, and the reader refuses every other name with the line.
#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/RadioPanel.h"
#include "SetupCtrls/SetupSupporter.h"
#include "SetupCtrls/ThreeJumper.h"
#include "platform/controls/FormData.h"
#include "platform/objects/Resources.h"
#include "platform/objects/TypeInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// What every component publishes, and what every control adds.
const std::vector<String> kComponent = {"Tag"};
// This list already holds Tag, so a control's case joins its own names to this one alone, and
// kComponent serves the classes that are no controls.
const std::vector<String> kControl = {"Tag",    "Left",   "Top",  "Width",
                                      "Height", "Cursor", "Hint", "HelpContext"};

// Takes A by value and appends to that copy, so the shared constant passed in stays as it is for
// the next case. Duplicates are kept, but they do not show in the comparison because that is made
// on sets.
std::vector<String> Join(std::vector<String> A, const std::vector<String>& B) {
    A.insert(A.end(), B.begin(), B.end());
    return A;
}

// The strings are plain pointers, which is enough because the table uses literals and the last
// test passes names that outlive the call. Parent must not be null: FormWith reads its first
// character, and an empty string means the object lies directly in the host.
struct ClassCase {
    const char* ClassName;
    const char* Parent; // the object the test object lies in
    std::vector<String> Published;
    // Names the class must not accept. Each is written as "name = 1", so the refusal must come
    // from the name and not from the value.
    std::vector<String> Refused;
};

// A property added to or removed from a class must be matched here, since the comparison fails
// both ways. Refused holds near misses on purpose: TRadioPanel, for example, publishes
// FinalAnchors but refuses Anchors.
std::vector<ClassCase> Cases() {
    return {
        {"TBoardImage",
         "",
         Join(kControl, {"First",          "Menu",     "CenterOnForm", "Scale",       "Align",
                         "Anchors",        "AutoSize", "Center",       "Constraints", "Enabled",
                         "ParentShowHint", "Picture",  "PopupMenu",    "ShowHint",    "Stretch",
                         "Transparent",    "Visible",  "OnClick",      "OnDblClick",  "OnMouseDown",
                         "OnMouseMove",    "OnMouseUp"}),
         {"Caption", "Font", "Color", "BevelOuter", "TabOrder", "OnResize"}},
        {"TBoardHighlight",
         "TBoardImage",
         Join(kControl, {"CreatePopup", "HighlightType", "RadioPanel", "Title", "Align", "Anchors",
                         "Enabled", "Constraints", "ParentShowHint", "ShowHint", "Visible",
                         "OnClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"}),
         {"Caption", "Color", "Font", "OnDblClick", "TabOrder"}},
        {"TRadioPanel",
         "",
         Join(kControl, {"RadioEnabled",   "Lines",       "MemoHeight",    "Align",
                         "FinalAnchors",   "BevelInner",  "BevelOuter",    "BevelWidth",
                         "BiDiMode",       "BorderWidth", "BorderStyle",   "Color",
                         "Constraints",    "Ctl3D",       "Enabled",       "FullRepaint",
                         "ParentBiDiMode", "ParentColor", "ParentCtl3D",   "ParentFont",
                         "ParentShowHint", "PopupMenu",   "ShowHint",      "TabOrder",
                         "TabStop",        "Visible",     "OnRadioChange", "OnActivate",
                         "OnDeactivate",   "OnCanResize", "OnClick",       "OnConstrainedResize",
                         "OnDblClick",     "OnEnter",     "OnExit",        "OnMouseDown",
                         "OnMouseMove",    "OnMouseUp",   "OnResize"}),
         {"Caption", "Font", "Alignment", "Anchors", "AutoSize"}},
        {"TThreeJumper",
         "TRadioPanel",
         Join(kControl,
              {"JumperState", "BaseColor",   "PinColor",    "JumperColor",    "Orientation",
               "BorderStyle", "AllowOpen",   "CheckBox",    "CheckedState",   "Align",
               "Anchors",     "Enabled",     "Constraints", "ParentShowHint", "ShowHint",
               "Visible",     "OnMouseDown", "OnMouseMove", "OnMouseUp",      "OnClick"}),
         {"Color", "Caption", "Font", "OnDblClick"}},
        {"TSetupSupporter",
         "",
         Join(kComponent,
              {"CompanyName", "CardNameA", "CardNameB", "UseCardNameB", "CallHow", "MultiPort",
               "Channels", "ChangeButtons", "bSeries", "CardText", "ChannelText", "HelpFile",
               "SupportFile", "OnBeginCalib", "OnGetCardString", "OnGetCalibString",
               "OnStopButtonClick", "OnStartButtonClick"}),
         {"Left", "Visible", "Caption"}},
    };
}

// A form with one handler of every event type the component set uses.
class THostForm : public TForm {
    PLATFORM_CLASS(THostForm, TForm)
  public:
    // The handlers are registered during construction, so they exist before any form text is read
    // into the host. Their names must stay equal to the strings EventHandlerFor returns, and each
    // lambda must have the signature of its event type.
    explicit THostForm(TComponent* AOwner) : TForm(AOwner) {
        RegisterMethod("Notify", TNotifyEvent([](TObject*) {}));
        RegisterMethod("Mouse", TMouseEvent([](TObject*, TMouseButton, TShiftState, int, int) {}));
        RegisterMethod("MouseMove", TMouseMoveEvent([](TObject*, TShiftState, int, int) {}));
        RegisterMethod("CanResize", TCanResizeEvent([](TObject*, int&, int&, bool&) {}));
        RegisterMethod("Constrained",
                       TConstrainedResizeEvent([](TObject*, int&, int&, int&, int&) {}));
        RegisterMethod("CardString", TPCIEvent([](TObject*, std::int32_t) { return String(); }));
        RegisterMethod("CalibString",
                       TCalibEvent([](TObject*, std::uint8_t, bool&) { return String(); }));
    }
};
const TClassRegistrar kHostForm{{"THostForm", "TForm", {}, {}}};

// Maps an event property to the host method with a fitting signature. Whatever is not listed, such
// as OnDblClick or OnResize, is taken for a plain notify event, so an event of another type needs
// a line here and a handler in THostForm.
String EventHandlerFor(const String& Prop) {
    if (Prop == "OnMouseDown" || Prop == "OnMouseUp") return "Mouse";
    if (Prop == "OnMouseMove") return "MouseMove";
    if (Prop == "OnCanResize") return "CanResize";
    if (Prop == "OnConstrainedResize") return "Constrained";
    if (Prop == "OnGetCardString") return "CardString";
    if (Prop == "OnGetCalibString") return "CalibString";
    return "Notify";
}

// The line that writes the property: its declared default, or a value of its kind.
String ValueLine(const TPropInfo& P) {
    // These kinds return before the declared default is looked at, because their value is a
    // sub-property, a method name, a resource or a list and is built here instead.
    switch (P.Kind) {
    case TPropKind::Object:
        // An object property is written through one of its members. Everything but Font is taken
        // to have MinWidth, as Constraints does, so an object property without that member needs
        // its own branch.
        return P.Name + (P.Name == "Font" ? ".Height = -11" : ".MinWidth = 0");
    case TPropKind::Event:
        return P.Name + " = " + EventHandlerFor(P.Name);
    case TPropKind::Reference:
        return P.Name + " = nil";
    case TPropKind::Picture:
        return P.Name + " = resource('board.jpg')";
    case TPropKind::Document:
        return P.Name + " = resource('probe.rtf')";
    case TPropKind::Strings:
        return P.Name + " = ('a line')";
    default:
        break;
    }
    // A declared default is written as it stands: with a Default of True, AllowOpen would give
    // "AllowOpen = True". Only an empty default goes on to the second switch, which picks a plain
    // value for the kind.
    if (!P.Default.empty()) return P.Name + " = " + P.Default;
    switch (P.Kind) {
    case TPropKind::Integer:
        return P.Name + " = 0";
    case TPropKind::Boolean:
        return P.Name + " = False";
    case TPropKind::Enum:
        // Needs at least one enum name, because front() on an empty list is undefined.
        return P.Name + " = " + P.EnumNames.front();
    case TPropKind::Set:
        return P.Name + " = []";
    case TPropKind::Color:
        return P.Name + " = clBlack";
    default:
        return P.Name + " = 'text'";
    }
}

// Reads Text into Host; the program's pictures, and a small RTF document for any .rtf name.
void Read(THostForm& Host, const String& Text) {
    TFormDataOptions options;
    options.Resources = [](const String& Name, String& Bytes, String&) {
        // The length test comes first because substr would throw for a name shorter than four
        // characters, where the start position wraps round.
        if (Name.size() > 4 && Name.substr(Name.size() - 4) == ".rtf") {
            Bytes = "{\\rtf1 probe}";
            return true;
        }
        const unsigned char* data = nullptr;
        std::size_t size = 0;
        if (!FindResourceData(Name, data, size)) return false;
        // The bytes are copied with their length, so zero bytes inside a picture do not cut it
        // short.
        Bytes.assign(reinterpret_cast<const char*>(data), size);
        return true;
    };
    ReadFormData(Host, Text, "probe.form", options);
}

// The form text with the object on line 3 (inside its parent when it needs one) and Line
// on the line after it.
String FormWith(const ClassCase& C, const String& Line) {
    String text = "object Host: THostForm\n";
    text += C.Parent[0] ? String("  object Outer: ") + C.Parent + "\n" : String("\n");
    text += String("  object Probe: ") + C.ClassName + "\n    " + Line + "\n  end\n";
    if (C.Parent[0]) text += "  end\n";
    return text + "end\n";
}

class ClassProperties : public ::testing::TestWithParam<ClassCase> {};

TEST_P(ClassProperties, ExactlyTheListedOnes) {
    const ClassCase& c = GetParam();
    // Comparing sets makes order irrelevant, while a missing name and an extra one both fail.
    std::set<String> registered;
    for (const TPropInfo* p : PublishedProperties(c.ClassName))
        registered.insert(p->Name);
    const std::set<String> listed(c.Published.begin(), c.Published.end());
    EXPECT_EQ(registered, listed);
}

TEST_P(ClassProperties, EachLoadsWithItsDefault) {
    const ClassCase& c = GetParam();
    for (const String& name : c.Published) {
        const TPropInfo* p = FindPropInfo(c.ClassName, name);
        // An assertion rather than an expectation, since ValueLine dereferences p on the next
        // line. It ends the test for this class, so later names are not tried.
        ASSERT_NE(p, nullptr) << c.ClassName << " does not publish " << name;
        const String line = ValueLine(*p);
        SCOPED_TRACE(line);
        // A new host for each property, so that nothing set by one line can help or hinder the
        // next, and the name Probe is used only once per host.
        TOwned<THostForm> host(new THostForm(nullptr));
        EXPECT_NO_THROW(Read(*host, FormWith(c, line)));
    }
}

TEST_P(ClassProperties, OthersAreRefusedWithTheLine) {
    const ClassCase& c = GetParam();
    for (const String& name : c.Refused) {
        SCOPED_TRACE(name);
        TOwned<THostForm> host(new THostForm(nullptr));
        // Written out instead of EXPECT_THROW because the message is compared too. For Caption on
        // TBoardImage it must read "probe.form:4: TBoardImage has no property Caption".
        try {
            ReadFormData(*host, FormWith(c, name + " = 1"), "probe.form");
            FAIL() << "accepted";
        } catch (const EFormDataError& e) {
            EXPECT_EQ(e.Message(),
                      String("probe.form:4: ") + c.ClassName + " has no property " + name);
        }
    }
}

// The class name becomes the test name, so class names must be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(ComponentSet, ClassProperties, ::testing::ValuesIn(Cases()),
                         [](const auto& Info) { return String(Info.param.ClassName); });

// Every class that form data can create: each property it publishes loads with its default
// (or a value of its kind), so no declared default is one the reader would refuse.
TEST(ClassProperties, EveryCreatableClassLoadsItsDefaults) {
    // These classes are placed inside another object, by default a TPanel; a class not named here
    // goes straight on the host. TMenuItem and TBoardHighlight get parents of their own in the
    // loop.
    const std::set<String> containers = {"TBoardHighlight", "TThreeJumper", "TLabel",
                                         "TMenuItem",       "TButton",      "TCheckBox",
                                         "TMemo",           "TRichEdit",    "TStatusBar"};
    for (const TClassInfo* info : RegisteredClasses()) {
        if (!info->Create || info->Name == "TProbe") continue;
        const bool isItem = info->Name == "TMenuItem";
        const char* parent = isItem ? "TMainMenu" : containers.count(info->Name) ? "TPanel" : "";
        if (info->Name == "TBoardHighlight") parent = "TBoardImage";
        for (const TPropInfo* p : PublishedProperties(info->Name)) {
            const String line = ValueLine(*p);
            SCOPED_TRACE(info->Name + ": " + line);
            TOwned<THostForm> host(new THostForm(nullptr));
            // FormWith reads only the class name and the parent, so both lists can stay empty. The
            // c_str pointer stays valid because info->Name outlives the call.
            EXPECT_NO_THROW(Read(*host, FormWith({info->Name.c_str(), parent, {}, {}}, line)));
        }
    }
}

} // namespace
