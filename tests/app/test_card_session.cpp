// A card shown from its folder follows the folder: a save in an editor brings the new card with
// the popups that were open, a description with problems leaves the last good card and lists
// them until they are mended, and the designer's own saves are not read again. A new card
// made from a photograph reads without problems and never replaces a description.
#include "tests/support/CardFolderFixture.h"

#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/PopupForm.h"
#include "app/CardSession.h"
#include "app/NewCard.h"
#include "platform/stdctrls/Memo.h"

namespace {

using namespace fixture;

class Session : public CardFolder {
  protected:
    void TearDown() override {
        TMainForm* form = S ? S->Form() : nullptr;
        S.reset();
        if (form) form->Free();
        Application->SetMainForm(nullptr);
        MainForm = nullptr;
        CardFolder::TearDown();
    }
    void Start(TCardSession::TMode Mode) {
        S = std::make_unique<TCardSession>(Dir.string(), Mode);
        S->Start(Read());
        S->Form()->Show();
    }
    // Waits until the card on screen is another one than Old; false if none came.
    bool NewCard(const TMainForm* Old) {
        return PumpUntil([&] { return S->Form() != Old; });
    }
    TBoardHighlight* Circle(const char* Name) const {
        return As<TBoardHighlight>(S->Form()->FindComponent(Name));
    }
    // The panel that lists the problems, if the window has one.
    TMemo* ProblemsView() const {
        for (int i = 0; i < S->Form()->ControlCount(); ++i)
            if (auto* m = As<TMemo>(S->Form()->Controls(i))) return m;
        return nullptr;
    }

    std::unique_ptr<TCardSession> S;
};

TEST_F(Session, AnEditorsSaveBringsTheNewCardWithItsOpenPopup) {
    Start(TCardSession::TMode::Run);
    TMainForm* first = S->Form();
    Circle("CircleA")->Perform(CM_MOUSEENTER, 0, 0);
    Circle("CircleA")->Click();
    ASSERT_TRUE(Circle("CircleA")->Popup()->Visible());

    SaveAsEditor(Description(), Replaced(kCardText, "Caption = 'Setup'", "Caption = 'Setup 2'"));
    ASSERT_TRUE(NewCard(first));
    EXPECT_EQ(S->Form()->Caption(), "Setup 2");
    EXPECT_EQ(Application->MainForm(), S->Form());
    EXPECT_TRUE(S->Form()->Visible());
    // Once the new card has built its windows, its circle's popup opens again, pinned.
    Application->Idle();
    ASSERT_TRUE(Circle("CircleA")->Popup());
    EXPECT_TRUE(Circle("CircleA")->Popup()->Visible());
    EXPECT_TRUE(Circle("CircleA")->Pinned());
    EXPECT_FALSE(S->Form()->SetSup->HelpForm()->Visible());

    // The file is watched anew after a rename: a second save is seen too.
    TMainForm* second = S->Form();
    SaveAsEditor(Description(), Replaced(kCardText, "Caption = 'Setup'", "Caption = 'Setup 3'"));
    ASSERT_TRUE(NewCard(second));
    EXPECT_EQ(S->Form()->Caption(), "Setup 3");
}

TEST_F(Session, ProblemsKeepTheLastGoodCardAndShowUntilMended) {
    Start(TCardSession::TMode::Run);
    TMainForm* good = S->Form();
    // A property misspelt on line 25, written in place (as editors that do not rename do).
    std::ofstream(Description(), std::ios::binary | std::ios::trunc)
        << Replaced(kCardText, "      Width = 50\n", "      Wdth = 50\n");
    ASSERT_TRUE(PumpUntil([&] { return !S->Problems().empty(); }));
    EXPECT_EQ(S->Form(), good);
    EXPECT_NE(S->Problems().find("MainForm.form:25: "), String::npos) << S->Problems();
    ASSERT_TRUE(ProblemsView());
    EXPECT_NE(ProblemsView()->Text().find("MainForm.form:25: "), String::npos);

    // Back to the text on screen: the problems go, the card stays.
    SaveAsEditor(Description(), kCardText);
    ASSERT_TRUE(PumpUntil([&] { return S->Problems().empty(); }));
    EXPECT_EQ(S->Form(), good);
    EXPECT_FALSE(ProblemsView());

    // A picture that cannot be read is a problem too, until it is written whole.
    SaveAsEditor(Dir / "board.jpg", "not a picture");
    ASSERT_TRUE(PumpUntil([&] { return !S->Problems().empty(); }));
    EXPECT_NE(S->Problems().find("board.jpg"), String::npos) << S->Problems();
    SaveAsEditor(Dir / "board.jpg", Photo);
    ASSERT_TRUE(PumpUntil([&] { return S->Problems().empty(); }));
    EXPECT_EQ(S->Form(), good);
}

TEST_F(Session, AReadingWaitsWhileAMessageBoxIsOpen) {
    Start(TCardSession::TMode::Run);
    TMainForm* first = S->Form();
    bool replacedWhileOpen = false;
    // The box's own loop runs while it waits for the answer, as a real one does.
    Services().MessageBoxAnswer = [&](const String&, const String&, unsigned) {
        SaveAsEditor(Description(), Replaced(kCardText, "Caption = 'Setup'", "Caption = 'Later'"));
        PumpUntil([&] { return S->Form() != first; }, 800);
        replacedWhileOpen = S->Form() != first;
        return IDOK;
    };
    Application->MessageBox("A question of the card", "Card", MB_OK);
    EXPECT_FALSE(replacedWhileOpen);
    ASSERT_TRUE(NewCard(first));
    EXPECT_EQ(S->Form()->Caption(), "Later");
}

TEST_F(Session, TheDesignersOwnSaveIsNotReadAgainButAnOutsideEditKeepsUnsavedMoves) {
    Start(TCardSession::TMode::Design);
    TMainForm* first = S->Form();
    TDesignWindow* design = S->Designer();
    ASSERT_TRUE(design);
    TDesignModel& model = design->Model();
    const int a = model.IndexOf("CircleA");
    model.SetBounds(a, Bounds(140, 100, 50, 50));
    model.Commit(a, Bounds(100, 100, 50, 50));
    ASSERT_TRUE(design->Save());
    // Longer than the watcher waits for a burst to settle.
    PumpUntil([] { return false; }, 600);
    EXPECT_EQ(S->Form(), first);

    const int b = model.IndexOf("CircleB");
    model.SetBounds(b, Bounds(300, 250, 40, 40));
    model.Commit(b, Bounds(300, 200, 40, 40));
    SaveAsEditor(Description(),
                 Replaced(ReadFile(Description()), "Caption = 'Setup'", "Caption = 'Designed'"));
    ASSERT_TRUE(NewCard(first));
    EXPECT_EQ(S->Form()->Caption(), "Designed");
    TDesignModel& now = S->Designer()->Model();
    EXPECT_EQ(now.Items()[now.IndexOf("CircleA")].Bounds, Bounds(140, 100, 50, 50));
    EXPECT_EQ(now.Items()[now.IndexOf("CircleB")].Bounds, Bounds(300, 250, 40, 40));
    EXPECT_TRUE(now.Modified());
    EXPECT_EQ(Circle("CircleB")->BoundsRect(), Bounds(300, 250, 40, 40));
    // The steps to undo came along.
    S->Designer()->UndoStep();
    EXPECT_EQ(now.Items()[now.IndexOf("CircleB")].Bounds, Bounds(300, 200, 40, 40));
    // The designer opens no help window.
    Application->Idle();
    EXPECT_FALSE(S->Form()->SetSup->HelpPending());
    EXPECT_FALSE(S->Form()->SetSup->HelpForm()->Visible());
}

// ---------------------------------------------------------------------------------------------
class NewCardFolder : public CardFolder {
  protected:
    void SetUp() override {
        CardFolder::SetUp();
        Target = Dir / "new";
    }
    bool Make(const String& Photo, String& Error) {
        String report;
        return MakeNewCard(Target.string(), Photo, "Tarn 'Pro' #1", report, Error);
    }
    std::filesystem::path Target;
};

TEST_F(NewCardFolder, ReadsWithoutProblemsAroundItsPhotograph) {
    String error;
    ASSERT_TRUE(Make((Dir / "board.jpg").string(), error)) << error;
    EXPECT_EQ(ReadFile(Target / "board.jpg"), Photo);
    TCardDescription card;
    ASSERT_TRUE(ReadCardFolder(Target.string(), card, error)) << error;
    TOwned<TMainForm> form(new TMainForm(nullptr, card));

    EXPECT_EQ(form->SetSup->CardName(), "Tarn 'Pro' #1");
    EXPECT_EQ(form->BoardImage1->Width(), 600);
    EXPECT_EQ(form->BoardImage1->Height(), 420);
    auto* circle = As<TBoardHighlight>(form->FindComponent("Highlight1"));
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->Left() + circle->Width() / 2, 300);
    EXPECT_EQ(circle->Top() + circle->Height() / 2, 210);
    EXPECT_EQ(form->BoardImage1->First(), circle);
    // Its popup opens beside the board, not over it.
    ASSERT_TRUE(circle->RadioPanel());
    form->Show();
    ASSERT_TRUE(PumpUntil([&] { return form->BoardImage1->SavedLeft() != 0; }));
    circle->Perform(CM_MOUSEENTER, 0, 0);
    ASSERT_TRUE(circle->Popup());
    const TPoint board = form->BoardImage1->ClientToScreen({0, 0});
    EXPECT_GE(circle->Popup()->Left(), board.X + 600);
    EXPECT_EQ(circle->Popup()->Top(), board.Y);
    Application->OnIdle = nullptr;
}

TEST_F(NewCardFolder, NeverReplacesADescriptionOrAnotherPhotograph) {
    String error;
    std::filesystem::create_directories(Target);
    std::ofstream(Target / "MainForm.form") << "mine";
    EXPECT_FALSE(Make((Dir / "board.jpg").string(), error));
    EXPECT_NE(error.find("already exists"), String::npos) << error;
    EXPECT_EQ(ReadFile(Target / "MainForm.form"), "mine");

    std::filesystem::remove(Target / "MainForm.form");
    std::ofstream(Target / "board.jpg") << "another photograph";
    EXPECT_FALSE(Make((Dir / "board.jpg").string(), error));
    EXPECT_EQ(ReadFile(Target / "board.jpg"), "another photograph");
    EXPECT_FALSE(std::filesystem::exists(Target / "MainForm.form"));

    // The folder's own photograph, named as the photo, is used where it lies.
    SaveAsEditor(Target / "board.jpg", Photo);
    EXPECT_TRUE(Make((Target / "board.jpg").string(), error)) << error;
}

TEST_F(NewCardFolder, RefusesWhatIsNotASoundPhotograph) {
    String error;
    std::ofstream(Dir / "half.jpg", std::ios::binary) << Photo.substr(0, Photo.size() / 2);
    std::ofstream(Dir / "notes.jpg") << "notes";
    for (const char* name : {"half.jpg", "notes.jpg", "missing.jpg"}) {
        EXPECT_FALSE(Make((Dir / name).string(), error)) << name;
        EXPECT_NE(error.find(name), String::npos) << error;
        EXPECT_FALSE(std::filesystem::exists(Target / "MainForm.form")) << name;
    }
}

} // namespace
