// The class-library layer's semantics that the components rely on.
#include "platform/controls/FormData.h"
#include "platform/controls/Forms.h"
#include "platform/objects/TypeInfo.h"
#include "platform/stdctrls/StdCtrls.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Records the order of destruction and of Loaded.
std::vector<String> gLog;

// A component that writes its destruction and its Loaded call to gLog, so tests can compare the
// order of both. gLog is shared by all tests here, so a test that compares it clears it first.
class TProbe : public TComponent {
    PLATFORM_CLASS(TProbe, TComponent)
  public:
    using TComponent::TComponent;
    // Name() still works here because the TComponent part of the object is destroyed only after
    // this body has run.
    ~TProbe() override { gLog.push_back("free " + Name()); }
    // The entry also names Other when it is set, which shows whether the reference was already
    // resolved when Loaded ran: "loaded First ->Second" against a bare "loaded First".
    void Loaded() override {
        TComponent::Loaded();
        gLog.push_back("loaded " + Name() + (Other ? " ->" + Other->Name() : ""));
    }
    TComponent* Other = nullptr;
    String Text = "initial";
    // A form data object that does not list Number must keep this 7, which the FormData test
    // checks.
    int Number = 7;
    TNotifyEvent OnPing;
};

// The root object for the form data tests. Registering First lets the reader store the created
// object of that name in the pointer, and registering Ping lets form data name it as an event
// handler.
class TProbeForm : public TForm {
    PLATFORM_CLASS(TProbeForm, TForm)
  public:
    explicit TProbeForm(TComponent* AOwner) : TForm(AOwner) {
        RegisterField("First", First);
        // The handler holds this, so an event that took it may be fired only while the form is
        // alive. The probes read from form data are owned by the form, which keeps them within
        // that lifetime.
        RegisterMethod("Ping", TNotifyEvent([this](TObject*) { ++Pings; }));
    }
    TProbe* First = nullptr;
    int Pings = 0;
};

using namespace props;
// Built during static initialisation, so that form data can name TProbe once the tests run. Each
// property entry pairs a name with the setter the reader calls; there is one each for a reference,
// a string, an integer and an event.
const TClassRegistrar kProbe{
    {"TProbe",
     "TComponent",
     Creator<TProbe>(),
     {
         Ref<TProbe, TComponent>("Other", [](TProbe& p, TComponent* c) { p.Other = c; }),
         Str<TProbe>("Text", "", [](TProbe& p, const String& v) { p.Text = v; }),
         Int<TProbe>("Number", "7", [](TProbe& p, int v) { p.Number = v; }),
         Event<TProbe, TNotifyEvent>("OnPing", [](TProbe& p, TNotifyEvent e) { p.OnPing = e; }),
     }}};
// The class has no creator, because the tests construct the form themselves and hand it to
// ReadFormData. It adds no properties of its own either; Caption and Width are found through the
// base name TForm.
const TClassRegistrar kProbeForm{{"TProbeForm", "TForm", {}, {}}};

// A control that records the messages its own class handles and passes the rest on.
class TRecorder : public TGraphicControl {
    PLATFORM_CLASS(TRecorder, TGraphicControl)
  public:
    using TGraphicControl::TGraphicControl;
    std::vector<unsigned> Seen;
    void WndProc(TMessage& M) override {
        // Returning here keeps the message from the base class, and 42 is a result that can be
        // recognised when Perform hands it back.
        if (M.Msg == WM_USER + 1) {
            Seen.push_back(M.Msg);
            M.Result = 42;
            return;
        }
        TGraphicControl::WndProc(M);
    }
};

// Counts pointer messages and still passes each on to TPanel, so the panel behaves as usual. It
// counts messages about itself and those passed up from a child alike; LastFrom keeps LParam,
// which tells them apart.
class TEnterCounter : public TPanel {
    PLATFORM_CLASS(TEnterCounter, TPanel)
  public:
    using TPanel::TPanel;
    int Enters = 0, Leaves = 0;
    std::intptr_t LastFrom = 0;
    void WndProc(TMessage& M) override {
        if (M.Msg == CM_MOUSEENTER) {
            ++Enters;
            LastFrom = M.LParam;
        }
        if (M.Msg == CM_MOUSELEAVE) ++Leaves;
        TPanel::WndProc(M);
    }
};

TEST(Components, NamesAreCheckedAndFoundWithoutRegardToCase) {
    TOwned<TComponent> owner(new TComponent(nullptr));
    auto* a = new TComponent(owner.get());
    a->SetName("Settings1");
    EXPECT_EQ(owner->FindComponent("SETTINGS1"), a);
    EXPECT_EQ(owner->FindComponent("settings1"), a);
    auto* b = new TComponent(owner.get());
    // The name differs from that of a only in case, so within one owner it counts as taken.
    EXPECT_THROW(b->SetName("sEtTiNgS1"), EComponentError);
    // A leading digit, a space, a hyphen and an ampersand are each refused. The underscore
    // accepted below shows that a name need not start with a letter.
    for (const char* bad : {"1abc", "a b", "a-b", "&x"})
        EXPECT_THROW(b->SetName(bad), EComponentError) << bad;
    b->SetName("_x1");
    EXPECT_EQ(b->Name(), "_x1");
}

TEST(Components, FindComponentLooksOnlyAtDirectlyOwnedComponents) {
    TOwned<TComponent> owner(new TComponent(nullptr));
    auto* child = new TComponent(owner.get());
    child->SetName("Child");
    auto* grandchild = new TComponent(child);
    grandchild->SetName("Grand");
    // The grandchild belongs to child, so the search from owner must not descend to it.
    EXPECT_EQ(owner->FindComponent("Grand"), nullptr);
    EXPECT_EQ(child->FindComponent("Grand"), grandchild);
}

// Lookups go through an index of names; it must follow every way a name comes and goes.
TEST(Components, NameLookupFollowsRenamesRemovalsAndNewOwners) {
    TOwned<TComponent> owner(new TComponent(nullptr));
    auto* a = new TComponent(owner.get());
    a->SetName("First");
    // The rename has to take "First" out of the index as well as put "Second" in; a leftover entry
    // would make the next lookup find a under its old name.
    a->SetName("Second");
    EXPECT_EQ(owner->FindComponent("first"), nullptr);
    EXPECT_EQ(owner->FindComponent("SECOND"), a);
    auto* b = new TComponent(owner.get());
    b->SetName("FIRST"); // the old name is free again
    EXPECT_EQ(owner->FindComponent("First"), b);
    a->SetName("");
    EXPECT_EQ(owner->FindComponent("Second"), nullptr);

    // Freeing a component must also give up its name in the owner. Otherwise the index would keep
    // a pointer to a destroyed object, and naming the next component "First" would throw.
    b->Free();
    EXPECT_EQ(owner->FindComponent("first"), nullptr);
    (new TComponent(owner.get()))->SetName("First");

    // Named before it has an owner, then moved from one owner to another.
    TOwned<TComponent> other(new TComponent(nullptr));
    // Without an owner the name stands in no index, so InsertComponent has to enter it.
    auto* loose = new TComponent(nullptr);
    loose->SetName("Loose");
    owner->InsertComponent(loose);
    EXPECT_EQ(owner->FindComponent("loose"), loose);
    // Removal ends the ownership but does not destroy the component: it keeps its name and can be
    // inserted under another owner.
    owner->RemoveComponent(loose);
    EXPECT_EQ(owner->FindComponent("Loose"), nullptr);
    other->InsertComponent(loose);
    EXPECT_EQ(other->FindComponent("LOOSE"), loose);
    // A clash exists only between components of one owner, so twin may carry the name until it is
    // inserted. The refused insertion leaves twin without an owner, which is why the test frees it
    // by hand. Loose must still be found afterwards, so neither the refusal nor the freeing of
    // twin may disturb its entry.
    auto* twin = new TComponent(nullptr);
    twin->SetName("loose");
    EXPECT_THROW(other->InsertComponent(twin), EComponentError);
    twin->Free();
    EXPECT_EQ(other->FindComponent("Loose"), loose);
}

// The search for a free number goes on from where it last ended; a name given up, by a freed
// component or a rename, makes its number the first free one again.
TEST(Components, UniqueNameIsTheFirstFreeNumberAfterTheStem) {
    TOwned<TComponent> owner(new TComponent(nullptr));
    std::vector<TComponent*> made;
    for (int i = 0; i < 3; ++i) {
        made.push_back(new TComponent(owner.get()));
        // UniqueName only proposes a name; SetName takes it. Each round therefore sees the names
        // of the earlier ones, giving Port1, Port2 and Port3.
        made.back()->SetName(owner->UniqueName("Port"));
    }
    EXPECT_EQ(made[2]->Name(), "Port3");
    // Taken under another case, by a component named by hand.
    (new TComponent(owner.get()))->SetName("PORT4");
    // PORT4 blocks number 4 for the stem "port" too, since names compare without regard to case.
    // The result keeps the spelling of the stem as it was passed.
    EXPECT_EQ(owner->UniqueName("port"), "port5");
    made[1]->Free();
    EXPECT_EQ(owner->UniqueName("Port"), "Port2");
    // Number 2 is still free from the step before, since asking did not take it. Giving up Port1
    // must move the search back further, to the lowest free number.
    made[0]->SetName("Renamed");
    EXPECT_EQ(owner->UniqueName("Port"), "Port1");
    EXPECT_EQ(owner->UniqueName("Port"), "Port1") << "asking again takes nothing";
}

TEST(Components, AnOwnerFreesWhatItOwnsLastCreatedFirst) {
    gLog.clear();
    {
        // The inner block ends the owner's life before the log is compared. "free Owner" comes
        // last although a derived destructor body runs before its base destructor, so the owned
        // components must be freed before ~TProbe is entered for the owner.
        TOwned<TProbe> owner(new TProbe(nullptr));
        owner->SetName("Owner");
        for (const char* n : {"A", "B", "C"})
            (new TProbe(owner.get()))->SetName(n);
    }
    EXPECT_EQ(gLog, (std::vector<String>{"free C", "free B", "free A", "free Owner"}));
}

TEST(Components, KindTestsCompareTheRegisteredClassName) {
    TOwned<TProbe> p(new TProbe(nullptr));
    const struct {
        const char* Name;
        bool Passes;
    } cases[] = {
        {"TProbe", true},
        {"tprobe", true},
        {"TPROBE", true},
        // A derived class under another name does not pass a kind test for its base.
        {"TComponent", false},
        {"TObject", false},
        {"TProbeX", false},
        {"TProb", false},
        {"", false},
    };
    // By name, and by a kind made once (what IsExactly compares).
    for (const auto& c : cases) {
        EXPECT_EQ(p->ClassNameIs(c.Name), c.Passes) << c.Name;
        // A kind built from a name must give the same answer as the name itself, including the
        // disregard of case and the refusal of a mere prefix such as "TProb".
        EXPECT_EQ(p->ClassKind() == TClassKind(c.Name), c.Passes) << c.Name;
    }
}

namespace {
// Derived from TProbe under a name of its own, and without one.
class TProbeChild : public TProbe {
    PLATFORM_CLASS(TProbeChild, TProbe)
  public:
    using TProbe::TProbe;
};
// With no PLATFORM_CLASS line it inherits the registered name TProbe. The exact tests compare that
// name, so they take its objects for TProbe itself.
class UnnamedProbeChild : public TProbe {
  public:
    using TProbe::TProbe;
};
// A second base beside the class line, as controls take TAccessible.
struct Extra {
    // The virtual destructor makes the type polymorphic, which a run-time cast starting from an
    // Extra pointer requires.
    virtual ~Extra() = default;
};
// The Extra part lies at another address than the TProbe part, so a cast between the two has to
// adjust the pointer and not merely reinterpret it.
class TProbeWithExtra : public TProbe, public Extra {
    PLATFORM_CLASS(TProbeWithExtra, TProbe)
  public:
    using TProbe::TProbe;
};
} // namespace

TEST(Components, KindHelpersTellTheClassLineFromTheClassItself) {
    TOwned<TProbe> probe(new TProbe(nullptr));
    TOwned<TProbeChild> child(new TProbeChild(nullptr));
    TOwned<UnnamedProbeChild> unnamed(new UnnamedProbeChild(nullptr));
    TOwned<TProbeWithExtra> extra(new TProbeWithExtra(nullptr));
    TOwned<TComponent> plain(new TComponent(nullptr));
    // Is accepts the class and whatever derives from it, while IsExactly goes by the registered
    // name. The two part ways for child and extra, which have names of their own, and agree for
    // unnamed, which has none.
    const struct {
        TComponent* Object;
        bool IsProbe;
        bool IsExactlyProbe;
        const char* What;
    } cases[] = {
        {probe.get(), true, true, "the class itself"},
        {child.get(), true, false, "derived under its own name"},
        {unnamed.get(), true, true, "derived without a name of its own"},
        {extra.get(), true, false, "derived with a second base"},
        {plain.get(), false, false, "a base of the class"},
        {nullptr, false, false, "nullptr"},
    };
    // The nullptr row requires the helpers to accept a null pointer, answering false or giving
    // nullptr back.
    for (const auto& c : cases) {
        EXPECT_EQ(Is<TProbe>(c.Object), c.IsProbe) << c.What;
        EXPECT_EQ(IsExactly<TProbe>(c.Object), c.IsExactlyProbe) << c.What;
        // The pointer given back is the object itself, seen as the class asked for.
        EXPECT_EQ(As<TProbe>(c.Object), c.IsProbe ? c.Object : nullptr) << c.What;
        EXPECT_EQ(AsExactly<TProbe>(c.Object), c.IsExactlyProbe ? c.Object : nullptr) << c.What;
        // The cast from a pointer to const must give a pointer to const, and the same object.
        const TComponent* constant = c.Object;
        const TProbe* seen = As<TProbe>(constant);
        EXPECT_EQ(seen, c.IsProbe ? c.Object : nullptr) << c.What;
    }
    // Through the second base, and to it.
    Extra* side = extra.get();
    // Starts from the second base, so the result must be moved back to the start of the whole
    // object. The line after goes the other way, and the last one asks for Extra in an object that
    // has no such part.
    EXPECT_EQ(As<TProbeWithExtra>(side), extra.get());
    EXPECT_EQ(As<Extra>(static_cast<TComponent*>(extra.get())), side);
    EXPECT_FALSE(Is<Extra>(static_cast<TComponent*>(probe.get())));
}

// Covers the syntax the reader must take. A doubled quote stands for one quote. 'one' + #65'b'
// joins pieces over two lines, with character 65 being A, into oneAb. First refers to Second
// before that object exists, and Second refers back to the root. Label1 is nested in Panel1, which
// sets its parent but not its owner.
const char* kGoodForm = R"(object ProbeForm: TProbeForm
  Caption = 'It''s here'
  Width = 400
  Height = 300
  object First: TProbe
    Other = Second
    Text = 'one' +
      #65'b'
    OnPing = Ping
  end
  object Second: TProbe
    Other = ProbeForm
  end
  object Memo1: TMemo
    Lines = (
      'first'
      'second')
  end
  object Panel1: TPanel
    Left = 10
    Top = 20
    object Label1: TLabel
      Caption = 'Hi'
      AutoSize = False
      Anchors = [akLeft, akBottom]
    end
  end
end
)";

TEST(FormData, CreatesInOrderResolvesReferencesThenCallsLoaded) {
    gLog.clear();
    TOwned<TProbeForm> f(new TProbeForm(nullptr));
    // The last argument is the source name that error messages put before the line number.
    ReadFormData(*f, kGoodForm, "probe.form");
    ASSERT_NE(f->First, nullptr);
    EXPECT_EQ(f->Caption(), "It's here");
    EXPECT_EQ(f->First->Text, "oneAb");
    EXPECT_EQ(f->First->Number, 7) << "unlisted properties keep their constructor value";
    // References to later objects resolve because Loaded runs after every object exists.
    EXPECT_EQ(gLog, (std::vector<String>{"loaded First ->Second", "loaded Second ->ProbeForm"}));
    ASSERT_TRUE(f->First->OnPing);
    // Fires the event as a control would, which proves that the name Ping was bound to the handler
    // of this very form: its counter goes from 0 to 1.
    f->First->OnPing(f->First);
    EXPECT_EQ(f->Pings, 1);
    // FindComponent gives a plain TComponent, so the cast also checks that the object was created
    // as the class the data names.
    auto* memo = As<TMemo>(f->FindComponent("Memo1"));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->Lines()->Items(), (std::vector<String>{"first", "second"}));
    auto* panel = As<TPanel>(f->FindComponent("panel1"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Parent(), f.get());
    auto* label = As<TLabel>(f->FindComponent("Label1"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Parent(), panel);
    EXPECT_EQ(label->Owner(), f.get()) << "the root owns every object of its form data";
    EXPECT_TRUE(label->Anchors() == (TAnchors{akLeft, akBottom}));
    EXPECT_FALSE(label->IsLoading());
}

// Text is a whole form data source. Expected is only a part of the message, so a case may leave
// out the position or the end of the wording.
struct BadCase {
    const char* Text;
    const char* Expected;
};

class FormDataErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(FormDataErrors, NameTheLineAndTheProblem) {
    TOwned<TProbeForm> f(new TProbeForm(nullptr));
    try {
        ReadFormData(*f, GetParam().Text, "bad.form");
        // Reached only when the read succeeds. An exception of another type is not caught here and
        // fails the test as well.
        FAIL() << "no error for: " << GetParam().Text;
    } catch (const EFormDataError& e) {
        EXPECT_NE(e.Message().find(GetParam().Expected), String::npos) << e.Message();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormDataErrors,
    ::testing::Values(
        BadCase{"object ProbeForm: TProbeForm\n  Nope = 1\nend\n",
                "bad.form:2: TProbeForm has no property Nope"},
        BadCase{"object ProbeForm: TProbeForm\n  object X: TNoSuchClass\n  end\nend\n",
                "bad.form:2: class TNoSuchClass is not known"},
        BadCase{
            "object ProbeForm: TProbeForm\n  object A: TProbe\n    Other = Missing\n  end\nend\n",
            "bad.form:3: Other: there is no component named Missing"},
        BadCase{"object ProbeForm: TProbeForm\n  Width = 'wide'\nend\n",
                "bad.form:2: Width 'wide' is not an integer"},
        BadCase{"object ProbeForm: TProbeForm\n  Caption = 'open\nend\n",
                "bad.form:2: Caption: the string is not closed"},
        BadCase{"object ProbeForm: TProbeForm\n  object A: TProbe\n  end\n", "\"end\" is missing"},
        BadCase{"object ProbeForm: TProbeForm\n  object A: TProbe\n  end\n  object a: TProbe\n  "
                "end\nend\n",
                "bad.form:4: A component named a already exists"},
        BadCase{"object ProbeForm: TProbeForm\n  object A: TProbe\n    OnPing = Pong\n  end\nend\n",
                "bad.form:3: OnPing Pong is not a handler of TProbeForm; those that fit OnPing are "
                "Ping"},
        BadCase{"object ProbeForm: TProbeForm\n  Visible = Maybe\nend\n",
                "bad.form:2: Visible Maybe is not True or False"},
        BadCase{"object ProbeForm: TProbeForm\n  object L: TLabel\n    Alignment = taMiddle\n  "
                "end\nend\n",
                "bad.form:3: Alignment taMiddle is not one of taLeftJustify, taRightJustify, "
                "taCenter"},
        BadCase{"object Other: TForm\nend\n", "bad.form:1: the form data describes a TForm"},
        BadCase{"object ProbeForm: TProbeForm\nend\nextra\n", "text after the last"},
        BadCase{"object ProbeForm: TProbeForm\n  object P: TProbe\n    object L: TLabel\n    end\n "
                " end\nend\n",
                "bad.form:3: control L must lie inside a windowed control"},
        BadCase{"object ProbeForm: TProbeForm\n  Width = 99999999999\nend\n",
                "bad.form:2: Width 99999999999 is outside the range 0..32767"},
        BadCase{"object ProbeForm: TProbeForm\n  object M: TMainMenu\n    object I: TMenuItem\n    "
                "  ShortCut = 65536\n    end\n  end\nend\n",
                "bad.form:4: ShortCut 65536 is outside the range 0..65535"}));

TEST(FormData, GarbageNeverCrashes) {
    const String base = kGoodForm;
    // Cuts the good text after 0, 7, 14 and so on bytes, so that it ends inside names, strings,
    // lists and nested objects. EFormDataError is an accepted outcome but not a required one;
    // another exception would fail the test. Each cut gets a new form, since a read that stops
    // halfway may leave objects behind.
    for (std::size_t cut = 0; cut < base.size(); cut += 7) {
        TOwned<TProbeForm> f(new TProbeForm(nullptr));
        try {
            ReadFormData(*f, base.substr(0, cut), "cut.form");
        } catch (const EFormDataError&) {
        }
    }
    String deep;
    // Opens 200 panels inside one another and closes none, so the input alone decides how deep the
    // reader is asked to go. It must stop with its own error.
    for (int i = 0; i < 200; ++i)
        deep += "object P" + std::to_string(i) + ": TPanel\n";
    TOwned<TProbeForm> f(new TProbeForm(nullptr));
    EXPECT_THROW(ReadFormData(*f, "object ProbeForm: TProbeForm\n" + deep, "deep.form"),
                 EFormDataError);
}

TEST(Messages, PerformDispatchesToTheClassAndFallsBackToItsBase) {
    TOwned<TForm> form(new TForm(nullptr));
    auto* outer = new TEnterCounter(form.get());
    outer->SetParent(form.get());
    auto* r = new TRecorder(form.get());
    r->SetParent(outer);
    // Perform returns what WndProc left in Result, so 42 shows that the message reached
    // TRecorder's own handler.
    EXPECT_EQ(r->Perform(WM_USER + 1, 0, 0), 42);
    EXPECT_EQ(r->Seen.size(), 1u);
    // Not handled by TRecorder: the base passes mouse-enter on to the parent.
    r->Perform(CM_MOUSEENTER, 0, 0);
    EXPECT_EQ(outer->Enters, 1);
    // The message was sent with LParam 0, and the parent receives the child's address there
    // instead. A parent can thus tell a child's enter from its own.
    EXPECT_EQ(outer->LastFrom, reinterpret_cast<std::intptr_t>(r));
    r->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(outer->Leaves, 1);
}

// Items are found by their place and by their caption without a search; both must follow every
// insertion, removal and new caption.
TEST(Menus, ItemsAreFoundByPlaceAndCaptionThroughEveryChange) {
    TOwned<TMainMenu> menu(new TMainMenu(nullptr));
    TMenuItem* root = menu->Items();
    // The menu owns each new item but does not show it yet; an item gets a place only through Add
    // or Insert on root.
    auto item = [&](const char* Caption) {
        auto* i = new TMenuItem(menu.get());
        i->SetCaption(Caption);
        return i;
    };
    // Strings the captions together in menu order, and on the way checks that IndexOf agrees with
    // the place of each item.
    auto order = [root] {
        String s;
        for (int i = 0; i < root->Count(); ++i) {
            EXPECT_EQ(root->IndexOf(root->Items(i)), i);
            s += root->Items(i)->Caption();
        }
        return s;
    };
    TMenuItem* a = item("A");
    TMenuItem* b = item("B");
    TMenuItem* earlierA = item("A");
    root->Add(a);
    root->Add(b);
    // Goes in front of a, which has the same caption. The lookup must now give this item, the
    // first by place and not the first one added.
    root->Insert(0, earlierA);
    EXPECT_EQ(order(), "AAB");
    EXPECT_EQ(root->ItemCaptioned("A"), earlierA) << "the first in the menu";
    EXPECT_EQ(root->ItemCaptioned("a"), nullptr) << "captions compare exactly";
    // The new caption must uncover a, the next item captioned "A", as well as make this item known
    // as "C".
    earlierA->SetCaption("C");
    EXPECT_EQ(root->ItemCaptioned("A"), a);
    EXPECT_EQ(root->ItemCaptioned("C"), earlierA);
    // Remove takes the item out of the menu without freeing it, so a can still be passed to
    // IndexOf below, which gives -1.
    root->Remove(a);
    EXPECT_EQ(order(), "CB");
    EXPECT_EQ(root->ItemCaptioned("A"), nullptr);
    EXPECT_EQ(root->IndexOf(a), -1);
    // Moved to the front under a caption another item had.
    b->SetCaption("C");
    // b is already in the menu, so this moves it and the count stays at two. Both items are
    // captioned "C", and the lookup must follow the new order and give b.
    root->Insert(0, b);
    EXPECT_EQ(order(), "CC");
    EXPECT_EQ(root->ItemCaptioned("C"), b);
    // Freeing an item must take it out of the menu and the caption lookup, which then falls back
    // to the other "C".
    b->Free();
    EXPECT_EQ(order(), "C");
    EXPECT_EQ(root->ItemCaptioned("C"), earlierA);
}

TEST(Controls, WindowlessChildrenComeFirstInStackingOrderAndBringToFrontReordersThem) {
    TOwned<TForm> form(new TForm(nullptr));
    auto* a = new TLabel(form.get());
    auto* win = new TPanel(form.get());
    auto* b = new TLabel(form.get());
    auto* c = new TLabel(form.get());
    for (TControl* x : std::initializer_list<TControl*>{a, win, b, c})
        x->SetParent(form.get());
    auto order = [&] {
        std::vector<TControl*> v;
        for (int i = 0; i < form->ControlCount(); ++i)
            v.push_back(form->Controls(i));
        return v;
    };
    // win was added second but comes last, because windowed children follow the windowless ones.
    // Bringing a to the front therefore moves it behind b and c in the list, but not past win.
    EXPECT_EQ(order(), (std::vector<TControl*>{a, b, c, win}));
    a->BringToFront();
    EXPECT_EQ(order(), (std::vector<TControl*>{b, c, a, win}));
    // The two labels overlap from 5 to 9 in both directions, so the point 6, 6 lies in both and
    // the stacking order decides.
    a->SetBounds(0, 0, 10, 10);
    c->SetBounds(5, 5, 10, 10);
    EXPECT_EQ(form->ControlAtPos(TPoint{6, 6}), a) << "the topmost windowless control wins";
}

TEST(Controls, PointerTrackingSendsLeaveToTheOldControlBeforeEnterToTheNew) {
    TOwned<TForm> form(new TForm(nullptr));
    std::vector<String> log;
    struct TLogger : TPanel {
        using TPanel::TPanel;
        std::vector<String>* Log = nullptr;
        void WndProc(TMessage& M) override {
            // LParam 0 marks a message about the control itself; those passed up from a child
            // carry the child and are left out of the log.
            if (M.Msg == CM_MOUSEENTER && M.LParam == 0) Log->push_back("enter " + Name());
            if (M.Msg == CM_MOUSELEAVE && M.LParam == 0) Log->push_back("leave " + Name());
            TPanel::WndProc(M);
        }
    };
    auto* p1 = new TLogger(form.get());
    auto* p2 = new TLogger(form.get());
    p1->SetName("P1");
    p2->SetName("P2");
    p1->Log = p2->Log = &log;
    SetControlUnderPointer(p1);
    SetControlUnderPointer(p2);
    // Makes P2 leave, and also clears the tracked control before the form that owns it is
    // destroyed.
    SetControlUnderPointer(nullptr);
    EXPECT_EQ(log, (std::vector<String>{"enter P1", "leave P1", "enter P2", "leave P2"}));
}

TEST(Forms, OuterSizeIncludesFrameCaptionAndMenuBar) {
    TOwned<TForm> form(new TForm(nullptr));
    form->SetBorderStyle(bsSizeToolWin);
    // The border style is set first because the frame sizes depend on it, and the outer size is
    // worked out from the client size and the frame.
    form->SetClientWidth(194);
    form->SetClientHeight(209);
    const TNonClientMetrics nc = NonClientMetricsFor(bsSizeToolWin);
    EXPECT_EQ(form->ClientWidth(), 194);
    EXPECT_EQ(form->ClientHeight(), 209);
    EXPECT_EQ(form->Width(), 194 + nc.Left + nc.Right);
    EXPECT_EQ(form->Height(), 209 + nc.Top + nc.Bottom);

    auto* menu = new TMainMenu(form.get());
    auto* item = new TMenuItem(form.get());
    item->SetCaption("&File");
    menu->Items()->Add(item);
    const int before = form->ClientHeight();
    // The menu bar takes its height from the client area, which was 209 high, while the outer
    // height stays as it was.
    form->SetMenu(menu);
    EXPECT_LT(form->ClientHeight(), before) << "the menu bar lies outside the client area";
    EXPECT_EQ(form->Height(), 209 + nc.Top + nc.Bottom);
}

TEST(Forms, ActivationDeliversTheOldFormsDeactivationFirst) {
    std::vector<String> log;
    struct TActForm : TForm {
        using TForm::TForm;
        std::vector<String>* Log = nullptr;
        void WndProc(TMessage& M) override {
            // Logged before the base class sees the message, so "A on" stands before "A activate",
            // which TForm's handling brings about. A low word of zero in WParam means
            // deactivation. Log is not checked for null, so it has to be set before a form is
            // activated.
            if (M.Msg == WM_ACTIVATE) Log->push_back(Name() + (LoWord(M.WParam) ? " on" : " off"));
            TForm::WndProc(M);
        }
    };
    TOwned<TActForm> a(new TActForm(nullptr)), b(new TActForm(nullptr));
    a->SetName("A");
    b->SetName("B");
    a->Log = b->Log = &log;
    a->OnActivate = [&](TObject*) { log.push_back("A activate"); };
    a->OnDeactivate = [&](TObject*) { log.push_back("A deactivate"); };
    ActivateForm(a.get());
    ActivateForm(b.get());
    ActivateForm(nullptr);
    EXPECT_EQ(
        log, (std::vector<String>{"A on", "A activate", "A off", "A deactivate", "B on", "B off"}));
    EXPECT_THROW(a->SetFocus(), EInvalidOperation) << "a hidden form cannot take the focus";
}

TEST(Forms, ScreenListsEveryFormInCreationOrderHiddenOnesIncluded) {
    TOwned<TForm> a(new TForm(nullptr)), b(new TForm(nullptr));
    // The list covers the whole program, so the test looks up both places and compares them,
    // without assuming that its forms are the first or only ones.
    int ia = -1, ib = -1;
    for (int i = 0; i < Screen->FormCount(); ++i) {
        if (Screen->Forms(i) == a.get()) ia = i;
        if (Screen->Forms(i) == b.get()) ib = i;
    }
    EXPECT_GE(ia, 0);
    EXPECT_GT(ib, ia);
    // A destroyed form must leave the list without an empty slot in it.
    b.reset();
    for (int i = 0; i < Screen->FormCount(); ++i)
        EXPECT_NE(Screen->Forms(i), nullptr);
}

TEST(Forms, AnchorsFollowTheClientSize) {
    TOwned<TForm> form(new TForm(nullptr));
    form->SetClientWidth(305);
    form->SetClientHeight(138);
    auto* stretch = new TPanel(form.get());
    stretch->SetParent(form.get());
    // Both controls are placed while the client area is 305 by 138, the size that later changes
    // are measured from. Growing to 390 by 177 adds 85 and 39, so stretch becomes 390 wide and 73
    // + 39 = 112 high.
    stretch->SetBounds(0, 24, 305, 73);
    stretch->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
    auto* bottom = new TButton(form.get());
    bottom->SetParent(form.get());
    bottom->SetBounds(66, 105, 173, 25);
    bottom->SetAnchors(TAnchors{akBottom});
    form->SetClientWidth(390);
    form->SetClientHeight(177);
    EXPECT_EQ(stretch->BoundsRect(), Bounds(0, 24, 390, 112));
    // Anchored at the bottom only, the button keeps its distance of 138 - 105 = 33 from the lower
    // edge, so its top becomes 144.
    EXPECT_EQ(bottom->Top(), 177 - (138 - 105));
    // The centre keeps its relative place: round((66 + 86) * 390 / 305) - 86.
    EXPECT_EQ(bottom->Left(), 194 - 86);
}

TEST(Forms, FitToControlsMovesChildrenAndSizesTheClientArea) {
    TOwned<TForm> form(new TForm(nullptr));
    auto* memo = new TMemo(form.get());
    memo->SetParent(form.get());
    memo->SetBounds(8, 8, 305, 89);
    auto* button = new TButton(form.get());
    button->SetParent(form.get());
    button->SetBounds(165, 105, 73, 25);
    // The smallest left and top, 8 and 8, are taken off both controls, which puts the button at
    // 157, 97. The client area then reaches the farthest edges: 305 from the memo, as the button
    // ends at 157 + 73 = 230, and 97 + 25 = 122 from the button.
    form->FitToControls();
    EXPECT_EQ(memo->BoundsRect(), Bounds(0, 0, 305, 89));
    EXPECT_EQ(button->BoundsRect(), Bounds(157, 97, 73, 25));
    EXPECT_EQ(form->ClientWidth(), 305);
    EXPECT_EQ(form->ClientHeight(), 122);
}

TEST(StdControls, CheckBoxClickFiresWhenTheProgramChangesItsState) {
    TOwned<TForm> form(new TForm(nullptr));
    auto* box = new TCheckBox(form.get());
    int clicks = 0;
    box->OnClick = [&](TObject*) { ++clicks; };
    box->SetChecked(true);
    // Repeats the state the box already has and must not click, so the three calls give two
    // clicks.
    box->SetChecked(true);
    box->SetChecked(false);
    EXPECT_EQ(clicks, 2) << "only a change of state clicks";
}

TEST(StdControls, EnterAndEscPressTheDefaultAndCancelButtons) {
    TOwned<TForm> form(new TForm(nullptr));
    auto* ok = new TButton(form.get());
    auto* cancel = new TButton(form.get());
    ok->SetParent(form.get());
    cancel->SetParent(form.get());
    ok->SetDefault(true);
    cancel->SetCancel(true);
    String pressed;
    ok->OnClick = [&](TObject*) { pressed += "ok "; };
    cancel->OnClick = [&](TObject*) { pressed += "cancel "; };
    // Calls the form's methods directly and sends no key message; true means that a button was
    // found and pressed.
    EXPECT_TRUE(form->PressDefaultButton());
    EXPECT_TRUE(form->PressCancelButton());
    EXPECT_EQ(pressed, "ok cancel ");
}

TEST(Application, TheStandardExceptionReportShowsTheTextAndGoesOn) {
    std::vector<String> shown;
    // Stands in for the dialog, so the test does not wait for a user, and records the text that
    // would be shown.
    Services().MessageBoxAnswer = [&](const String& text, const String&, unsigned) {
        shown.push_back(text);
        return IDOK;
    };
    try {
        throw EOutOfResources("Not enough timers available");
    } catch (...) {
        // Called inside the catch block because the exception is not passed along; the handler can
        // reach it only while it is the current one.
        Application->HandleException(nullptr);
    }
    // The services are shared with other tests, and the function refers to the local list, so it
    // must not outlive this test.
    Services().MessageBoxAnswer = nullptr;
    EXPECT_EQ(shown, (std::vector<String>{"Not enough timers available"}));
}

TEST(Timers, ExpiriesArriveAsTimerMessagesAndARefusalIsReported) {
    int ticks = 0;
    HWND w = AllocateHWnd([&](TMessage& m) {
        if (m.Msg == WM_TIMER && m.WParam == 1) ++ticks;
    });
    ASSERT_TRUE(SetTimer(w, 1, 10));
    // Waits at most 100 times 5 ms, about half a second, for a 10 ms timer, and stops at the first
    // tick. Messages must be processed in the loop, because an expiry reaches the window only as a
    // message.
    for (int i = 0; i < 100 && ticks == 0; ++i) {
        Application->ProcessMessages();
        usleep(5000);
    }
    EXPECT_GT(ticks, 0);
    EXPECT_TRUE(KillTimer(w, 1));
    // The timer is already gone, so a second attempt reports failure.
    EXPECT_FALSE(KillTimer(w, 1));
    Services().RefuseTimers = true;
    EXPECT_FALSE(SetTimer(w, 1, 10));
    // The switch is shared by the whole program; left on, it would refuse timers to later tests.
    Services().RefuseTimers = false;
    DeallocateHWnd(w);
}

} // namespace
