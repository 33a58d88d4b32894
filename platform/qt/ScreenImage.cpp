// The whole screen as a picture: every visible window at its place, in its stacking order, with
// a plain frame and caption drawn around what the window itself shows.
#include "platform/qt/QtSupport.h"
#include "platform/seam/Peer.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QSaveFile>
#include <QScreen>
#include <QWidget>

#include <optional>

namespace {
const QColor kDesktop(0x3a, 0x6e, 0x8f);
const QColor kFrame(0xd4, 0xd0, 0xc8);
const QColor kCaption(0x0a, 0x24, 0x6a);
const QColor kCaptionInactive(0x80, 0x80, 0x80);

void DrawFrame(QPainter& p, const TForm* Form, const QFont& Font, const QRect& Outer,
               const TNonClientMetrics& nc, int CaptionHeight) {
    p.fillRect(Outer, kFrame);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawRect(Outer.adjusted(0, 0, -1, -1));
    const QRect caption(Outer.left() + nc.Left, Outer.top() + nc.Left,
                        Outer.width() - nc.Left - nc.Right,
                        std::max(0, CaptionHeight - nc.Left - 1));
    if (caption.height() <= 0) return;
    p.fillRect(caption, Form->Active() ? kCaption : kCaptionInactive);
    // The window's own font, whose glyphs drawing the window has already made: a font of the
    // caption's own would be looked up and rendered again for these few words.
    p.setFont(Font);
    p.setPen(Qt::white);
    // The close box at the right end of the caption.
    const int box = caption.height() - 4;
    const QRect close(caption.right() - box - 1, caption.top() + 2, box, box);
    p.fillRect(close, kFrame);
    p.setPen(Qt::black);
    p.drawLine(close.topLeft() + QPoint(3, 3), close.bottomRight() - QPoint(3, 3));
    p.drawLine(close.topRight() + QPoint(-3, 3), close.bottomLeft() + QPoint(3, -3));
    p.setPen(Qt::white);
    p.drawText(caption.adjusted(4, 0, -box - 6, 0), Qt::AlignVCenter | Qt::AlignLeft,
               TextToQString(Form->Caption()));
}
} // namespace

namespace {
// Where a window's client area (with its menu bar) lies in the screen picture.
struct TPlaced {
    TForm* Form;
    QWidget* Window;
    QPoint Corner; // logical, from the screen's corner
    TNonClientMetrics Frame;
    int CaptionHeight; // the frame's top less the menu bar, which the window itself shows
};

// Scaled by a fraction, a window's place may fall between device pixels; the window system
// rounds it to the nearest, and so does the picture.
QPoint DeviceCorner(const QPoint& Corner, qreal Dpr) {
    return (QPointF(Corner) * Dpr).toPoint();
}

// The part of Canvas that a window of Size covers at Corner, as a picture sharing Canvas's
// pixels; null when it does not lie wholly inside.
QImage AreaOf(QImage& Canvas, const QPoint& Corner, const QSize& Size) {
    const qreal dpr = Canvas.devicePixelRatio();
    const QRect area(DeviceCorner(Corner, dpr), Size * dpr);
    if (area.isEmpty() || !Canvas.rect().contains(area)) return {};
    QImage view(Canvas.bits() + area.y() * Canvas.bytesPerLine() + area.x() * 4, area.width(),
                area.height(), Canvas.bytesPerLine(), Canvas.format());
    view.setDevicePixelRatio(dpr);
    return view;
}

// The desktop's colour where no window's frame will lie: a frame is filled whole before its
// window is drawn in it, so the pixels beneath it need no colour of their own. A frame's
// outermost device pixels are coloured as well, which a fractional scale may leave partly
// uncovered.
void FillDesktop(QImage& Canvas, const std::vector<TPlaced>& Windows, const QPoint& Origin,
                 qreal Dpr) {
    QRegion desktop(Canvas.rect());
    for (const TPlaced& p : Windows) {
        const QRectF outer(QPointF(QPoint(p.Form->Left(), p.Form->Top()) - Origin) * Dpr,
                           QSizeF(p.Form->Width(), p.Form->Height()) * Dpr);
        desktop -= outer.toAlignedRect().adjusted(1, 1, -1, -1);
    }
    QPainter painter(&Canvas);
    for (const QRect& r : desktop)
        painter.fillRect(r, kDesktop);
}

// Written under a temporary name and renamed once whole, so that a run ended part way (by its
// watchdog) never leaves a truncated picture under the real name.
bool SaveWhole(const QImage& Picture, const String& FileName) {
    QSaveFile file(TextToQString(FileName));
    return file.open(QIODevice::WriteOnly) && Picture.save(&file, "PNG") && file.commit();
}
} // namespace

std::vector<String> SaveScreenPictures(const std::vector<TFormPicture>& Forms,
                                       const String& ScreenFile) {
    std::vector<String> failed;
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s || !Screen) {
        for (const TFormPicture& f : Forms)
            failed.push_back(f.FileName);
        failed.push_back(ScreenFile);
        return failed;
    }
    const qreal dpr = s->devicePixelRatio();
    const QSize pixels =
        OffscreenScreenPixels().isEmpty() ? s->geometry().size() * dpr : OffscreenScreenPixels();
    // Forms are placed in desktop coordinates; the picture starts at the screen's corner.
    const QPoint origin = s->geometry().topLeft();
    std::vector<TPlaced> stacked;
    for (TForm* f : Screen->FormsByZOrder())
        if (QWidget* w = WindowOfForm(f)) {
            const TNonClientMetrics nc = f->NonClient();
            // The layer's outer bounds and frame; the window's own picture holds its menu bar.
            const int menu = f->Peer() ? static_cast<FormPeer*>(f->Peer())->MenuBarHeight() : 0;
            stacked.push_back({f, w, QPoint(f->Left() + nc.Left, f->Top() + nc.Top - menu) - origin,
                               nc, nc.Top - menu});
        }
    // Each window is drawn once, straight into the screen picture, and its own picture is that
    // part of it. The canvas reaches past the screen's right and bottom edges as far as a
    // window does (a maximised window's frame pushes it past the bottom), up to twice the
    // screen; the screen picture is its top-left part.
    QSize canvas = pixels;
    for (const TPlaced& p : stacked) {
        const QPoint corner = DeviceCorner(p.Corner, dpr);
        const QSize size = p.Window->size() * dpr;
        if (corner.x() < 0 || corner.y() < 0) continue;
        const QSize reach(corner.x() + size.width(), corner.y() + size.height());
        if (reach.width() <= 2 * pixels.width() && reach.height() <= 2 * pixels.height())
            canvas = canvas.expandedTo(reach);
    }
    QImage image(canvas, QImage::Format_RGB32);
    FillDesktop(image, stacked, origin, dpr);
    image.setDevicePixelRatio(dpr);
    std::vector<TFormPicture> pending = Forms;
    auto takeFile = [&pending](const TForm* f) -> std::optional<String> {
        for (auto it = pending.begin(); it != pending.end(); ++it)
            if (it->Form == f) {
                String file = it->FileName;
                pending.erase(it);
                return file;
            }
        return std::nullopt;
    };
    // From the bottom up, so that a window's own picture is written before those above it
    // cover it.
    for (auto it = stacked.rbegin(); it != stacked.rend(); ++it) {
        const TForm* f = it->Form;
        {
            QPainter p(&image);
            DrawFrame(p, f, it->Window->font(),
                      QRect(QPoint(f->Left(), f->Top()) - origin, QSize(f->Width(), f->Height())),
                      it->Frame, it->CaptionHeight);
        }
        const std::optional<String> file = takeFile(f);
        QImage area = AreaOf(image, it->Corner, it->Window->size());
        if (!area.isNull()) {
            it->Window->render(&area, QPoint(), QRegion(),
                               QWidget::DrawWindowBackground | QWidget::DrawChildren);
            if (file && !SaveWhole(area, *file)) failed.push_back(*file);
            continue;
        }
        const QPixmap own = it->Window->grab();
        {
            QPainter p(&image);
            p.drawPixmap(it->Corner, own);
        }
        if (file && !SaveWhole(own.toImage(), *file)) failed.push_back(*file);
    }
    // Forms the screen does not list are still written on their own.
    for (const TFormPicture& f : pending) {
        QWidget* w = WindowOfForm(f.Form);
        if (!w || !SaveWhole(w->grab().toImage(), f.FileName)) failed.push_back(f.FileName);
    }
    QImage screen(image.bits(), pixels.width(), pixels.height(), image.bytesPerLine(),
                  image.format());
    if (!SaveWhole(screen, ScreenFile)) failed.push_back(ScreenFile);
    return failed;
}
