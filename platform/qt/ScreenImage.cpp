// The whole screen as a picture: every visible window at its place, in its stacking order, with
// a plain frame and caption drawn around what the window itself shows.
#include "platform/Peer.h"
#include "platform/qt/QtSupport.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace {
const QColor kDesktop(0x3a, 0x6e, 0x8f);
const QColor kFrame(0xd4, 0xd0, 0xc8);
const QColor kCaption(0x0a, 0x24, 0x6a);
const QColor kCaptionInactive(0x80, 0x80, 0x80);

void DrawFrame(QPainter& p, const TForm* Form, const QRect& Outer, const TNonClientMetrics& nc,
               int CaptionHeight) {
    p.fillRect(Outer, kFrame);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawRect(Outer.adjusted(0, 0, -1, -1));
    const QRect caption(Outer.left() + nc.Left, Outer.top() + nc.Left,
                        Outer.width() - nc.Left - nc.Right,
                        std::max(0, CaptionHeight - nc.Left - 1));
    if (caption.height() <= 0) return;
    p.fillRect(caption, Form->Active() ? kCaption : kCaptionInactive);
    QFont f = QGuiApplication::font();
    f.setBold(true);
    f.setPixelSize(std::max(8, caption.height() - 5));
    p.setFont(f);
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

bool SaveScreenImage(const String& FileName) {
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s || !Screen) return false;
    const qreal dpr = s->devicePixelRatio();
    const QSize logical = s->geometry().size();
    const QSize pixels = OffscreenScreenPixels();
    QImage image(pixels.isEmpty() ? logical * dpr : pixels, QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    image.fill(kDesktop);
    QPainter p(&image);
    // Forms are placed in desktop coordinates; the picture starts at the screen's corner.
    p.translate(-s->geometry().topLeft());
    std::vector<TForm*> forms = Screen->FormsByZOrder();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
        const TForm* f = *it;
        QWidget* w = WindowOfForm(f);
        if (!w) continue;
        // The layer's outer bounds and frame; the window's own picture holds its menu bar.
        const TNonClientMetrics nc = f->NonClient();
        const int menu = f->Peer() ? static_cast<FormPeer*>(f->Peer())->MenuBarHeight() : 0;
        const QRect outer(f->Left(), f->Top(), f->Width(), f->Height());
        DrawFrame(p, f, outer, nc, nc.Top - menu);
        p.drawPixmap(QPoint(f->Left() + nc.Left, f->Top() + nc.Top - menu), w->grab());
    }
    p.end();
    return image.save(TextToQString(FileName), "PNG");
}
