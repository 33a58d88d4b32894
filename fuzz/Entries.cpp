#include "fuzz/Entries.h"

#include "app/MainForm.h"

#include "platform/FormData.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/RichText.h"
#include "platform/StdCtrls.h"

#include <cstdio>
#include <cstdlib>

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

bool IsValidUtf8(const String& S) {
    for (std::size_t i = 0; i < S.size();) {
        const auto b = static_cast<unsigned char>(S[i]);
        const std::size_t n = b < 0x80                 ? 1
                              : b >= 0xC2 && b <= 0xDF ? 2
                              : b >= 0xE0 && b <= 0xEF ? 3
                              : b >= 0xF0 && b <= 0xF4 ? 4
                                                       : 0;
        if (n == 0 || i + n > S.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(S[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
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
    Services().CursorPos = TPoint{0, 0};
}

const char* FuzzLastRefusal() {
    return LastRefusal.c_str();
}

int FuzzFormData(const std::uint8_t* Data, std::size_t Size) {
    const String text(reinterpret_cast<const char*>(Data), Size);
    int accepted = 0;
    {
        TOwned<TMainForm> form(new TMainForm(nullptr, TMainForm::WithoutFormData{}));
        try {
            ReadFormData(*form, text, "fuzz.form");
            accepted = 1;
        } catch (const EFormDataError& e) {
            LastRefusal = e.what();
        }
        CheckNames(*form);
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

int FuzzJpeg(const std::uint8_t* Data, std::size_t Size) {
    TPicture picture;
    try {
        picture.LoadFromBytes(Data, Size);
    } catch (const EInvalidGraphic& e) {
        LastRefusal = e.what();
        if (picture.Graphic()) Broken("a refused picture left a graphic behind");
        return 0;
    }
    const auto* jpeg = dynamic_cast<const TJPEGImage*>(picture.Graphic());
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
