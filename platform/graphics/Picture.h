#pragma once
// Pictures: a bitmap or a JPEG graphic, with a change notification.
#include "platform/graphics/Graphic.h"

#include <cstddef>
#include <cstdint>

class TPicture : public TPersistent {
    PLATFORM_CLASS(TPicture, TPersistent)
  public:
    TPicture();
    ~TPicture() override;
    TGraphic* Graphic() const { return FGraphic.get(); }
    // Copies the given graphic; nullptr empties the picture.
    void SetGraphic(const TGraphic* G);
    int Width() const;
    int Height() const;
    void Assign(const TPersistent& Source) override;
    // Reads an embedded resource (JPEG). One that cannot be read raises EInvalidGraphic and
    // leaves the picture empty; a damaged one is kept as far as it could be decoded, with a
    // warning on stderr that names the resource.
    void LoadFromResource(const String& ResourceName);
    void LoadFromBytes(const std::uint8_t* Data, std::size_t Size);
    TNotifyEvent OnChange;

  private:
    void Changed();
    // Takes ownership of a graphic made for this picture and follows its changes.
    void Adopt(std::unique_ptr<TGraphic> G);
    std::unique_ptr<TGraphic> FGraphic;
};
