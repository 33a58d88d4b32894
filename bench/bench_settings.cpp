// Timings of the program's costly steps: reading the main window from its form data and
// painting it, decoding the card's photograph, shading one highlight glyph, and the pointer
// entering the highlight until its popup shows (the first time, which builds the popup, and
// again, which only shows it).
#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/PopupForm.h"
#include "app/EmbeddedResources.h"
#include "app/MainForm.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Timers.h"
#include "platform/graphics/Graphics.h"
#include "platform/seam/Platform.h"
#include "tests/support/BoardHighlightInside.h"
#include "tests/support/PaintTree.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Far from every window, so that leaving the circle closes its popup.
constexpr TPoint kPointerAway{5000, 5000};

TOwned<TMainForm> NewMainForm() {
    TOwned<TMainForm> form(new TMainForm(nullptr));
    // The form's OnCreate hands the application's idle event to the form's support
    // component; this form dies before any idle moment.
    Application->OnIdle = nullptr;
    return form;
}

void BM_MainFormLoad(benchmark::State& state) {
    for (auto _ : state) {
        TOwned<TMainForm> form = NewMainForm();
        benchmark::DoNotOptimize(form->IENHighlight);
    }
}
BENCHMARK(BM_MainFormLoad)->Unit(benchmark::kMillisecond);

void BM_MainFormLoadAndPaint(benchmark::State& state) {
    for (auto _ : state) {
        TOwned<TMainForm> form = NewMainForm();
        PaintTree(*form);
    }
}
BENCHMARK(BM_MainFormLoadAndPaint)->Unit(benchmark::kMillisecond);

void BM_DecodePhotograph(benchmark::State& state) {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    if (!FindResourceData("board.jpg", data, size)) {
        state.SkipWithError("board.jpg is not embedded");
        return;
    }
    for (auto _ : state) {
        TJPEGImage image;
        image.LoadFromBytes(data, size);
        benchmark::DoNotOptimize(image.Bitmap().ScanLine(0));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(size));
}
BENCHMARK(BM_DecodePhotograph)->Unit(benchmark::kMillisecond);

void BM_ShadeGlow(benchmark::State& state) {
    TBitmap glyph;
    glyph.SetSize(65, 65);
    for (auto _ : state) {
        ShadeGlow(glyph, 64, 64, 0.5f, RGB(255, 255, 64), true);
        benchmark::DoNotOptimize(glyph.ScanLine(32));
    }
}
BENCHMARK(BM_ShadeGlow)->Unit(benchmark::kMicrosecond);

// The pointer is over the circle; returns once the popup window is shown and painted.
void EnterCircle(TMainForm& Form) {
    TBoardHighlight* circle = Form.IENHighlight;
    PointerMovedTo(circle->ClientToScreen(TPoint{circle->Width() / 2, circle->Height() / 2}));
    Application->ProcessMessages();
}

void LeaveCircle(TMainForm& Form) {
    PointerMovedTo(kPointerAway);
    // The popup waits for a pointer on its way to it; here the wait is over at once.
    if (InsideOf(Form.IENHighlight).WaitingForPointer())
        SendMessageTo(InsideOf(Form.IENHighlight).WayTimer()->Handle(), WM_TIMER, 1, 0);
    Application->ProcessMessages();
}

bool PopupShown(const TMainForm& Form) {
    return Form.IENHighlight->Popup() && Form.IENHighlight->Popup()->Visible();
}

void BM_HoverFirstTime(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        TOwned<TMainForm> form = NewMainForm();
        form->Show();
        Application->ProcessMessages();
        state.ResumeTiming();

        EnterCircle(*form);

        state.PauseTiming();
        if (!PopupShown(*form)) state.SkipWithError("the popup did not show");
        LeaveCircle(*form);
        form.reset();
        Application->ProcessMessages();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HoverFirstTime)->Unit(benchmark::kMillisecond);

void BM_HoverAgain(benchmark::State& state) {
    TOwned<TMainForm> form = NewMainForm();
    form->Show();
    EnterCircle(*form);
    LeaveCircle(*form);
    for (auto _ : state) {
        EnterCircle(*form);

        state.PauseTiming();
        if (!PopupShown(*form)) state.SkipWithError("the popup did not show");
        LeaveCircle(*form);
        if (PopupShown(*form)) state.SkipWithError("the popup did not close");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HoverAgain)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    InitPlatform(argc, argv);
    RegisterEmbeddedResources();
    // Nothing here may wait for a person.
    Services().MessageBoxAnswer = [](const String&, const String&, unsigned) { return IDOK; };
    Services().ScreenSize = TPoint{1024, 768};
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ShutdownPlatform();
    return 0;
}
