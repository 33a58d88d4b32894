// What a screen reader finds in the program's windows through Qt's accessibility interface:
// every window with its role, menus and message boxes, the tree in reading order, check boxes
// labelled by their heading and kept in step with their jumpers however they change, a popup
// that opens on its first control and whose Previous and Next keep the focus, circles in the
// Tab order, a focus ring that stands out, and a memo that changes only the lines that changed.
#include "SetupCtrls/SetupSupporter.h"
#include "SetupCtrls/ThreeJumper.h"
#include "app/AboutForm.h"
#include "app/MainForm.h"
#include "platform/qt/Peers.h"
#include "platform/qt/QtSupport.h"
#include "tests/support/BoardHighlightInside.h"
#include "tests/support/PopupFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

namespace {

void Settle() {
    for (int i = 0; i < 3; ++i)
        Application->ProcessMessages();
}

QWidget* WidgetOf(const TWinControl* C) {
    if (const auto* f = As<TForm>(C)) return WindowOfForm(f);
    return WidgetOfControl(C);
}

QAccessibleInterface* Interface(const TWinControl* C) {
    return QAccessible::queryAccessibleInterface(WidgetOf(C));
}

QString NameOf(QAccessibleInterface* I) {
    return I ? I->text(QAccessible::Name) : QString("(none)");
}

// The names of an interface's children, in the tree's order.
QStringList ChildNames(QAccessibleInterface* I) {
    QStringList names;
    for (int i = 0; I && i < I->childCount(); ++i)
        names << NameOf(I->child(i));
    return names;
}

// The first interface below I (depth first) with this role and name.
QAccessibleInterface* Find(QAccessibleInterface* I, QAccessible::Role Role, const QString& Name) {
    for (int i = 0; I && i < I->childCount(); ++i) {
        QAccessibleInterface* c = I->child(i);
        if (!c) continue;
        if (c->role() == Role && c->text(QAccessible::Name) == Name) return c;
        if (QAccessibleInterface* inner = Find(c, Role, Name)) return inner;
    }
    return nullptr;
}

QAccessibleInterface* Focused() {
    return QAccessible::queryAccessibleInterface(QApplication::focusWidget());
}

void PressKey(Qt::Key Key) {
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    const QString text = Key == Qt::Key_Space ? " " : QString();
    QKeyEvent press(QEvent::KeyPress, Key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, Key, Qt::NoModifier, text);
    if (QApplication::focusWidget() == w) QApplication::sendEvent(w, &release);
    Settle();
}

// ---------------------------------------------------------------------------------------------
// The product's main window with its support windows built, as after the first idle moment.
struct ProductWindows : ::testing::Test {
    TOwned<TMainForm> Form{new TMainForm(nullptr)};
    void SetUp() override {
        Services() = TPlatformServices{};
        Services().ScreenSize = TPoint{1280, 1024};
        Application->SetMainForm(Form.get());
        Form->Show();
        Application->Idle();
        Settle();
    }
    void TearDown() override {
        Application->OnIdle = nullptr;
        Application->SetMainForm(nullptr);
        Form.reset();
        Services() = TPlatformServices{};
    }
    void OpenPopup() {
        Form->IENHighlight->MenuEntryClick(Form->IENHighlight);
        Settle();
    }
    TPopupForm* Popup() const { return Form->IENHighlight->Popup(); }
    QAccessibleInterface* Panel() const { return Interface(Form->IENPanel); }
};

TEST_F(ProductWindows, TheMainWindowIsAWindowAndEveryOtherOneADialog) {
    OpenPopup();
    TAboutForm about(Form.get(), Form->SetSup);
    struct Case {
        const TForm* Window;
        QAccessible::Role Role;
        const char* Name;
    };
    for (const Case& c :
         {Case{Form.get(), QAccessible::Window, "Setup"},
          Case{Popup(), QAccessible::Dialog, "Interrupt Enable"},
          Case{Form->SetSup->HelpForm(), QAccessible::Dialog, "Instructions for Settings utility"},
          Case{Form->SetSup->TechForm(), QAccessible::Dialog, "Technical Support"},
          Case{&about, QAccessible::Dialog, "About Settings"}}) {
        QAccessibleInterface* w = Interface(c.Window);
        ASSERT_NE(w, nullptr) << c.Name;
        EXPECT_EQ(w->role(), c.Role) << c.Name;
        EXPECT_EQ(NameOf(w), c.Name);
    }
}

TEST_F(ProductWindows, MenusAreReadWithTheirEntriesCheckMarksAndKeys) {
    OpenPopup();
    QAccessibleInterface* bar = Interface(Form.get())->child(0);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->role(), QAccessible::MenuBar) << "the menu bar reads first, above the rest";
    EXPECT_EQ(ChildNames(bar), QStringList({"File", "Settings", "Help"}));
    // Each top-level item holds its menu, and the menu its entries.
    auto entries = [&](int Index) {
        QAccessibleInterface* item = bar->child(Index);
        QAccessibleInterface* menu = item && item->childCount() ? item->child(0) : nullptr;
        EXPECT_NE(menu, nullptr) << NameOf(item).toStdString();
        EXPECT_EQ(menu ? menu->role() : QAccessible::NoRole, QAccessible::PopupMenu);
        return menu;
    };
    QAccessibleInterface* settings = entries(1);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(ChildNames(settings), QStringList({"Interrupt Enable"}));
    EXPECT_TRUE(settings->child(0)->state().checked) << "the pinned popup's entry is ticked";
    QAccessibleInterface* file = entries(0);
    ASSERT_NE(file, nullptr);
    QAccessibleInterface* exit = file->child(0);
    ASSERT_EQ(NameOf(exit), "Exit");
    EXPECT_FALSE(exit->state().checked);
    EXPECT_EQ(exit->text(QAccessible::Accelerator), QKeySequence(Qt::CTRL | Qt::Key_Q).toString());
    Form->IENHighlight->DoneClick(nullptr);
    Settle();
    EXPECT_FALSE(settings->child(0)->state().checked) << "closing the popup clears the tick";
}

TEST_F(ProductWindows, AMessageBoxIsReadWithItsTitleTextAndButtons) {
    QString name, text;
    QAccessible::Role role = QAccessible::NoRole;
    QStringList buttons;
    QTimer::singleShot(50, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(box);
        role = i->role();
        name = NameOf(i);
        std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* n) {
            for (int k = 0; k < n->childCount(); ++k) {
                QAccessibleInterface* c = n->child(k);
                if (!c) continue;
                if (c->role() == QAccessible::PushButton) buttons << NameOf(c);
                if (NameOf(c).contains("calibration")) text = NameOf(c);
                walk(c);
            }
        };
        walk(i);
        box->reject();
    });
    Application->MessageBox("Error: calibration begun, but OnGetCalibString isn't assigned.",
                            "OnGetCalibString Not Assigned", MB_OK | MB_ICONWARNING);
    EXPECT_TRUE(role == QAccessible::Dialog || role == QAccessible::AlertMessage) << role;
    EXPECT_EQ(name, "OnGetCalibString Not Assigned");
    EXPECT_EQ(text, "Error: calibration begun, but OnGetCalibString isn't assigned.");
    EXPECT_EQ(buttons, QStringList({"OK"}));
}

TEST_F(ProductWindows, EveryWindowReadsInReadingOrder) {
    OpenPopup();
    // The heading across the top comes before the card below it, the menu bar before both.
    QAccessibleInterface* client = Interface(Form.get())->child(1);
    ASSERT_NE(client, nullptr);
    const QStringList top = ChildNames(client);
    ASSERT_GE(top.size(), 2);
    EXPECT_EQ(top[0], "Tarn-8812 Settings Program");
    // The panel: its top row of words, the heading with the upper jumper beside it, the boxes
    // with the lower jumper, and the bottom row of words.
    EXPECT_EQ(ChildNames(Panel()),
              QStringList({"EN", "DIS", "Enable C3 IRQ on", "IEN1", "IEN1", "Group 0", "Group 1",
                           "IEN0", "IEN0", "EN", "DIS"}));
    // About: its lines of text, then its Close button.
    TAboutForm about(Form.get(), Form->SetSup);
    about.Show();
    Settle();
    QAccessibleInterface* aboutClient = Interface(&about)->child(0);
    const QStringList lines = ChildNames(aboutClient);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), "Settings");
    EXPECT_EQ(lines.last(), "Close");
}

TEST_F(ProductWindows, ThePopupOpensOnItsFirstControlAndSaysWhatItIsAbout) {
    OpenPopup();
    QAccessibleInterface* popup = Interface(Popup());
    EXPECT_EQ(popup->text(QAccessible::Description),
              "To enable user interrupts on port C, install this jumper.");
    EXPECT_EQ(NameOf(Focused()), "Group 0");
    // Tab walks the panel, then the explanation, then the buttons.
    QStringList trail;
    for (int i = 0; i < 7; ++i) {
        PressKey(Qt::Key_Tab);
        QAccessibleInterface* f = Focused();
        trail << (f && f->role() == QAccessible::EditableText ? QString("(text)") : NameOf(f));
    }
    EXPECT_EQ(trail,
              QStringList({"Group 1", "IEN1", "IEN0", "(text)", "Previous", "Next", "Done"}));
}

TEST_F(ProductWindows, TheSupportWindowsOpenOnTheirFirstControlInTheTabOrder) {
    for (TForm* w : {static_cast<TForm*>(Form->SetSup->HelpForm()),
                     static_cast<TForm*>(Form->SetSup->TechForm())}) {
        w->Show();
        w->SetFocus();
        Settle();
        EXPECT_EQ(NameOf(Focused()), w == Form->SetSup->HelpForm() ? "Start" : "Close")
            << NameOf(Interface(w)).toStdString();
        w->Hide();
    }
}

TEST_F(ProductWindows, CheckBoxesAreLabelledByTheCaptionThatHeadsThem) {
    OpenPopup();
    QAccessibleInterface* heading = Find(Panel(), QAccessible::StaticText, "Enable C3 IRQ on");
    ASSERT_NE(heading, nullptr);
    for (const char* box : {"Group 0", "Group 1"}) {
        QAccessibleInterface* b = Find(Panel(), QAccessible::CheckBox, box);
        ASSERT_NE(b, nullptr) << box;
        const auto labels = b->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1) << box;
        EXPECT_EQ(NameOf(labels[0].first), "Enable C3 IRQ on");
    }
    QStringList labelled;
    for (const auto& r : heading->relations(QAccessible::Labelled))
        labelled << NameOf(r.first);
    EXPECT_EQ(labelled, QStringList({"Group 0", "Group 1"}));
    EXPECT_TRUE(
        Find(Panel(), QAccessible::StaticText, "EN")->relations(QAccessible::Labelled).isEmpty())
        << "a word over the jumpers heads no box";
}

// Every way of changing a check box reaches the layer's click path once: the jumper follows and
// the box's click event fires once. (What the desktop hears is checked on the real bus.)
struct ToggleWay {
    const char* Name;
    std::function<void(QCheckBox*, QAccessibleInterface*)> Do;
};

class CheckBoxWays : public ProductWindows, public ::testing::WithParamInterface<ToggleWay> {};

TEST_P(CheckBoxWays, KeepTheJumperInStepWithOneEventEach) {
    OpenPopup();
    auto* box = static_cast<QCheckBox*>(WidgetOf(Form->IENCheck0));
    QAccessibleInterface* boxI = QAccessible::queryAccessibleInterface(box);
    int clicks = 0;
    const TNotifyEvent coupling = Form->IENCheck0->OnClick;
    Form->IENCheck0->OnClick = [&](TObject* Sender) {
        ++clicks;
        coupling(Sender);
    };
    GetParam().Do(box, boxI);
    Settle();
    EXPECT_TRUE(Form->IENCheck0->Checked());
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(Form->IENJumper0->JumperState(), jsLeft);
    EXPECT_EQ(clicks, 1);
    // The next change by the same way takes it back: nothing was left behind.
    GetParam().Do(box, boxI);
    Settle();
    EXPECT_FALSE(Form->IENCheck0->Checked());
    EXPECT_EQ(Form->IENJumper0->JumperState(), jsRight);
    EXPECT_EQ(clicks, 2);
    // And the other way round: the jumper's own action ticks the box.
    QAccessibleInterface* ien0 = Find(Panel(), QAccessible::Button, "IEN0");
    ASSERT_NE(ien0, nullptr);
    ien0->actionInterface()->doAction("Move cap");
    Settle();
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(boxI->state().checked);
    EXPECT_EQ(clicks, 3);
    Form->IENCheck0->OnClick = coupling;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CheckBoxWays,
    ::testing::Values(ToggleWay{"ToggleAction",
                                [](QCheckBox*, QAccessibleInterface* I) {
                                    I->actionInterface()->doAction(
                                        QAccessibleActionInterface::toggleAction());
                                }},
                      // What Qt's own interface for a check box runs for its Toggle action.
                      ToggleWay{"WidgetToggle",
                                [](QCheckBox* B, QAccessibleInterface*) { B->toggle(); }},
                      ToggleWay{"Click", [](QCheckBox* B, QAccessibleInterface*) { B->click(); }},
                      ToggleWay{"SpaceKey",
                                [](QCheckBox* B, QAccessibleInterface*) {
                                    B->setFocus();
                                    PressKey(Qt::Key_Space);
                                }}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(ProductWindows, TheFocusRingStandsOutFromThePanel) {
    OpenPopup();
    QWidget* window = WidgetOf(Popup());
    QWidget* panel = WidgetOf(Form->IENPanel);
    StandInOf(Form->IENJumper1)->setFocus(Qt::TabFocusReason);
    Settle();
    ASSERT_EQ(NameOf(Focused()), "IEN1");
    const QImage shot = window->grab().toImage();
    const QPoint jumper =
        panel->mapTo(window, QPoint(Form->IENJumper1->Left(), Form->IENJumper1->Top()));
    // The ring lies in the two pixels around the picture; the panel shows beyond it.
    const QColor ring = shot.pixelColor(jumper + QPoint(20, -1));
    const QColor panelColour = shot.pixelColor(jumper + QPoint(20, -4));
    EXPECT_GE(ContrastRatio(ring, panelColour), 3.0)
        << ring.name().toStdString() << " on " << panelColour.name().toStdString();
    // The explanation's text area shows the same ring when it has the focus.
    QWidget* memo = WidgetOf(As<TWinControl>(Popup()->FindComponent("StatusMemo")));
    memo->setFocus(Qt::TabFocusReason);
    Settle();
    const QImage memoShot = window->grab().toImage();
    const QPoint corner = memo->mapTo(window, QPoint(0, 0));
    EXPECT_EQ(memoShot.pixelColor(corner + QPoint(memo->width() / 2, 0)), ring);
    EXPECT_GE(ContrastRatio(memoShot.pixelColor(corner + QPoint(memo->width() / 2, 0)),
                            memoShot.pixelColor(corner + QPoint(memo->width() / 2, -3))),
              3.0);
}

TEST(FocusRing, StandsOutOnLightDarkAndOddPalettes) {
    struct Case {
        const char* Name;
        QColor Window, Highlight;
    };
    for (const Case& c : {Case{"light", QColor("#efefef"), QColor("#308cc6")},
                          Case{"dark", QColor("#2a2a2a"), QColor("#2a82da")},
                          Case{"pale highlight", QColor("#ffffff"), QColor("#ffff80")},
                          Case{"grey on grey", QColor("#808080"), QColor("#7f7f7f")}}) {
        QPalette p;
        p.setColor(QPalette::Window, c.Window);
        p.setColor(QPalette::Highlight, c.Highlight);
        EXPECT_GE(ContrastRatio(FocusRingColor(p), c.Window), 4.5) << c.Name;
    }
}

// ---------------------------------------------------------------------------------------------
class WalkAndTab : public PopupScene {};

TEST_F(WalkAndTab, NextAndPreviousKeepTheFocusOnThemselves) {
    TBoardHighlight* a = AddHighlight("A", "&Port A", htSettings, 50, 50);
    TBoardHighlight* b = AddHighlight("B", "&Port B", htSettings, 300, 50);
    PaintBoard();
    a->MenuEntryClick(a);
    Settle();
    ASSERT_NE(a->Popup(), nullptr);
    EXPECT_EQ(NameOf(Focused()), "Done") << "a popup without a panel opens on Done";
    Child<TButton>(a->Popup(), "NextButton")->Click();
    Settle();
    ASSERT_NE(b->Popup(), nullptr);
    EXPECT_TRUE(b->Popup()->Visible());
    EXPECT_EQ(Focused(), Interface(Child<TButton>(b->Popup(), "NextButton")));
    Child<TButton>(b->Popup(), "PreviousButton")->Click();
    Settle();
    EXPECT_TRUE(a->Popup()->Visible());
    EXPECT_EQ(Focused(), Interface(Child<TButton>(a->Popup(), "PreviousButton")));
}

TEST_F(WalkAndTab, CirclesAreInTheTabOrderAndSpacePinsTheFocusedOne) {
    AddHighlight("Low", "&Calibrate", htCalibration, 300, 250);
    TBoardHighlight* right = AddHighlight("TopRight", "&Port B", htOptions, 400, 20);
    TBoardHighlight* left = AddHighlight("TopLeft", "&Interrupt Enable", htSettings, 50, 20);
    PaintBoard();
    Settle();
    QWidget* window = WidgetOf(Main.get());
    window->activateWindow();
    StandInOf(left)->setFocus(Qt::TabFocusReason);
    Settle();
    QStringList trail{NameOf(Focused())};
    for (int i = 0; i < 3; ++i) {
        PressKey(Qt::Key_Tab);
        trail << NameOf(Focused());
    }
    EXPECT_EQ(trail, QStringList({"Interrupt Enable", "Port B", "Calibrate", "Interrupt Enable"}));
    // The focused circle shows its focus glyph; the one left behind no longer does.
    EXPECT_EQ(InsideOf(left).CurrentGlyph(), InsideOf(left).FocusGlyph());
    EXPECT_EQ(InsideOf(right).CurrentGlyph(), InsideOf(right).IdleGlyph());
    PressKey(Qt::Key_Space);
    ASSERT_NE(left->Popup(), nullptr);
    EXPECT_TRUE(left->Popup()->Visible());
    EXPECT_TRUE(left->Pinned());
    EXPECT_TRUE(Entry("&Settings", "&Interrupt Enable")->Checked());
}

// ---------------------------------------------------------------------------------------------
TEST(MemoLines, OnlyTheLinesWhoseTextChangedChange) {
    TOwned<TForm> form(new TForm(nullptr));
    auto* memo = new TMemo(form.get());
    memo->SetParent(form.get());
    memo->SetReadOnly(true);
    const std::vector<String> lines{"Channel 0\tsettling", "Channel 1\tsettling",
                                    "Channel 2\tsettling", "Channel 3\tsettling"};
    for (const String& l : lines)
        memo->Lines()->Add(l);
    form->Show();
    Settle();
    // What the document reports is what assistive technology hears as text changes.
    auto* edit = qobject_cast<QTextEdit*>(WidgetOf(memo));
    ASSERT_NE(edit, nullptr);
    struct Change {
        int Position, Removed, Added;
    };
    std::vector<Change> changes;
    QObject::connect(edit->document(), &QTextDocument::contentsChange, [&](int P, int R, int A) {
        changes.push_back({P, R, A});
    });
    // The same text again, line by line, as a calibration step writes it: nothing changes.
    for (int i = 0; i < 4; ++i)
        memo->Lines()->SetStrings(i, lines[static_cast<std::size_t>(i)]);
    EXPECT_TRUE(changes.empty());
    // One line changes: only its own text is replaced.
    memo->Lines()->SetStrings(2, "Channel 2\treads 3.750 V");
    ASSERT_FALSE(changes.empty());
    const int lineStart = 2 * static_cast<int>(String("Channel 0\tsettling\n").size());
    for (const Change& c : changes) {
        EXPECT_GE(c.Position, lineStart);
        EXPECT_LE(c.Position + c.Removed, lineStart + int(String("Channel 2\tsettling").size()));
        EXPECT_LE(c.Position + c.Added, lineStart + int(String("Channel 2\treads 3.750 V").size()));
    }
    EXPECT_EQ(edit->toPlainText(), "Channel 0\tsettling\nChannel 1\tsettling\n"
                                   "Channel 2\treads 3.750 V\nChannel 3\tsettling");
    // A different number of lines is written anew.
    memo->Lines()->Add("Channel 4\tsettling");
    EXPECT_TRUE(edit->toPlainText().endsWith("\nChannel 4\tsettling"));
}

} // namespace
