// The --screenshot run: it ends by itself, with what it has, whatever happens while it waits.
#include "app/ScreenshotRun.h"
#include "platform/controls/Controls.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// A windowless control whose picture cannot be drawn.
class TBrokenGlyph : public TGraphicControl {
    PLATFORM_CLASS(TBrokenGlyph, TGraphicControl)
  public:
    using TGraphicControl::TGraphicControl;

  protected:
    void Paint() override { throw EInvalidGraphic("the glyph bitmap is empty"); }
};

class ScreenshotRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Dir = std::filesystem::temp_directory_path() /
              ("screenshot-test-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(Dir);
        std::filesystem::create_directories(Dir);
        Main.reset(new TForm(nullptr));
        Main->SetName("MainForm");
        Main->SetBounds(0, 0, 300, 200);
        Application->SetMainForm(Main.get());
    }
    void TearDown() override {
        Application->SetMainForm(nullptr);
        Help.reset();
        Main.reset();
        std::filesystem::remove_all(Dir);
    }

    void ShowHelp() {
        Help.reset(new TForm(nullptr));
        Help->SetName("HelpForm");
        Help->SetBounds(0, 0, 200, 100);
        Help->Show();
    }

    // Runs the loop as the program does; answers the result and the stderr of the run.
    int Run(std::chrono::milliseconds Limit, TScreenshotOptions Options = {}) {
        ::testing::internal::CaptureStderr();
        const auto start = std::chrono::steady_clock::now();
        int result = -1;
        {
            TScreenshotRun run(Dir.string(), Limit, Options);
            Application->Run();
            result = run.Finish();
        }
        Took = std::chrono::steady_clock::now() - start;
        Said = ::testing::internal::GetCapturedStderr();
        // Ending the loop leaves a second, queued request to end it; spent here, not in the
        // next test's loop.
        Application->ProcessMessages();
        return result;
    }

    bool Written(const char* Name) const { return std::filesystem::file_size(Dir / Name) > 0; }

    std::filesystem::path Dir;
    TOwned<TForm> Main;
    TOwned<TForm> Help;
    std::chrono::steady_clock::duration Took{};
    String Said;
};

TEST_F(ScreenshotRunTest, WritesTheWindowsOnceTheHelpWindowIsOpen) {
    ShowHelp();
    EXPECT_EQ(Run(10s), 0) << Said;
    EXPECT_TRUE(Written("MainForm.png"));
    EXPECT_TRUE(Written("HelpForm.png"));
    EXPECT_EQ(Said, "");
}

// Asked to leave the help window closed, the run still waits for it to open (start-up is over
// then), closes it and writes what is left.
TEST_F(ScreenshotRunTest, NoHelpClosesTheHelpWindowBeforeThePictures) {
    ShowHelp();
    TScreenshotOptions options;
    options.NoHelp = true;
    EXPECT_EQ(Run(10s, options), 0) << Said;
    EXPECT_TRUE(Written("MainForm.png"));
    EXPECT_FALSE(std::filesystem::exists(Dir / "HelpForm.png"));
    EXPECT_FALSE(Help->Visible());
}

TEST_F(ScreenshotRunTest, WithoutTheHelpWindowItEndsAtItsLimitWithWhatItHas) {
    EXPECT_EQ(Run(1s), 1);
    EXPECT_LT(Took, 6s);
    EXPECT_TRUE(Written("MainForm.png"));
    EXPECT_NE(Said.find("Settings: the help window did not open within 1 seconds"), String::npos)
        << Said;
}

// A paint that fails would open a message box that nobody answers; here the error goes to
// stderr, named after the control, and the run ends at once with status 1.
TEST_F(ScreenshotRunTest, APaintErrorEndsTheRunWithStatusOneAndNamesTheControl) {
    auto* glyph = new TBrokenGlyph(Main.get());
    glyph->SetName("IENHighlight");
    glyph->SetBounds(10, 10, 40, 40);
    glyph->SetParent(Main.get());
    // A limit far above the run's few milliseconds, so a slow sanitizer build cannot reach it.
    EXPECT_EQ(Run(60s), 1);
    EXPECT_LT(Took, 60s) << "the error, not the limit, ended the run";
    EXPECT_TRUE(Written("MainForm.png"));
    const String expected =
        "Settings: Could not paint IENHighlight (TBrokenGlyph): the glyph bitmap is empty\n";
    EXPECT_EQ(Said, expected) << "said once, however often it failed";
    EXPECT_FALSE(Application->OnException) << "the run hands the report back";
}

// A run whose main window closes as it opens never sees the help window: it says so and ends
// with status 1, whatever ended it, and writes nothing.
TEST_F(ScreenshotRunTest, ARunThatEndsBeforeTheHelpWindowOpensFails) {
    Main->OnShow = [this](TObject*) { Main->Close(); };
    EXPECT_EQ(Run(60s), 1);
    EXPECT_LT(Took, 60s);
    EXPECT_EQ(Said, "Settings: the program ended before its help window opened\n");
    EXPECT_TRUE(std::filesystem::is_empty(Dir));
}

} // namespace
