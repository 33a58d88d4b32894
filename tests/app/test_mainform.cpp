// The product's main window: its form data, the circle over the jumper block, the panel's
// coupling of check boxes and jumper pictures, and its menu after the first paint.
#include "app/MainForm.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// Each test gets a form of its own, built from its form data without being shown; PaintBoard then
// plays the part of the first paint for the tests that need it. The two share one global: creating
// the form sets Application->OnIdle. TearDown clears it while Form still exists, because
// googletest runs TearDown before it destroys the fixture's members, so no idle handler can
// outlive the form it came from.
struct MainFormTest : ::testing::Test {
    TOwned<TMainForm> Form{new TMainForm(nullptr)};
    void TearDown() override { Application->OnIdle = nullptr; }

    // Paints the board and its circle onto an offscreen surface, as the first paint does.
    std::unique_ptr<TBitmap> PaintBoard() {
        // The surface has the board's own size, so a position on the board is the same position in
        // the bitmap and the pixel tests need no offset.
        auto surface = std::make_unique<TBitmap>();
        surface->SetSize(Form->BoardImage1->Width(), Form->BoardImage1->Height());
        // The order matters: the board's photograph goes down first and the circle is painted over
        // it. The other way round, the photograph would cover the circle.
        Form->BoardImage1->PaintWindow(*surface->Canvas());
        Form->BoardImage1->PaintWindowlessChildren(*surface->Canvas());
        return surface;
    }
};

TEST_F(MainFormTest, FormDataBuildsTheWindowAsDesigned) {
    EXPECT_EQ(Form->Caption(), "Setup");
    EXPECT_EQ(Form->Color(), clWhite);
    EXPECT_EQ(Form->WindowState(), wsMaximized);
    EXPECT_EQ(Form->Menu(), Form->MainMenu1);
    EXPECT_EQ(Form->Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(Form->Font()->Height(), -11);
    ASSERT_NE(Form->BoardImage1, nullptr);
    EXPECT_EQ(Form->BoardImage1->Picture()->Width(), 600);
    EXPECT_EQ(Form->BoardImage1->Picture()->Height(), 420);
    EXPECT_EQ(Form->BoardImage1->First(), Form->IENHighlight);
    EXPECT_EQ(Form->IENHighlight->Parent(), Form->BoardImage1);
    // Left, top, width and height: the circle spans x 533 to 578 and y 63 to 103, inside the 600
    // by 420 picture. The pixel test below repeats these numbers, so change them together.
    EXPECT_EQ(Form->IENHighlight->BoundsRect(), Bounds(533, 63, 46, 41));
    EXPECT_EQ(Form->IENHighlight->RadioPanel(), Form->IENPanel);
    EXPECT_EQ(Form->IENHighlight->HighlightType(), htSettings);
    EXPECT_EQ(Form->IENHighlight->PopupCaption(), "Interrupt Enable");
    EXPECT_FALSE(Form->IENPanel->Visible());
    // Text() closes each line with CR LF, the last one too, so a panel with a single line still
    // ends in a line break.
    EXPECT_EQ(Form->IENPanel->Lines()->Text(),
              "To enable user interrupts on port C, install this jumper.\r\n");
    EXPECT_EQ(Form->IENPanel->ControlCount(), 11);
    EXPECT_EQ(Form->IENJumper0->JumperState(), jsRight);
    EXPECT_FALSE(Form->IENJumper0->AllowOpen());
    EXPECT_FALSE(Form->IENCheck0->Checked());
    EXPECT_EQ(Form->IENCheck1->Caption(), "Group 1");
    EXPECT_EQ(Form->SetSup->CardName(), "Tarn-8812");
    EXPECT_FALSE(Form->SetSup->bSeries);
    EXPECT_FALSE(Form->SetSup->OnGetCardString) << "this product builds no card list";
    EXPECT_TRUE(Application->OnIdle) << "FormCreate hands the first idle moment to SetSup";
    // Two entries, File and Help, because nothing has painted yet; the first paint inserts a
    // third. Painting in this test would make the count fail.
    EXPECT_EQ(Form->MainMenu1->Items()->Count(), 2);
    EXPECT_EQ(Form->Exit2->Parent(), Form->File1);
    EXPECT_EQ(Form->TechnicalSupport1->Caption(), "&Technical Support");
}

// The window icon falls back to this picture where the icon theme lacks the program's icon.
TEST(EmbeddedResources, HoldTheWindowIconAsAPicture) {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    ASSERT_TRUE(FindResourceData("tarn8812-settings.png", data, size));
    // The comparison below reads eight bytes, so a shorter resource must stop the test here.
    ASSERT_GT(size, 8u);
    // These eight bytes are the signature that opens every PNG file. The hex escape \x89 ends at
    // the P, which is no hexadecimal digit.
    EXPECT_EQ(std::memcmp(data, "\x89PNG\r\n\x1a\n", 8), 0);
}

TEST_F(MainFormTest, TheCircleIsThePhotographShadedBeneathIt) {
    auto surface = PaintBoard();
    // What the circle must show: the photograph under its rectangle, shaded as the idle glyph.
    TJPEGImage photo;
    // The expected pixels are built from the resource itself, not from the form, so an error in
    // the form's own drawing cannot slip into both sides of the comparison.
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    ASSERT_TRUE(FindResourceData("board.jpg", data, size));
    photo.LoadFromBytes(data, size);
    TBitmap expected;
    expected.SetSize(46, 41);
    // Cuts the circle's rectangle out of the photograph row by row, at four bytes a pixel: row 0
    // comes from photograph row 63, starting at byte 533 * 4 = 2132, and is 46 * 4 = 184 bytes
    // long.
    for (int y = 0; y < 41; ++y)
        std::memcpy(expected.ScanLine(y), photo.Bitmap().ScanLine(63 + y) + 533 * 4, 46 * 4);
    // 45 and 40 are one less than the cut-out's width and height.
    ShadeGlow(expected, 45, 40, 0.5f, clYellow, false);
    int differing = 0, shaded = 0;
    for (int y = 0; y < 41; ++y)
        for (int x = 0; x < 46; ++x) {
            // The surface and the photograph are addressed in board coordinates, the cut-out in
            // its own: its last pixel (45, 40) matches column 578 of row 103.
            const std::uint8_t* got = surface->ScanLine(63 + y) + (533 + x) * 4;
            const std::uint8_t* want = expected.ScanLine(y) + x * 4;
            const std::uint8_t* raw = photo.Bitmap().ScanLine(63 + y) + (533 + x) * 4;
            // Compares three of the pixel's four bytes; the fourth has no say in the result.
            if (std::memcmp(got, want, 3) != 0) ++differing;
            if (std::memcmp(got, raw, 3) != 0) ++shaded;
        }
    EXPECT_EQ(differing, 0);
    // More than 943 of the 1886 pixels must differ from the bare photograph. Without this, a
    // shading that changed nothing on either side would still pass the check above.
    EXPECT_GT(shaded, 46 * 41 / 2) << "most of the rectangle glows";
    // Outside the circle the photograph is untouched.
    EXPECT_EQ(std::memcmp(surface->ScanLine(10) + 10 * 4, photo.Bitmap().ScanLine(10) + 10 * 4, 3),
              0);
}

TEST_F(MainFormTest, TheFirstPaintAddsTheSettingsMenuBeforeHelp) {
    // Called for its effect on the menu; the returned picture is dropped at once.
    PaintBoard();
    TMenuItem* bar = Form->MainMenu1->Items();
    // Stops the test before the indexing below if the entry was not added. The insertion moves
    // Help1 from index 1 to index 2.
    ASSERT_EQ(bar->Count(), 3);
    EXPECT_EQ(bar->Items(0), Form->File1);
    EXPECT_EQ(bar->Items(1)->Caption(), "&Settings");
    EXPECT_EQ(bar->Items(1)->Name(), "Settings1");
    ASSERT_EQ(bar->Items(1)->Count(), 1);
    EXPECT_EQ(bar->Items(1)->Items(0)->Caption(), "&Interrupt Enable");
    EXPECT_EQ(bar->Items(1)->Items(0)->Name(), "InterruptEnable1");
    EXPECT_EQ(bar->Items(2), Form->Help1);
    EXPECT_EQ(Form->FindComponent("DisplayPCI"), nullptr);
}

TEST_F(MainFormTest, ClickingAJumperTicksItsBoxAndNeverOpensIt) {
    TThreeJumper* j0 = Form->IENJumper0;
    // The jumper starts at jsRight with its box clear. As it may not open, a click swaps jsRight
    // and jsLeft, and jsLeft is the position that goes with a ticked box.
    j0->Click();
    EXPECT_EQ(j0->JumperState(), jsLeft);
    EXPECT_TRUE(Form->IENCheck0->Checked());
    EXPECT_FALSE(Form->IENCheck1->Checked());
    EXPECT_EQ(Form->IENJumper1->JumperState(), jsRight);
    j0->Click();
    EXPECT_EQ(j0->JumperState(), jsRight);
    EXPECT_FALSE(Form->IENCheck0->Checked());
    // Five clicks in a row cover several full rounds, so an open position that turned up later in
    // the cycle would be caught too.
    for (int i = 0; i < 5; ++i) {
        Form->IENJumper1->Click();
        EXPECT_NE(Form->IENJumper1->JumperState(), jsOpen);
        EXPECT_EQ(Form->IENCheck1->Checked(), Form->IENJumper1->JumperState() == jsLeft);
    }
}

TEST_F(MainFormTest, TickingABoxMovesItsJumperAndRewritesTheOtherPair) {
    Form->IENCheck1->SetChecked(true);
    EXPECT_EQ(Form->IENJumper1->JumperState(), jsLeft);
    EXPECT_EQ(Form->IENJumper0->JumperState(), jsRight);
    Form->IENCheck0->SetChecked(true);
    EXPECT_EQ(Form->IENJumper0->JumperState(), jsLeft);
    // Both jumpers are at jsLeft by now. Clearing one box must send its own jumper back and leave
    // the other where its box says, which a handler that reset both would fail.
    Form->IENCheck1->SetChecked(false);
    EXPECT_EQ(Form->IENJumper1->JumperState(), jsRight);
    EXPECT_EQ(Form->IENJumper0->JumperState(), jsLeft);
}

TEST_F(MainFormTest, HelpEndsWithALineAndAboutAndTheKeysSitBesideTheirEntries) {
    ASSERT_EQ(Form->Help1->Count(), 4);
    EXPECT_EQ(Form->Help1->Items(0), Form->Howtousethisprogram1);
    EXPECT_EQ(Form->Help1->Items(1), Form->TechnicalSupport1);
    EXPECT_EQ(Form->Help1->Items(2), Form->N1);
    EXPECT_TRUE(Form->N1->IsLine());
    EXPECT_EQ(Form->Help1->Items(3), Form->About1);
    EXPECT_EQ(Form->About1->Caption(), "&About");
    EXPECT_EQ(Form->Howtousethisprogram1->ShortCut(), VK_F1);
    // A shortcut is a key code combined with modifier flags, here Ctrl and Q.
    EXPECT_EQ(Form->Exit2->ShortCut(), scCtrl | 'Q');
    // The mnemonics stay as they were.
    EXPECT_EQ(Form->Howtousethisprogram1->Caption(), "H&ow to use this program");
    EXPECT_EQ(Form->Exit2->Caption(), "&Exit");
}

TEST_F(MainFormTest, AboutNamesTheProgramItsVersionTheCardItsMakerAndTheLicence) {
    Form->About1->Click();
    TAboutForm* about = Form->AboutForm;
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->Visible());
    EXPECT_EQ(about->Caption(), "About Settings");
    // The form owns the window and frees it, so the test must not delete it.
    EXPECT_EQ(about->Owner(), Form.get());
    EXPECT_EQ(about->ProgramLabel->Caption(), "Settings");
    EXPECT_EQ(about->VersionLabel->Caption(), String("Version ") + SETTINGS_VERSION);
    EXPECT_EQ(about->CardLabel->Caption(), "For the Tarn-8812 card made by Ombrix.");
    EXPECT_EQ(about->DescriptionLabel->Caption(),
              "Helps you set the option jumpers of your Tarn-8812.");
    EXPECT_NE(about->LicenceLabel->Caption().find("MIT"), String::npos);
    // Every line fits the window.
    for (TLabel* l : {about->ProgramLabel, about->VersionLabel, about->CardLabel,
                      about->DescriptionLabel, about->LicenceLabel}) {
        // Each label is measured in its own font, so the check depends on the text and not on the
        // width the label was given.
        TCanvas measure;
        measure.Font()->Assign(*l->Font());
        EXPECT_LE(measure.TextWidth(l->Caption()), about->ClientWidth()) << l->Caption();
        EXPECT_LE(l->Top() + l->Height(), about->CloseButton->Top());
    }
    // Esc presses Close; choosing About again shows the same window.
    EXPECT_TRUE(about->PressCancelButton());
    EXPECT_FALSE(about->Visible());
    Form->About1->Click();
    // The same pointer as before: closing hides the window and keeps the object, and the next
    // click shows it again.
    EXPECT_EQ(Form->AboutForm, about);
    EXPECT_TRUE(about->Visible());
}

TEST_F(MainFormTest, HelpCommandsDoNothingBeforeTheWindowsExist) {
    EXPECT_EQ(Form->SetSup->HelpForm(), nullptr);
    Form->Howtousethisprogram1->Click();
    Form->TechnicalSupport1->Click();
    // There is no result to compare; the test passes when both clicks return without a crash.
    SUCCEED();
}

// A calibration step's text for each channel: the simulated reading as it always read, or in
// the words of SetSup's ChannelText.
TEST_F(MainFormTest, ChannelTextsComeFromTheTemplate) {
    // Starts as true so that finding false afterwards proves the call wrote to it.
    bool bad = true;
    // Channel 0 is expected to read 1.330 V here but 1.270 V in the third call, so the reading is
    // not fixed by the channel. Adding or reordering calls may change the digits.
    EXPECT_EQ(Form->CalibString(nullptr, 0, bad), "reference 1.250 V, reads 1.330 V (simulated)");
    EXPECT_FALSE(bad);
    EXPECT_EQ(Form->CalibString(nullptr, 5, bad), "reference 2.500 V, reads 2.980 V (simulated)");
    // Known names in braces are replaced by their values; a name the template does not know, such
    // as {unknown}, stays in the text as written.
    Form->SetSup->ChannelText = "CH{channel}: {reading} V of {reference} V {unknown}";
    EXPECT_EQ(Form->CalibString(nullptr, 0, bad), "CH0: 1.270 V of 1.250 V {unknown}");
}

} // namespace
