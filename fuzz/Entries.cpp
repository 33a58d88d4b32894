#include "fuzz/Entries.h"
#include "tests/support/PaintTree.h"

#include "app/MainForm.h"

#include "platform/controls/FormData.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/Graphics.h"
#include "platform/objects/RichText.h"
#include "platform/stdctrls/StdCtrls.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

String LastRefusal;

[[noreturn]] void Broken(const String& What) {
    std::fprintf(stderr, "fuzz: %s\n", What.c_str());
    std::abort();
}

// Names stay valid and unique among the owner's components, whatever the data said.
void CheckNames(const TComponent& Root) {
    for (int i = 0; i < Root.ComponentCount(); ++i) {
        const TComponent* c = Root.Components(i);
        if (c->Name().empty()) continue;
        if (!IsValidIdent(c->Name())) Broken("component named '" + c->Name() + "'");
        if (Root.FindComponent(c->Name()) != c) Broken("two components named " + c->Name());
    }
}

void CheckFormat(const TRichFormat& F) {
    if (F.SizeHalfPoints < 1 || F.SizeHalfPoints > 3276)
        Broken("font size " + std::to_string(F.SizeHalfPoints) + " half-points");
}

// The reader's promises: runs are not empty, adjacent runs differ, text is UTF-8.
void CheckDocument(const TRichDocument& Doc) {
    for (const TRichParagraph& p : Doc.Paragraphs) {
        CheckFormat(p.MarkFormat);
        for (std::size_t i = 0; i < p.Runs.size(); ++i) {
            const TRichRun& r = p.Runs[i];
            if (r.Text.empty()) Broken("an empty run");
            if (!IsValidUtf8(r.Text)) Broken("a run that is not UTF-8");
            CheckFormat(r.Format);
            if (i > 0 && p.Runs[i - 1].Format == r.Format) Broken("two adjacent runs alike");
        }
    }
}

// The window that shows each document, as the help window shows its own.
TRichEdit* Viewer() {
    static TRichEdit* viewer = [] {
        auto* holder = new TForm(Application); // freed with the application
        auto* rich = new TRichEdit(holder);
        rich->SetBounds(0, 0, 305, 73);
        rich->SetReadOnly(true);
        rich->SetScrollBars(ssVertical);
        rich->SetParent(holder);
        return rich;
    }();
    return viewer;
}

} // namespace

void FuzzSetUp() {
    Services().MessageBoxAnswer = [](const String&, const String&, unsigned) { return IDOK; };
    Services().ScreenSize = TPoint{1024, 768};
}

const char* FuzzLastRefusal() {
    return LastRefusal.c_str();
}

namespace {

// The program's start-up after the form data: OnCreate (run by InitFromText), the first idle
// moment, which builds the supporter's windows, and the first paint of the main window. An
// error raised there is the program's ordinary report; a crash is a finding.
void StartUp(TMainForm& Form) {
    Application->SetMainForm(&Form);
    MainForm = &Form;
    Application->Idle();
    try {
        PaintTree(Form);
    } catch (const Exception& e) {
        LastRefusal = e.what();
    }
    Application->OnIdle = nullptr;
    Application->SetMainForm(nullptr);
    MainForm = nullptr;
}

} // namespace

int FuzzFormData(const std::uint8_t* Data, std::size_t Size) {
    const String text(reinterpret_cast<const char*>(Data), Size);
    int accepted = 0;
    {
        TOwned<TMainForm> form(new TMainForm(nullptr, TMainForm::WithoutFormData{}));
        try {
            form->InitFromText(text, "fuzz.form");
            accepted = 1;
        } catch (const EFormDataError& e) {
            LastRefusal = e.what();
        } catch (const Exception& e) {
            // Raised by OnCreate: the program reports it and does not start.
            LastRefusal = e.what();
        }
        CheckNames(*form);
        if (accepted) StartUp(*form);
    }
    // Widgets freed above may have left deferred deletions behind.
    Application->ProcessMessages();
    return accepted;
}

int FuzzRtf(const std::uint8_t* Data, std::size_t Size) {
    const String rtf(reinterpret_cast<const char*>(Data), Size);
    CheckDocument(ParseRtf(rtf));
    Viewer()->LoadFromRtf(rtf);
    return 1;
}

namespace {

// Decoding time grows with the pixels; the fuzzer skips pictures beyond this before decoding,
// so that it spends its runs on how the decoder meets damage rather than on sheer size. The
// corpus replay decodes everything, so the decoder's own limit refuses the huge pictures.
constexpr unsigned long kFuzzMaxPixels = 640 * 480;

// The size that the first frame header declares, or 0 x 0 when there is none before the scan.
std::pair<unsigned long, unsigned long> DeclaredSize(const std::uint8_t* Data, std::size_t Size) {
    std::size_t i = 2;
    while (i + 3 < Size) {
        if (Data[i] != 0xFF) return {0, 0};
        const std::uint8_t m = Data[i + 1];
        if (m == 0xFF) {
            ++i;
            continue;
        }
        const bool frame = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
        if (frame && i + 8 < Size)
            return {static_cast<unsigned long>(Data[i + 7] << 8 | Data[i + 8]),
                    static_cast<unsigned long>(Data[i + 5] << 8 | Data[i + 6])};
        if (m == 0xDA) return {0, 0};
        i += 2 + static_cast<std::size_t>(Data[i + 2] << 8 | Data[i + 3]);
    }
    return {0, 0};
}

} // namespace

int FuzzJpegWithinFuzzSize(const std::uint8_t* Data, std::size_t Size) {
    if (Data && Size >= 2) {
        const auto [width, height] = DeclaredSize(Data, Size);
        if (width * height > kFuzzMaxPixels) {
            LastRefusal = "larger than the fuzz target decodes";
            return 0;
        }
    }
    return FuzzJpeg(Data, Size);
}

int FuzzJpeg(const std::uint8_t* Data, std::size_t Size) {
    TPicture picture;
    try {
        picture.LoadFromBytes(Data, Size);
    } catch (const EInvalidGraphic& e) {
        LastRefusal = e.what();
        if (picture.Graphic()) Broken("a refused picture left a graphic behind");
        return 0;
    }
    const auto* jpeg = As<TJPEGImage>(picture.Graphic());
    if (!jpeg) Broken("an accepted picture without a JPEG graphic");
    const TBitmap& pixels = jpeg->Bitmap();
    if (picture.Width() <= 0 || picture.Height() <= 0 || pixels.Width() != picture.Width() ||
        pixels.Height() != picture.Height())
        Broken("an accepted picture of " + std::to_string(picture.Width()) + " x " +
               std::to_string(picture.Height()));
    // Drawn scaled, as the board shows its photograph.
    TBitmap target;
    target.SetSize(48, 34);
    target.Canvas()->StretchDraw(Rect(0, 0, 48, 34), *jpeg);
    return 1;
}
