// How the cost of a card grows with what it holds. Each series builds a card with more and
// more of one thing (circles, panels, menu entries) and prints, at every step, the cost per
// added item beside its target: no more than 1.2 times the cost per item between the first
// two steps, so that work which grows faster than the card shows as a missed target. Costs are
// instructions, counted by running each step once more under callgrind, when valgrind is
// installed (or wall times, with --wall or without valgrind). Then the card list at the most
// cards one PC holds, a memo with 20000 lines and a form with 40000 named labels, each against
// its wall-time target. A missed target is reported, not an error.
#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/PopupForm.h"
#include "SetupCtrls/SetupSupporter.h"
#include "app/EmbeddedResources.h"
#include "app/MainForm.h"
#include "driver/Driver.h"
#include "platform/controls/Forms.h"
#include "platform/objects/Resources.h"
#include "platform/seam/Platform.h"
#include "platform/stdctrls/StdCtrls.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The work of one step; callgrind counts the instructions inside this function only.
extern "C" __attribute__((noinline)) void BenchScalingStep(const std::function<void()>* Work) {
    (*Work)();
}

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point Start) {
    return std::chrono::duration<double>(Clock::now() - Start).count();
}

void Report(const char* What, double Seconds, double Target) {
    std::printf("%-58s %8.3f s   (target %.1f s)%s\n", What, Seconds, Target,
                Seconds <= Target ? "" : "   MISSED");
}

// ---------------------------------------------------------------------------------------------
// Cards made for the series: a board with the card's photograph and a menu bar.

// Circles 20 pixels across, 24 apart on a grid, so that none covers another whatever their
// number: each costs its own shading and nothing more.
constexpr int kCircle = 20;
constexpr int kPitch = 24;

struct TCardShape {
    int Circles = 0;
    // Every circle in the Settings menu, and only the first able to open a popup.
    bool OnePopupAmongMany = false;
    int Panels = 0;
    int MenuEntries = 0;
};

String CardText(const TCardShape& Shape) {
    const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(Shape.Circles * 1.5))));
    const int rows = std::max(1, (Shape.Circles + columns - 1) / columns);
    const int boardWidth = std::max(600, columns * kPitch + 4);
    const int boardHeight = std::max(420, rows * kPitch + 4);
    std::ostringstream s;
    s << "object MainForm: TMainForm\n  Left = 0\n  Top = 0\n"
      << "  Width = " << boardWidth + 40 << "\n  Height = " << boardHeight + 80 << "\n"
      << "  Caption = 'Setup'\n  Color = clWhite\n  Menu = MainMenu1\n  OnCreate = FormCreate\n"
      << "  object BoardImage1: TBoardImage\n    Left = 8\n    Top = 8\n"
      << "    Width = " << boardWidth << "\n    Height = " << boardHeight << "\n"
      << "    Menu = MainMenu1\n    AutoSize = False\n    Stretch = False\n"
      << "    Picture = resource('board.jpg')\n";
    const char* types[] = {"htOptions", "htSettings", "htCalibration"};
    for (int i = 1; i <= Shape.Circles; ++i) {
        const int at = i - 1;
        s << "    object Circle" << i << ": TBoardHighlight\n"
          << "      Left = " << 2 + (at % columns) * kPitch << "\n"
          << "      Top = " << 2 + (at / columns) * kPitch << "\n"
          << "      Width = " << kCircle << "\n      Height = " << kCircle << "\n"
          << "      HighlightType = " << (Shape.OnePopupAmongMany ? "htSettings" : types[i % 3])
          << "\n      Title = 'Place " << i << "'\n";
        if (Shape.OnePopupAmongMany && i > 1) s << "      CreatePopup = False\n";
        if (!Shape.OnePopupAmongMany) s << "      RadioPanel = CirclePanel" << i << "\n";
        s << "    end\n";
    }
    s << "  end\n";
    // Each circle's own content panel, as a card describes them; narrow enough that the popups
    // of 3000 keep within the pixels a card may hold.
    for (int i = 1; i <= Shape.Circles && !Shape.OnePopupAmongMany; ++i)
        s << "  object CirclePanel" << i << ": TRadioPanel\n    Width = 120\n    Height = 40\n"
          << "    Lines = (\n      'What place " << i << " is for.')\n"
          << "    object CircleLabel" << i << ": TLabel\n      Left = 8\n      Top = 8\n"
          << "      Caption = 'Place " << i << "'\n    end\n  end\n";
    for (int i = 1; i <= Shape.Panels; ++i)
        s << "  object Panel" << i << ": TPanel\n    Left = " << (i % 50) * 4
          << "\n    Top = " << (i % 40) * 4
          << "\n    Width = 30\n    Height = 20\n    TabOrder = " << i - 1 << "\n  end\n";
    s << "  object MainMenu1: TMainMenu\n    object File1: TMenuItem\n      Caption = '&File'\n"
      << "      object Exit2: TMenuItem\n        Caption = '&Exit'\n        OnClick = Exit2Click\n"
      << "      end\n    end\n";
    if (Shape.MenuEntries > 0) {
        s << "    object Entries: TMenuItem\n      Caption = '&Entries'\n";
        for (int i = 1; i <= Shape.MenuEntries; ++i)
            s << "      object Entry" << i << ": TMenuItem\n        Caption = 'Entry " << i
              << "'\n      end\n";
        s << "    end\n";
    }
    s << "    object Help1: TMenuItem\n      Caption = '&Help'\n    end\n  end\n"
      << "  object SetSup: TSetupSupporter\n    CardNameA = 'Tarn-9000'\n  end\nend\n";
    return s.str();
}

TCardDescription Card(const TCardShape& Shape) {
    TCardDescription card;
    card.Text = CardText(Shape);
    card.SourceName = "bench/MainForm.form";
    card.Resources = [](const String& Name, String& Bytes, String& Error) {
        const unsigned char* data = nullptr;
        std::size_t size = 0;
        if (!FindResourceData(Name, data, size)) {
            Error = "no such picture";
            return false;
        }
        Bytes.assign(reinterpret_cast<const char*>(data), size);
        return true;
    };
    return card;
}

TOwned<TMainForm> LoadCard(const TCardDescription& C) {
    TOwned<TMainForm> form(new TMainForm(nullptr, C));
    // The form's OnCreate hands the idle event to the support component, whose windows are not
    // part of what is measured.
    Application->OnIdle = nullptr;
    return form;
}

int EntriesUnder(TMainForm& Form, const char* Category) {
    TMenuItem* bar = Form.MainMenu1->Items();
    const TMenuItem* c = bar->ItemCaptioned(Category);
    return c ? c->Count() : 0;
}

// ---------------------------------------------------------------------------------------------
// The series. A step prepares its card, then does its measured work through BenchScalingStep,
// and says what went wrong, if anything, so that a figure never stands for work not done.
struct TSeries {
    const char* Name;  // as the command line gives it
    const char* Title; // what is measured
    const char* Item;  // what one more of is added
    std::vector<int> Sizes;
    std::function<String(int N, double& Seconds)> Run;
};

double Measure(const std::function<void()>& Work) {
    const Clock::time_point start = Clock::now();
    BenchScalingStep(&Work);
    return SecondsSince(start);
}

// Read as --check reads it, then freed.
String CirclesRead(int N, double& Seconds) {
    const TCardDescription card = Card({N, false, 0, 0});
    int circles = 0;
    Seconds = Measure([&] {
        TOwned<TMainForm> form = LoadCard(card);
        for (int i = 0; i < form->BoardImage1->ControlCount(); ++i)
            circles += IsExactly<TBoardHighlight>(form->BoardImage1->Controls(i));
    });
    return circles == N ? String() : IntToStr(circles) + " circles read";
}

// Read, shown and painted until every circle has its glyphs and menu entry, then freed.
String CirclesShown(int N, double& Seconds) {
    const TCardDescription card = Card({N, false, 0, 0});
    int entries = 0;
    Seconds = Measure([&] {
        TOwned<TMainForm> form = LoadCard(card);
        form->Show();
        Application->ProcessMessages();
        entries = EntriesUnder(*form, "&Options") + EntriesUnder(*form, "&Settings") +
                  EntriesUnder(*form, "&Calibration");
    });
    return entries == N ? String() : IntToStr(entries) + " menu entries made";
}

String PanelsRead(int N, double& Seconds) {
    const TCardDescription card = Card({0, false, N, 0});
    int panels = 0;
    Seconds = Measure([&] {
        TOwned<TMainForm> form = LoadCard(card);
        panels = form->ControlCount() - 1;
    });
    return panels == N ? String() : IntToStr(panels) + " panels read";
}

String MenuRead(int N, double& Seconds) {
    const TCardDescription card = Card({0, false, 0, N});
    int entries = 0;
    Seconds = Measure([&] {
        TOwned<TMainForm> form = LoadCard(card);
        entries = EntriesUnder(*form, "&Entries");
    });
    return entries == N ? String() : IntToStr(entries) + " menu entries read";
}

// One press of Next in the only popup of a menu of N circles, which walks past every other
// entry back to its own.
String NextAmongMany(int N, double& Seconds) {
    TOwned<TMainForm> form = LoadCard(Card({N, true, 0, 0}));
    form->Show();
    Application->ProcessMessages();
    auto* first = As<TBoardHighlight>(form->FindComponent("Circle1"));
    if (!first) return "no first circle";
    first->MenuEntryClick(first);
    TPopupForm* popup = first->Popup();
    auto* next = popup ? As<TButton>(popup->FindComponent("NextButton")) : nullptr;
    if (!next || !popup->Visible()) return "the first circle's popup did not open";
    Seconds = Measure([&] { next->Click(); });
    return popup->Visible() ? String() : "Next left the popup closed";
}

const std::vector<TSeries>& AllSeries() {
    static const std::vector<TSeries> series = {
        {"circles-read",
         "Circles, the card read (--check)",
         "circle",
         {10, 100, 1000, 3000},
         CirclesRead},
        {"circles-shown",
         "Circles, the card shown and painted",
         "circle",
         {10, 100, 1000, 3000},
         CirclesShown},
        {"panels",
         "Panels (windowed controls), the card read",
         "panel",
         {10, 100, 1000, 10000},
         PanelsRead},
        {"menu", "Entries of one menu, the card read", "entry", {10, 100, 1000, 10000}, MenuRead},
        {"next",
         "Next among circles without popups, one press",
         "entry",
         {10, 100, 1000, 3000},
         NextAmongMany},
    };
    return series;
}

// ---------------------------------------------------------------------------------------------
// Instructions of one step, from a run of this program under callgrind; -1 when it fails.
double StepInstructions(const String& Series, int N) {
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return -1;
    self[length] = 0;
    char out[] = "/tmp/bench-scaling-XXXXXX";
    const int fd = mkstemp(out);
    if (fd < 0) return -1;
    close(fd);
    const String file = String("--callgrind-out-file=") + out;
    const String n = IntToStr(N);
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null < 0 || dup2(null, 1) < 0 || dup2(null, 2) < 0) _exit(127);
        execlp("valgrind", "valgrind", "--tool=callgrind", file.c_str(), "--collect-atstart=no",
               "--toggle-collect=BenchScalingStep", self, "--step", Series.c_str(), n.c_str(),
               static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        unlink(out);
        return -1;
    }
    std::ifstream in(out);
    std::string line;
    double total = -1;
    while (std::getline(in, line))
        if (line.rfind("totals:", 0) == 0) total = std::strtod(line.c_str() + 7, nullptr);
    unlink(out);
    return total;
}

bool ValgrindAvailable() {
    return std::system("valgrind --version >/dev/null 2>&1") == 0;
}

String Figure(double V, bool Instructions) {
    char buf[64];
    if (!Instructions)
        std::snprintf(buf, sizeof buf, "%.1f us", V * 1e6);
    else if (V >= 1e6)
        std::snprintf(buf, sizeof buf, "%.1f M", V / 1e6);
    else
        std::snprintf(buf, sizeof buf, "%.1f k", V / 1e3);
    return buf;
}

void RunSeries(const TSeries& S, bool Instructions) {
    std::printf("\n%s: cost per %s added (%s)\n", S.Title, S.Item,
                Instructions ? "instructions, callgrind" : "wall time");
    std::printf("  %7s %12s %14s %14s\n", "N", "step", "per item", "target");
    double previousCost = 0, reference = -1;
    int previousN = 0;
    for (std::size_t k = 0; k < S.Sizes.size(); ++k) {
        const int n = S.Sizes[k];
        double seconds = 0;
        const String problem = S.Run(n, seconds);
        if (!problem.empty()) {
            std::printf("  %7d   failed: %s\n", n, problem.c_str());
            return;
        }
        const double cost = Instructions ? StepInstructions(S.Name, n) : seconds;
        if (cost < 0) {
            std::printf("  %7d   could not be counted under callgrind\n", n);
            return;
        }
        const double perItem = (cost - previousCost) / (n - previousN);
        String target;
        if (k == 1) {
            reference = perItem;
            target = "(reference)";
        } else if (k > 1) {
            target = "<= " + Figure(1.2 * reference, Instructions) +
                     (perItem <= 1.2 * reference ? "   PASS" : "   MISSED");
        }
        std::printf("  %7d %12s %14s %14s%s\n", n, Figure(cost, Instructions).c_str(),
                    k == 0 ? "" : Figure(perItem, Instructions).c_str(), target.c_str(),
                    Instructions ? ("   (" + Figure(seconds, false) + " wall)").c_str() : "");
        previousCost = cost;
        previousN = n;
    }
}

// ---------------------------------------------------------------------------------------------
std::int32_t CardCount = 0;
std::int32_t StandInCount() {
    return CardCount;
}

// The card-list window shown with CardCount cards, until the window system has laid it out.
double CardList() {
    TOwned<TForm> main(new TForm(nullptr));
    Application->SetMainForm(main.get());
    auto* sup = new TSetupSupporter(main.get());
    sup->SetName("SetSup");
    sup->CardNameA = "Tarn-8812";
    sup->OnGetCardString = [](TObject*, std::int32_t Index) {
        return "Tarn-8812 #" + IntToStr(Index) + " at bus 3, slot " + IntToStr(Index % 32);
    };
    const Clock::time_point start = Clock::now();
    sup->BuildInterface();
    Application->ProcessMessages();
    const double seconds = SecondsSince(start);
    if (sup->PCIForm()->PCIMemo->Lines()->Count() != CardCount)
        std::fprintf(stderr, "bench_scaling: the list shows %d lines, not %d\n",
                     sup->PCIForm()->PCIMemo->Lines()->Count(), CardCount);
    Application->SetMainForm(nullptr);
    return seconds;
}

// Lines given to a shown memo in one go.
double MemoLines(int Count) {
    TOwned<TForm> form(new TForm(nullptr));
    auto* memo = new TMemo(form.get());
    memo->SetBounds(0, 0, 305, 89);
    memo->SetReadOnly(true);
    memo->SetScrollBars(ssVertical);
    memo->SetParent(form.get());
    form->Show();
    Application->ProcessMessages();
    std::vector<String> lines;
    for (int i = 0; i < Count; ++i)
        lines.push_back("Tarn-8812 #" + IntToStr(i) + " at bus 3, slot " + IntToStr(i % 32));
    const Clock::time_point start = Clock::now();
    memo->Lines()->AddStrings(lines);
    Application->ProcessMessages();
    return SecondsSince(start);
}

// Labels created and named one by one, each name checked against all before it, then every
// one looked up.
double NamedLabels(int Count) {
    TOwned<TForm> form(new TForm(nullptr));
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < Count; ++i)
        (new TLabel(form.get()))->SetName("Label" + IntToStr(i + 1));
    int found = 0;
    for (int i = 0; i < Count; ++i)
        found += form->FindComponent("LABEL" + IntToStr(i + 1)) != nullptr;
    const double seconds = SecondsSince(start);
    if (found != Count)
        std::fprintf(stderr, "bench_scaling: %d of %d labels found\n", found, Count);
    return seconds;
}

void Start(int argc, char** argv) {
    // A screen large enough for the largest card's window, which is then painted whole.
    if (!UseOffscreenScreen(4096, 4096, 1)) {
        std::fprintf(stderr, "bench_scaling: cannot set up the offscreen screen\n");
        std::exit(1);
    }
    InitPlatform(argc, argv);
    RegisterEmbeddedResources();
    Application->Initialize();
    Services().MessageBoxAnswer = [](const String&, const String&, unsigned) { return IDOK; };
    Services().ScreenSize = TPoint{1024, 768};
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<String> args(argv + 1, argv + argc);
    // One step, run under callgrind by the series.
    if (args.size() == 3 && args[0] == "--step") {
        Start(argc, argv);
        for (const TSeries& s : AllSeries()) {
            if (s.Name != args[1]) continue;
            double seconds = 0;
            const String problem = s.Run(std::atoi(args[2].c_str()), seconds);
            ShutdownPlatform();
            if (!problem.empty()) std::fprintf(stderr, "bench_scaling: %s\n", problem.c_str());
            return problem.empty() ? 0 : 1;
        }
        return 2;
    }
    const bool wall = args.size() == 1 && args[0] == "--wall";
    if (!args.empty() && !wall) {
        std::fprintf(stderr, "Usage: bench_scaling [--wall]\n");
        return 2;
    }
    Start(argc, argv);
    const bool instructions = !wall && ValgrindAvailable();
    for (const TSeries& s : AllSeries())
        RunSeries(s, instructions);

    std::printf("\n");
    double seconds = 0;
    const String problem = CirclesRead(3000, seconds);
    Report(problem.empty() ? "card of 3000 circles read (--check)" : problem.c_str(), seconds, 1.0);
    // The stand-in count is bound directly; no library is loaded.
    GetNumCards = StandInCount;
    DriverLoaded = true;
    CardCount = kMaxCardsInOnePC;
    const String cards = "card list shown with " + IntToStr(CardCount) + " cards (the cap)";
    Report(cards.c_str(), CardList(), 1.0);
    Report("memo shown with 20000 lines", MemoLines(20000), 1.0);
    Report("10000 labels named and found", NamedLabels(10000), 0.5);
    Report("40000 labels named and found", NamedLabels(40000), 2.0);
    ShutdownPlatform();
    return 0;
}
