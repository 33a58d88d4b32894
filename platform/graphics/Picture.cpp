/*
 * Owns at most one graphic and passes its change notifications on as its own. Both loading and
 * assigning end in Adopt, which swaps the graphic and notifies; an empty picture measures 0 by 0.
 */
#include "platform/graphics/Picture.h"

#include "platform/graphics/JPEGImage.h"

#include <cstdio>

TPicture::TPicture() = default;

TPicture::~TPicture() = default;

void TPicture::Changed() {
    if (OnChange) OnChange(this);
}

void TPicture::Adopt(std::unique_ptr<TGraphic> G) {
    FGraphic = std::move(G);
    // The handler captures this picture, which works because the picture owns the graphic; it
    // replaces any handler the graphic had.
    if (FGraphic) FGraphic->OnChange = [this](TObject*) { Changed(); };
    Changed();
}

void TPicture::SetGraphic(const TGraphic* G) {
    // Assigning the graphic already held would only clone it and notify for nothing. A null
    // pointer passes this test and empties the picture.
    if (G && G == FGraphic.get()) return;
    Adopt(G ? G->Clone() : nullptr);
}

int TPicture::Width() const {
    return FGraphic ? FGraphic->Width() : 0;
}

int TPicture::Height() const {
    return FGraphic ? FGraphic->Height() : 0;
}

void TPicture::Assign(const TPersistent& Source) {
    if (const auto* p = As<TPicture>(&Source)) return SetGraphic(p->Graphic());
    if (const auto* g = As<TGraphic>(&Source)) return SetGraphic(g);
    TPersistent::Assign(Source);
}

void TPicture::LoadFromResource(const String& ResourceName) {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    if (!FindResourceData(ResourceName, data, size)) {
        if (FGraphic) Adopt(nullptr);
        throw EInvalidGraphic("Picture resource \"" + ResourceName + "\" not found");
    }
    LoadFromBytes(data, size);
    const auto* jpeg = As<TJPEGImage>(FGraphic.get());
    if (jpeg && !jpeg->Damage().empty())
        std::fprintf(stderr, "picture '%s' is damaged (%s); it shows as far as it could be read\n",
                     ResourceName.c_str(), jpeg->Damage().c_str());
}

void TPicture::LoadFromBytes(const std::uint8_t* Data, std::size_t Size) {
    try {
        if (!Data || Size < 2) throw EInvalidGraphic("The picture data is empty");
        // JPEG streams begin with these two bytes; the size test above makes reading them valid.
        if (Data[0] != 0xFF || Data[1] != 0xD8) throw EInvalidGraphic("Unknown picture format");
        auto jpeg = std::make_unique<TJPEGImage>();
        jpeg->LoadFromBytes(Data, Size);
        // Reached only after decoding succeeded, so a failed load never installs a half-read
        // graphic.
        Adopt(std::move(jpeg));
    } catch (const EInvalidGraphic&) {
        if (FGraphic) Adopt(nullptr);
        throw;
    }
}
