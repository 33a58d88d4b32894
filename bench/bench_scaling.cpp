// How the card list and component names scale: the installed-card list filled at the most
// cards one PC holds, the same memo with 20000 lines, and a form with 40000 named labels
// looked up by name. Each figure is printed beside its target; the targets are wall times
// on a shared machine, so a miss is reported, not an error.
#include "SetupCtrls/SetupSupporter.h"
#include "driver/Driver.h"
#include "platform/Forms.h"
#include "platform/Platform.h"
#include "platform/StdCtrls.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::int32_t CardCount = 0;
std::int32_t StandInCount() {
    return CardCount;
}

double SecondsSince(Clock::time_point Start) {
    return std::chrono::duration<double>(Clock::now() - Start).count();
}

void Report(const char* What, double Seconds, double Target) {
    std::printf("%-58s %8.3f s   (target %.1f s)%s\n", What, Seconds, Target,
                Seconds <= Target ? "" : "   MISSED");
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

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    InitPlatform(argc, argv);
    Services().MessageBoxAnswer = [](const String&, const String&, unsigned) { return IDOK; };
    Services().ScreenSize = TPoint{1024, 768};
    // The stand-in count is bound directly; no library is loaded.
    GetNumCards = StandInCount;
    DriverLoaded = true;

    CardCount = MaxCardsInOnePC;
    const String cards = "card list shown with " + IntToStr(CardCount) + " cards (the cap)";
    Report(cards.c_str(), CardList(), 1.0);
    Report("memo shown with 20000 lines", MemoLines(20000), 1.0);
    Report("10000 labels named and found", NamedLabels(10000), 0.5);
    Report("40000 labels named and found", NamedLabels(40000), 2.0);
    ShutdownPlatform();
    return 0;
}
