// One focus indicator for every control that takes the keyboard focus: a solid ring in a colour
// that stands out from the window's background by at least 4.5 : 1, drawn whenever a control
// has the focus (not only after a Tab, as the desktop style does), around buttons and text
// areas too.
#include "platform/qt/QtSupport.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTextEdit>
#include <algorithm>
#include <cmath>

namespace {
constexpr qreal kWantedContrast = 4.5;

qreal Channel(int Value) {
    const qreal c = Value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

qreal Luminance(const QColor& C) {
    const QColor rgb = C.toRgb();
    return 0.2126 * Channel(rgb.red()) + 0.7152 * Channel(rgb.green()) +
           0.0722 * Channel(rgb.blue());
}

// A text area draws its own frame; with the focus that frame is the ring, so it is as wide.
bool IsTextArea(const QWidget* W) {
    return qobject_cast<const QTextEdit*>(W) != nullptr;
}

class FocusStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement Element, const QStyleOption* Option, QPainter* Painter,
                       const QWidget* Widget) const override {
        if (Element == PE_FrameFocusRect) {
            DrawFocusRing(*Painter, Option->rect, Option->palette, false);
            return;
        }
        if (Element == PE_Frame && IsTextArea(Widget) && (Option->state & State_HasFocus)) {
            DrawFocusRing(*Painter, Option->rect, Option->palette, false);
            return;
        }
        QProxyStyle::drawPrimitive(Element, Option, Painter, Widget);
    }

    // A button's own focus mark is a thin line in the desktop style; the ring takes its place.
    void drawControl(ControlElement Element, const QStyleOption* Option, QPainter* Painter,
                     const QWidget* Widget) const override {
        QProxyStyle::drawControl(Element, Option, Painter, Widget);
        if (Element == CE_PushButton && (Option->state & State_HasFocus))
            DrawFocusRing(*Painter, Option->rect, Option->palette, false);
    }

    int pixelMetric(PixelMetric Metric, const QStyleOption* Option,
                    const QWidget* Widget) const override {
        if (Metric == PM_DefaultFrameWidth && IsTextArea(Widget)) return kFocusRingWidth;
        return QProxyStyle::pixelMetric(Metric, Option, Widget);
    }
};
} // namespace

qreal ContrastRatio(const QColor& A, const QColor& B) {
    const qreal la = Luminance(A), lb = Luminance(B);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor FocusRingColor(const QPalette& Palette) {
    const QColor background = Palette.color(QPalette::Window);
    QColor ring = Palette.color(QPalette::Highlight);
    // Darker on a light window, lighter on a dark one, until it stands out enough.
    const bool lightWindow = Luminance(background) > 0.18;
    for (int step = 0; step < 20 && ContrastRatio(ring, background) < kWantedContrast; ++step)
        ring = lightWindow ? ring.darker(115) : ring.lighter(115);
    if (ContrastRatio(ring, background) < kWantedContrast)
        ring = lightWindow ? Qt::black : Qt::white;
    return ring;
}

void DrawFocusRing(QPainter& Painter, const QRect& Around, const QPalette& Palette, bool Round) {
    Painter.save();
    Painter.setRenderHint(QPainter::Antialiasing, Round);
    QPen pen(FocusRingColor(Palette), kFocusRingWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    Painter.setPen(pen);
    Painter.setBrush(Qt::NoBrush);
    // The pen is centred on the path: inset by half its width, it stays inside Around.
    const qreal inset = kFocusRingWidth / 2.0;
    const QRectF r = QRectF(Around).adjusted(inset, inset, -inset, -inset);
    if (Round)
        Painter.drawEllipse(r);
    else
        Painter.drawRect(r);
    Painter.restore();
}

namespace {
// The desktop style shows the focus only after a key moved it there; here it shows whichever
// way the focus came (a click, a window that opens on a control).
class ShowFocusFilter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* Watched, QEvent* E) override {
        if (E->type() == QEvent::FocusIn)
            if (auto* w = qobject_cast<QWidget*>(Watched))
                w->window()->setAttribute(Qt::WA_KeyboardFocusChange, true);
        return false;
    }
};
} // namespace

void InstallFocusStyle() {
    if (As<FocusStyle>(QApplication::style())) return;
    QApplication::setStyle(new FocusStyle(QApplication::style()->name()));
    qApp->installEventFilter(new ShowFocusFilter(qApp));
}
