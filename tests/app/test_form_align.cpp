// A client-aligned form fills the desktop's work area when restored; otherwise its position
// decides where its stored size goes.
#include "app/MainForm.h"

#include <gtest/gtest.h>

namespace {

// Shows forms on a simulated desktop and checks the bounds they end up with for different
// alignments, positions and window states. The screen and work area are set in the platform
// services before a form is made, and MakeForm gives each plain form the same stored size, so the
// results differ only by the settings under test.
class FormAlign : public ::testing::Test {
  protected:
    void SetUp() override {
        Services() = TPlatformServices{};
        Services().ScreenSize = TPoint{1280, 800};
        // A panel along the top of the desktop.
        Services().WorkArea = Rect(0, 30, 1280, 800);
        Services().MessageBoxAnswer = [](const String&, const String&, unsigned) { return IDOK; };
    }
    // The services are shared by the whole process, so the made-up desktop must not outlast the
    // test.
    void TearDown() override { Services() = TPlatformServices{}; }

    static TOwned<TForm> MakeForm(TAlign Align, TPosition Position, TWindowState State) {
        TOwned<TForm> f(new TForm(nullptr));
        f->SetBounds(232, 177, 831, 645);
        f->SetPosition(Position);
        f->SetAlign(Align);
        f->SetWindowState(State);
        return f;
    }
};

TEST_F(FormAlign, ClientAlignedFillsTheWorkAreaWhateverItsPosition) {
    for (TPosition pos : {poScreenCenter, poDesigned, poDefault}) {
        SCOPED_TRACE(static_cast<int>(pos));
        TOwned<TForm> f = MakeForm(alClient, pos, wsNormal);
        f->Show();
        EXPECT_EQ(f->BoundsRect(), Rect(0, 30, 1280, 800));
    }
}

TEST_F(FormAlign, MaximisedStaysMaximisedOverTheWorkArea) {
    TOwned<TForm> f = MakeForm(alClient, poScreenCenter, wsMaximized);
    f->Show();
    EXPECT_EQ(f->WindowState(), wsMaximized);
    // Even while maximised, BoundsRect gives the restored bounds.
    EXPECT_EQ(f->BoundsRect(), Rect(0, 30, 1280, 800)) << "the size it restores to";
}

TEST_F(FormAlign, WithoutAlignTheStoredSizeIsCentredOnTheScreen) {
    TOwned<TForm> centred = MakeForm(alNone, poScreenCenter, wsNormal);
    centred->Show();
    // Works out to 224 and 77. Centring uses the full 800 pixels of height; within the work area
    // the top would be 92.
    EXPECT_EQ(centred->BoundsRect(), Bounds((1280 - 831) / 2, (800 - 645) / 2, 831, 645));
    TOwned<TForm> designed = MakeForm(alNone, poDesigned, wsNormal);
    designed->Show();
    EXPECT_EQ(designed->BoundsRect(), Bounds(232, 177, 831, 645));
}

TEST_F(FormAlign, TheProductsMainWindowRestoresToTheWorkArea) {
    TOwned<TMainForm> f(new TMainForm(nullptr));
    Application->SetMainForm(f.get());
    f->Show();
    EXPECT_EQ(f->Align(), alClient);
    EXPECT_EQ(f->WindowState(), wsMaximized);
    EXPECT_EQ(f->BoundsRect(), Rect(0, 30, 1280, 800));
    // Cleared while the form still exists, so that the application keeps nothing that refers to
    // it.
    Application->OnIdle = nullptr;
    Application->SetMainForm(nullptr);
}

} // namespace
