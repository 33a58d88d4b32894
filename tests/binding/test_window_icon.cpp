// The window icon: the embedded picture stands in where the icon theme lacks the program's
// icon, with its own size, and is the embedded picture when drawn.
#include "platform/objects/Classes.h"
#include "platform/seam/Platform.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {
// An id that no icon theme has, so that the embedded picture is what the window shows.
constexpr const char* kNoThemeIcon = "settings-test-no-such-icon";

TEST(WindowIcon, IsTheEmbeddedPictureWhereTheThemeHasNone) {
    SetDesktopIdentity(kNoThemeIcon, "tarn8812-settings.png");
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(128, 128)});

    const unsigned char* data = nullptr;
    std::size_t size = 0;
    ASSERT_TRUE(FindResourceData("tarn8812-settings.png", data, size));
    QPixmap expected;
    ASSERT_TRUE(expected.loadFromData(data, static_cast<uint>(size), "PNG"));
    const QImage drawn = icon.pixmap(QSize(128, 128)).toImage();
    ASSERT_EQ(drawn.size(), QSize(128, 128));
    EXPECT_EQ(drawn, expected.toImage());
    // Asked for less, it comes scaled down, never up past its own size.
    EXPECT_EQ(icon.actualSize(QSize(48, 48)), QSize(48, 48));
    EXPECT_EQ(icon.actualSize(QSize(512, 512)), QSize(128, 128));
}

TEST(WindowIcon, MissingPictureLeavesNoIcon) {
    SetDesktopIdentity(kNoThemeIcon, "no-such-picture.png");
    EXPECT_TRUE(QApplication::windowIcon().isNull());
}
} // namespace
