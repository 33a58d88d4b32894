// A picture copied one to one into a window comes out opaque in the window's pixels, whatever
// its memory holds in each pixel's fourth byte: a window whose pixels carry transparency (as a
// window system's may) would otherwise show it through.
#include "platform/controls/Forms.h"
#include "platform/graphics/Graphics.h"
#include "platform/qt/QtSupport.h"

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr int kSize = 40;

// Copies its bitmap pixel for pixel to its top-left corner.
class TPictureCopier : public TCustomControl {
  public:
    explicit TPictureCopier(TComponent* AOwner) : TCustomControl(AOwner) {}
    TBitmap Picture;

  protected:
    void Paint() override {
        Canvas()->CopyRect(Rect(0, 0, kSize, kSize), *Picture.Canvas(), Rect(0, 0, kSize, kSize));
    }
};

struct FourthByteCase {
    const char* Name;
    std::uint8_t FourthByte;
};

class WindowPicture : public ::testing::TestWithParam<FourthByteCase> {};

TEST_P(WindowPicture, CopiedPixelsAreOpaqueWithTheirColour) {
    TForm form(nullptr);
    form.SetBounds(10, 10, 200, 150);
    auto* copier = new TPictureCopier(&form);
    copier->SetParent(&form);
    copier->SetBounds(0, 0, kSize, kSize);
    copier->Picture.SetSize(kSize, kSize);
    // An odd width of the copied part is read to its last pixel: the last column differs.
    for (int y = 0; y < kSize; ++y) {
        std::uint8_t* line = copier->Picture.ScanLine(y);
        for (int x = 0; x < kSize; ++x) {
            line[x * 4 + 0] = 0x30;                         // blue
            line[x * 4 + 1] = 0x60;                         // green
            line[x * 4 + 2] = x == kSize - 1 ? 0xF0 : 0x90; // red
            line[x * 4 + 3] = GetParam().FourthByte;
        }
    }
    form.Show();
    QWidget* window = WindowOfForm(&form);
    ASSERT_NE(window, nullptr);
    QImage shown(window->size(), QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::transparent);
    window->render(&shown);
    for (const QPoint at : {QPoint(0, 0), QPoint(kSize / 2, kSize - 1)})
        EXPECT_EQ(shown.pixel(at), 0xFF906030u) << at.x() << "," << at.y();
    EXPECT_EQ(shown.pixel(kSize - 1, 5), 0xFFF06030u);
    form.Hide();
}

INSTANTIATE_TEST_SUITE_P(FourthByte, WindowPicture,
                         ::testing::Values(FourthByteCase{"Opaque", 0xFF},
                                           FourthByteCase{"Clear", 0x00},
                                           FourthByteCase{"Half", 0x80}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
