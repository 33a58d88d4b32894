/*
 * Fonts, pens, brushes and bitmaps report through Changed, and their setters stay silent when the
 * value is already the current one. A bitmap keeps its size and scale in fields and its pixels in
 * the surface of its own canvas, so a resize or copy updates both and then calls Rebind and
 * Changed, in that order. A picture owns at most one graphic, replaces it through Adopt and passes
 * that graphic's changes on through its own OnChange. The registrar at the end ties property names
 * to the font setters.
 */
#include "platform/Graphics.h"

#include "platform/CanvasBinding.h"
#include "platform/TypeInfo.h"

#include <algorithm>
#include <cstdio>

void TFont::SetName(const String& v) {
    if (v == FName) return;
    FName = v;
    Changed();
}

void TFont::SetHeight(int v) {
    // Clamping comes before the comparison, so a height beyond the limit counts as no change when
    // the font is already at that limit.
    v = std::clamp(v, -kMaxFontHeight, kMaxFontHeight);
    if (v == FHeight) return;
    FHeight = v;
    Changed();
}

// Derived from the height with the sign flipped, so a negative height gives a positive size. At 96
// pixels per inch, height -11 gives 11 * 72 / 96 = 8.25, which rounds to size 8.
int TFont::Size() const {
    return static_cast<int>(
        RoundHalfEven(-static_cast<long double>(FHeight) * 72 / ScreenPixelsPerInch));
}

// Stores no size of its own, only the matching height. At 96 pixels per inch, size 8 gives 8 * 96
// / 72 = 10.67, rounded to 11 and stored as -11.
void TFont::SetSize(int v) {
    v = std::clamp(v, -kMaxFontSize, kMaxFontSize);
    SetHeight(
        -static_cast<int>(RoundHalfEven(static_cast<long double>(v) * ScreenPixelsPerInch / 72)));
}

void TFont::SetColor(TColor v) {
    if (v == FColor) return;
    FColor = v;
    Changed();
}

void TFont::SetStyle(TFontStyles v) {
    if (v == FStyle) return;
    FStyle = v;
    Changed();
}

// Copies the fields directly instead of through the setters, so listeners hear of one change and
// never see a half-copied font. The notification comes even if both fonts were equal; a source
// that is no font ends in EConvertError.
void TFont::Assign(const TPersistent& Source) {
    const auto* f = dynamic_cast<const TFont*>(&Source);
    if (!f) return TPersistent::Assign(Source);
    FName = f->FName;
    FHeight = f->FHeight;
    FColor = f->FColor;
    FStyle = f->FStyle;
    FCharset = f->FCharset;
    Changed();
}

bool TFont::operator==(const TFont& o) const {
    return FName == o.FName && FHeight == o.FHeight && FColor == o.FColor && FStyle == o.FStyle &&
           FCharset == o.FCharset;
}

void TPen::SetColor(TColor v) {
    if (v == FColor) return;
    FColor = v;
    Changed();
}

void TPen::SetStyle(TPenStyle v) {
    if (v == FStyle) return;
    FStyle = v;
    Changed();
}

void TPen::SetWidth(int v) {
    if (v == FWidth) return;
    FWidth = v;
    Changed();
}

void TPen::Assign(const TPersistent& Source) {
    const auto* p = dynamic_cast<const TPen*>(&Source);
    if (!p) return TPersistent::Assign(Source);
    FColor = p->FColor;
    FStyle = p->FStyle;
    FWidth = p->FWidth;
    Changed();
}

void TBrush::SetColor(TColor v) {
    if (v == FColor) return;
    FColor = v;
    Changed();
}

void TBrush::SetStyle(TBrushStyle v) {
    if (v == FStyle) return;
    FStyle = v;
    Changed();
}

void TBrush::Assign(const TPersistent& Source) {
    const auto* b = dynamic_cast<const TBrush*>(&Source);
    if (!b) return TPersistent::Assign(Source);
    FColor = b->FColor;
    FStyle = b->FStyle;
    Changed();
}

void TGraphic::SetTransparent(bool v) {
    if (v == FTransparent) return;
    FTransparent = v;
    Changed();
}

// ---------------------------------------------------------------------------------------------
TBitmap::TBitmap() : FCanvas(std::make_unique<TCanvas>()) {
    // SetSize, ScanLine and Assign dereference the canvas's surface without a test, so it has to
    // exist from construction on.
    GiveBitmapSurface(*FCanvas);
}

TBitmap::~TBitmap() = default;

int TBitmap::Width() const {
    return FWidth;
}

int TBitmap::Height() const {
    return FHeight;
}

void TBitmap::SetWidth(int v) {
    SetSize(v, FHeight);
}

void TBitmap::SetHeight(int v) {
    SetSize(FWidth, v);
}

void TBitmap::SetSize(int W, int H) {
    // Negative sizes become 0 before the comparison, so asking for -5 x 0 on a 0 x 0 bitmap
    // changes nothing.
    W = std::max(W, 0);
    H = std::max(H, 0);
    if (W == FWidth && H == FHeight) return;
    // The product is widened first because 65536 x 65536 would overflow a 32-bit int and could
    // slip past the limit. Raising here leaves the bitmap at its old size.
    if (static_cast<long long>(W) * H > kMaxBitmapPixels)
        throw EOutOfResources("A bitmap of " + std::to_string(W) + " x " + std::to_string(H) +
                              " pixels is larger than the " + std::to_string(kMaxBitmapPixels) +
                              " pixels (64 MB) that a bitmap may hold");
    // The fields follow only after the surface was resized, so an exception from this call leaves
    // the old width and height in place.
    ResizeBitmapSurface(*FCanvas->GetSurface(), W, H, FDeviceScale);
    FWidth = W;
    FHeight = H;
    Rebind();
    Changed();
}

void TBitmap::SetDeviceScale(double Scale) {
    // Written as a negated test so that NaN is refused too; a plain Scale <= 0 would let it
    // through.
    if (!(Scale > 0) || Scale == FDeviceScale) return;
    FDeviceScale = Scale;
    ResizeBitmapSurface(*FCanvas->GetSurface(), FWidth, FHeight, FDeviceScale);
    Rebind();
    Changed();
}

// Asks the surface's memory and not FWidth, which stays the same when SetDeviceScale resizes the
// surface.
int TBitmap::PixelWidth() const {
    return SurfaceMemoryForReading(*FCanvas->GetSurface()).Width;
}

int TBitmap::PixelHeight() const {
    return SurfaceMemoryForReading(*FCanvas->GetSurface()).Height;
}

// Must follow every resize or copy of the surface, before listeners hear of it through Changed.
void TBitmap::Rebind() {
    FitSurfaceToImage(*FCanvas->GetSurface());
}

// Row counts rows of the surface's memory, from 0 to PixelHeight() - 1, and is not checked against
// Height(). A surface without bits raises as well, so callers never get a pointer computed from
// null.
std::uint8_t* TBitmap::ScanLine(int Row) {
    const TPixelView v = SurfaceMemory(*FCanvas->GetSurface());
    if (Row < 0 || Row >= v.Height || !v.Bits)
        throw EInvalidGraphic("Scan line index out of range");
    return v.At(0, Row);
}

const std::uint8_t* TBitmap::ScanLine(int Row) const {
    const TConstPixelView v = SurfaceMemoryForReading(*FCanvas->GetSurface());
    if (Row < 0 || Row >= v.Height || !v.Bits)
        throw EInvalidGraphic("Scan line index out of range");
    return v.At(0, Row);
}

// Transparency is decided first, so the keyed copy is used whether or not R has the bitmap's size.
// An opaque bitmap is copied plainly when the sizes match and stretched otherwise. For a 20 x 10
// bitmap the key is pixel (0, 9).
void TBitmap::Draw(TCanvas& Canvas, const TRect& R) const {
    if (Empty() || !Canvas.HasSurface()) return;
    const TRect whole{0, 0, FWidth, FHeight};
    if (Transparent()) {
        // The bottom-left pixel names the colour that lets the background through.
        const TColor key = FCanvas->Pixel(0, FHeight - 1);
        CopyPixels(*Canvas.GetSurface(), R, *FCanvas->GetSurface(), whole, &key);
    } else if (R.Width() == FWidth && R.Height() == FHeight) {
        CopyPixels(*Canvas.GetSurface(), R, *FCanvas->GetSurface(), whole);
    } else {
        SurfaceStretch(*Canvas.GetSurface(), R, *FCanvas->GetSurface(), whole);
    }
}

std::unique_ptr<TGraphic> TBitmap::Clone() const {
    auto b = std::make_unique<TBitmap>();
    b->Assign(*this);
    return b;
}

void TBitmap::Assign(const TPersistent& Source) {
    if (&Source == this) return;
    // A JPEG passes on its bitmap, which comes back into this method as an ordinary source.
    if (const auto* j = dynamic_cast<const TJPEGImage*>(&Source)) return Assign(j->Bitmap());
    const auto* b = dynamic_cast<const TBitmap*>(&Source);
    if (!b) return TGraphic::Assign(Source);
    // Size and scale are taken over along with the surface, since a later SetSize or
    // SetDeviceScale combines them to resize it.
    CopyBitmapSurface(*FCanvas->GetSurface(), *b->FCanvas->GetSurface());
    FWidth = b->FWidth;
    FHeight = b->FHeight;
    FDeviceScale = b->FDeviceScale;
    FPixelFormat = b->FPixelFormat;
    CopyFlags(*b);
    Rebind();
    Changed();
}

// ---------------------------------------------------------------------------------------------
TPicture::TPicture() = default;

TPicture::~TPicture() = default;

void TPicture::Changed() {
    if (OnChange) OnChange(this);
}

// Takes ownership of G and frees the graphic held before. Any OnChange already set on G is
// overwritten, so its changes reach this picture only. A null G empties the picture and still
// notifies.
void TPicture::Adopt(std::unique_ptr<TGraphic> G) {
    FGraphic = std::move(G);
    if (FGraphic) FGraphic->OnChange = [this](TObject*) { Changed(); };
    Changed();
}

void TPicture::SetGraphic(const TGraphic* G) {
    // Without this test the picture's own graphic would be replaced by a clone, and the pointer
    // the caller holds would dangle.
    if (G && G == FGraphic.get()) return;
    Adopt(G ? G->Clone() : nullptr);
}

int TPicture::Width() const {
    return FGraphic ? FGraphic->Width() : 0;
}

int TPicture::Height() const {
    return FGraphic ? FGraphic->Height() : 0;
}

// Accepts another picture or a bare graphic. Either way the graphic is cloned, so the two never
// share one; a source picture without a graphic empties this one.
void TPicture::Assign(const TPersistent& Source) {
    if (const auto* p = dynamic_cast<const TPicture*>(&Source)) return SetGraphic(p->Graphic());
    if (const auto* g = dynamic_cast<const TGraphic*>(&Source)) return SetGraphic(g);
    TPersistent::Assign(Source);
}

void TPicture::LoadFromResource(const String& ResourceName) {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    if (!FindResourceData(ResourceName, data, size)) {
        // The old graphic goes before the exception is raised, so a failed load does not leave the
        // previous picture showing.
        if (FGraphic) Adopt(nullptr);
        throw EInvalidGraphic("Picture resource \"" + ResourceName + "\" not found");
    }
    LoadFromBytes(data, size);
    const auto* jpeg = dynamic_cast<const TJPEGImage*>(FGraphic.get());
    // Damage is only reported on stderr; the graphic stays adopted and no exception is raised.
    if (jpeg && !jpeg->Damage().empty())
        std::fprintf(stderr, "picture '%s' is damaged (%s); it shows as far as it could be read\n",
                     ResourceName.c_str(), jpeg->Damage().c_str());
}

void TPicture::LoadFromBytes(const std::uint8_t* Data, std::size_t Size) {
    try {
        // The size test has to come first because the format test reads two bytes. FF D8 is the
        // marker that opens a JPEG stream.
        if (!Data || Size < 2) throw EInvalidGraphic("The picture data is empty");
        if (Data[0] != 0xFF || Data[1] != 0xD8) throw EInvalidGraphic("Unknown picture format");
        auto jpeg = std::make_unique<TJPEGImage>();
        jpeg->LoadFromBytes(Data, Size);
        // Reached only after the data was loaded, so the old graphic stays in place until then. An
        // EInvalidGraphic empties the picture and goes on to the caller; other exceptions leave
        // the old graphic.
        Adopt(std::move(jpeg));
    } catch (const EInvalidGraphic&) {
        if (FGraphic) Adopt(nullptr);
        throw;
    }
}

// ---------------------------------------------------------------------------------------------
namespace {
using namespace props;
constexpr TIntRange kFontHeightRange{-kMaxFontHeight, kMaxFontHeight};
constexpr TIntRange kFontSizeRange{-kMaxFontSize, kMaxFontSize};
// Height and Size both end in SetHeight, so when form data sets both, the one applied last
// decides.
const TClassRegistrar kFont{
    {"TFont",
     "",
     {},
     {
         Str<TFont>("Name", "'MS Sans Serif'", [](TFont& f, const String& v) { f.SetName(v); }),
         Int<TFont>("Height", "-11", kFontHeightRange, [](TFont& f, int v) { f.SetHeight(v); }),
         Int<TFont>("Size", "8", kFontSizeRange, [](TFont& f, int v) { f.SetSize(v); }),
         Color<TFont>("Color", "clWindowText", [](TFont& f, TColor v) { f.SetColor(v); }),
         Set<TFont, TFontStyles>("Style", "[]",
                                 {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"},
                                 [](TFont& f, TFontStyles v) { f.SetStyle(v); }),
         Int<TFont>("Charset", "1", {0, 255}, [](TFont& f, int v) { f.SetCharset(v); }),
     }}};
} // namespace
