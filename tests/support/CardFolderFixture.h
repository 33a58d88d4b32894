/*
 * Gives each test its own folder holding a card text and a photograph, together with helpers that
 * alter, read, save and reread those files. The fixture's setup resets the shared platform
 * services, routes message boxes into the fixture and then writes the files. A test typically
 * edits the card text, saves it over the description and pumps the application's messages until
 * the program reacts. Services and the application object outlive the fixture, so teardown clears
 * what was hooked into them.
 */
#pragma once
// A card folder in a fresh temporary directory: a small description (a board with the built-in
// photograph, a circle with a panel, a circle without one), files written as editors write them
// (a new file renamed over the old one), and the message loop run until something happens.
#include "app/CardFolder.h"
#include "app/MainForm.h"
#include "platform/controls/Forms.h"
#include "platform/objects/Resources.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace fixture {

// The board centres itself in the 1100 x 760 window: at (250, 170) at run time.
inline const String kCardText = "// A card for the designer's tests.\n"
                                "object MainForm: TMainForm\n"
                                "  Left = 0\n"
                                "  Top = 0\n"
                                "  Width = 1100\n"
                                "  Height = 760\n"
                                "  Caption = 'Setup'\n"
                                "  Position = poDesigned\n"
                                "  Menu = MainMenu1\n"
                                "  OnCreate = FormCreate\n"
                                "  object BoardImage1: TBoardImage\n"
                                "    Left = 20\n"
                                "    Top = 40\n"
                                "    Width = 600\n"
                                "    Height = 420\n"
                                "    AutoSize = False\n"
                                "    Stretch = True\n"
                                "    Picture = resource('board.jpg')\n"
                                "    Menu = MainMenu1\n"
                                "    First = CircleA\n"
                                "\n"
                                "    object CircleA: TBoardHighlight\n"
                                "      Left = 100 // over the jumper block\n"
                                "      Top = 100\n"
                                "      Width = 50\n"
                                "      Height = 50\n"
                                "      Title = '&Alpha'\n"
                                "      RadioPanel = PanelA\n"
                                "    end\n"
                                "    object CircleB: TBoardHighlight\n"
                                "      Left = 300\n"
                                "      Top = 200\n"
                                "      Width = 40\n"
                                "      Height = 40\n"
                                "      HighlightType = htOptions\n"
                                "      Title = '&Beta'\n"
                                "    end\n"
                                "  end\n"
                                "  object PanelA: TRadioPanel\n"
                                "    Left = 640\n"
                                "    Top = 40\n"
                                "    Width = 200\n"
                                "    Height = 100\n"
                                "    object LabelA: TLabel\n"
                                "      Left = 8\n"
                                "      Top = 8\n"
                                "      Caption = 'EN'\n"
                                "    end\n"
                                "    object JumperA: TThreeJumper\n"
                                "      Left = 40\n"
                                "      Top = 30\n"
                                "    end\n"
                                "  end\n"
                                "  object MainMenu1: TMainMenu\n"
                                "    object File1: TMenuItem\n"
                                "      Caption = '&File'\n"
                                "    end\n"
                                "  end\n"
                                "  object SetSup: TSetupSupporter\n"
                                "  end\n"
                                "end\n";

// Text with the first occurrence of From replaced by To.
inline String Replaced(String Text, const String& From, const String& To) {
    // Only the first match changes: replacing "Top = 40" in the card text moves BoardImage1 and
    // leaves PanelA, which has the same line further down. Include a neighbouring line in From to
    // reach a later one.
    const std::size_t at = Text.find(From);
    // A missing From marks the test as failed but doesn't stop it; the text then comes back
    // unchanged.
    EXPECT_NE(at, String::npos) << From;
    if (at != String::npos) Text.replace(at, From.size(), To);
    return Text;
}

inline String ReadFile(const std::filesystem::path& Path) {
    // Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
    // string, not an error.
    std::ifstream in(Path, std::ios::binary);
    return String(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes as an editor that saves safely does: a new file, renamed over the old one.
inline void SaveAsEditor(const std::filesystem::path& Path, const String& Bytes) {
    // Appending to the full path keeps the new file in the same directory, so the rename stays
    // within one file system.
    const std::filesystem::path temp = Path.string() + ".new";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is renamed.
    std::ofstream(temp, std::ios::binary) << Bytes;
    std::filesystem::rename(temp, Path);
}

// Runs the message loop until Done answers true or Ms milliseconds passed; answers Done().
inline bool PumpUntil(const std::function<bool()>& Done, int Ms = 5000) {
    // A steady clock keeps the limit right even if the system time is changed meanwhile. The limit
    // is checked between rounds, so a slow message handler can overrun it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(Ms);
    while (!Done() && std::chrono::steady_clock::now() < deadline) {
        Application->ProcessMessages();
        // Yields the processor between rounds, so that waiting doesn't become a busy loop.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asked once more, so a condition met by the last round still counts. Done therefore runs
    // again after it has answered true, and must not change its answer by being called.
    return Done();
}

class CardFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        Services() = TPlatformServices{};
        Services().ScreenSize = TPoint{1920, 1080};
        // The handler holds this fixture's address and reads Answer at each call, so a test can
        // change the reply between two boxes.
        Services().MessageBoxAnswer = [this](const String& Text, const String&, unsigned) {
            Boxes.push_back(Text);
            return Answer;
        };
        // A writable array, because mkdtemp replaces the X's in place with the name it created.
        char name[] = "/tmp/settings-card-XXXXXX";
        ASSERT_TRUE(mkdtemp(name));
        Dir = name;
        const unsigned char* data = nullptr;
        std::size_t size = 0;
        ASSERT_TRUE(FindResourceData("board.jpg", data, size));
        // Copied with an explicit size, since image data may contain zero bytes.
        Photo.assign(reinterpret_cast<const char*>(data), size);
        std::ofstream(Dir / "board.jpg", std::ios::binary) << Photo;
        std::ofstream(Dir / "MainForm.form", std::ios::binary) << kCardText;
    }
    void TearDown() override {
        // Cleared before anything else goes, as an idle handler set by a test may refer to objects
        // that end with it.
        Application->OnIdle = nullptr;
        // With an error code, a failed removal is ignored instead of throwing out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(Dir, ec);
        Services() = TPlatformServices{};
    }

    TCardDescription Read() {
        TCardDescription card;
        String error;
        // A failed read is reported with its error text, yet the test goes on with whatever the
        // card holds by then.
        EXPECT_TRUE(ReadCardFolder(Dir.string(), card, error)) << error;
        return card;
    }
    std::filesystem::path Description() const { return Dir / "MainForm.form"; }

    std::filesystem::path Dir;
    String Photo;
    // Texts of the message boxes in the order they were asked for; captions and flags are not
    // kept.
    std::vector<String> Boxes;
    int Answer = IDOK;
};

} // namespace fixture
