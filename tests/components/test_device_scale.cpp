// Painting on a screen of device pixel ratio 2 (this test runs with QT_SCALE_FACTOR=2): what
// the layer paints is drawn at the screen's own resolution, not as 2 x 2 blocks of a picture
// made at scale 1.
#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/ThreeJumper.h"
#include "platform/controls/Forms.h"
#include "platform/qt/Peers.h"
#include "platform/stdctrls/StdCtrls.h"
#include "tests/support/BoardHighlightInside.h"

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QWidget* WindowOf(const TForm* Form) {
    return WidgetOfControl(Form);
}

// The part of a window picture that shows a control, in device pixels.
QImage PartOf(const QImage& Window, const TControl& C) {
    const qreal s = Window.devicePixelRatio();
    const TPoint o = C.ClientToScreen(TPoint{0, 0});
    const TPoint f = C.ParentForm()->ClientToScreen(TPoint{0, 0});
    return Window.copy(QRect(QPoint(qRound((o.X - f.X) * s), qRound((o.Y - f.Y) * s)),
                             QSize(qRound(C.Width() * s), qRound(C.Height() * s))));
}

// Counts aligned 2 x 2 cells of one colour, and all cells.
struct Cells {
    int Uniform = 0;
    int All = 0;
};
Cells CountCells(const QImage& Part) {
    Cells c;
    for (int y = 0; y + 1 < Part.height(); y += 2)
        for (int x = 0; x + 1 < Part.width(); x += 2) {
            const QRgb p = Part.pixel(x, y);
            ++c.All;
            if (Part.pixel(x + 1, y) == p && Part.pixel(x, y + 1) == p &&
                Part.pixel(x + 1, y + 1) == p)
                ++c.Uniform;
        }
    return c;
}

// Pixels whose colour is none of Colors: the blend along an edge drawn at device resolution.
int BlendedPixels(const QImage& Part, std::initializer_list<TColor> Colors) {
    int n = 0;
    for (int y = 0; y < Part.height(); ++y)
        for (int x = 0; x < Part.width(); ++x) {
            const QRgb p = Part.pixel(x, y);
            const TColor c = RGB(qRed(p), qGreen(p), qBlue(p));
            bool known = false;
            for (TColor k : Colors)
                known = known || ColorToRGB(k) == c;
            n += known ? 0 : 1;
        }
    return n;
}

struct ScaledScreen : ::testing::Test {
    TOwned<TForm> Form{new TForm(nullptr)};
    TLabel* Label = nullptr;
    TThreeJumper* Jumper = nullptr;
    TBoardHighlight* Circle = nullptr;

    void SetUp() override {
        ASSERT_EQ(qApp->devicePixelRatio(), 2.0) << "run with QT_SCALE_FACTOR=2";
        Form->SetPosition(poDesigned);
        Form->SetBounds(10, 10, 320, 260);
        Form->SetColor(clWhite);

        auto* board = new TBoardImage(Form.get());
        board->SetCenterOnForm(false);
        board->SetAutoSize(false);
        board->SetBounds(0, 0, 200, 150);
        board->Picture()->LoadFromResource("board.jpg");
        board->SetParent(Form.get());
        Circle = new TBoardHighlight(board);
        Circle->SetBounds(60, 40, 46, 41);
        Circle->SetParent(board);

        Label = new TLabel(Form.get());
        Label->SetLeft(10);
        Label->SetTop(170);
        Label->Font()->SetHeight(-13);
        Label->SetCaption("Group 0 jumper");
        Label->SetParent(Form.get());

        Jumper = new TThreeJumper(Form.get());
        Jumper->SetBounds(150, 170, 43, 18);
        Jumper->SetJumperState(jsLeft);
        Jumper->SetParent(Form.get());

        Form->Show();
        Application->ProcessMessages();
    }

    QImage Picture() const {
        QWidget* w = WindowOf(Form.get());
        return w ? w->grab().toImage() : QImage();
    }
};

TEST_F(ScaledScreen, LabelTextIsDrawnAtDeviceResolution) {
    const QImage window = Picture();
    ASSERT_EQ(window.devicePixelRatio(), 2.0);
    const QImage label = PartOf(window, *Label);
    EXPECT_GT(BlendedPixels(label, {clWhite, clBlack}), 0) << "edges blend the two colours";
    const Cells cells = CountCells(label);
    EXPECT_LT(cells.Uniform, cells.All) << "the text is not made of 2 x 2 blocks";
}

TEST_F(ScaledScreen, JumperIsDrawnAtDeviceResolution) {
    const QImage jumper = PartOf(Picture(), *Jumper);
    EXPECT_GT(BlendedPixels(jumper, {clBtnFace, clGray, clYellow, clMaroon, clBlack}), 0)
        << "round pins and corners blend into what is around them";
    const Cells cells = CountCells(jumper);
    EXPECT_LT(cells.Uniform, cells.All);
    // Straight edges stay sharp: the cap's one-pixel black top edge fills both device rows,
    // where a picture made at scale 1 and scaled smoothly would smear it into the cap.
    for (int y : {0, 1}) {
        const QRgb edge = jumper.pixel(8, y);
        EXPECT_EQ(RGB(qRed(edge), qGreen(edge), qBlue(edge)), ColorToRGB(clBlack)) << "row " << y;
    }
    const QRgb cap = jumper.pixel(8, 3);
    EXPECT_EQ(RGB(qRed(cap), qGreen(cap), qBlue(cap)), ColorToRGB(clMaroon));
}

TEST_F(ScaledScreen, GlyphOverThePhotographIsSmooth) {
    const QImage window = Picture();
    const QImage glyph = PartOf(window, *Circle);
    const Cells cells = CountCells(glyph);
    ASSERT_GT(cells.All, 0);
    // A photograph scaled smoothly varies inside nearly every cell; blocks never do.
    EXPECT_LT(cells.Uniform * 4, cells.All) << cells.Uniform << " of " << cells.All;
    // It shows the circle's own glyph, in place: its centre matches the glyph made at scale 1.
    const TBitmap& idle = *InsideOf(Circle).IdleGlyph();
    const std::uint8_t* row = idle.ScanLine(idle.Height() / 2) + idle.Width() / 2 * 4;
    const QRgb centre = glyph.pixel(glyph.width() / 2, glyph.height() / 2);
    EXPECT_NEAR(qBlue(centre), row[0], 24);
    EXPECT_NEAR(qGreen(centre), row[1], 24);
    EXPECT_NEAR(qRed(centre), row[2], 24);
}

} // namespace
