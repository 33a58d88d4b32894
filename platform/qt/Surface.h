#pragma once
// The Qt side of drawing. A canvas surface is either pixel memory (a 32-bit QImage, memory
// order blue, green, red, fourth byte: bitmaps) or a window being painted (a QPainter open on
// the widget, which writes straight into the window system's buffer at the screen's device
// pixel ratio). Either way it is seen from an origin through a clip rectangle, both in the
// canvas's logical pixels.
#include "platform/graphics/Graphics.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class TControl;

struct CanvasSurface {
    QImage* Image = nullptr;     // pixel memory, or nullptr for a window
    QPainter* Painter = nullptr; // a window: the painter of the current paint event
    QPoint Origin; // where the canvas's (0, 0) lies, in image or widget logical pixels
    QRect Clip;    // image or widget logical pixels
    // Device pixels per logical pixel: the window's ratio, or the scale a bitmap was made at.
    qreal Scale = 1;
    // A window cannot be read back: this paints again, at scale 1, what lies beneath Reader
    // (the control that draws on the surface) for a rectangle in widget coordinates.
    std::function<QImage(const QRect&, const TControl* Reader)> ReadBack;
    const TControl* Reader = nullptr;
    QRect Bounds; // a window: the widget's rectangle
    // A window painting a region of several rectangles: those rectangles (widget coordinates).
    std::vector<QRect> Region;
    // Set for a bitmap's own surface, which owns its image; other surfaces borrow theirs.
    std::unique_ptr<QImage> Owned;
};

// A surface over an image that the caller keeps alive for the surface's lifetime. The image
// must have 32 bits per pixel; no QPainter may be active on it while the canvas draws.
TCanvas::SurfacePtr MakeSurface(QImage* Image, QPoint Origin, QRect Clip);
// A surface over a widget while it paints; Painter is open on the widget.
TCanvas::SurfacePtr MakeWindowSurface(QPainter* Painter, QRect Bounds, QRect Clip, qreal Scale,
                                      std::function<QImage(const QRect&, const TControl*)> ReadBack,
                                      std::vector<QRect> Region = {});

QColor ToQColor(TColor Color);
TColor FromQColor(const QColor& Color);

// Whether fontconfig lists the family itself (aliases are not looked at).
bool FamilyInstalled(const QString& Family);
// The installed family that stands in for a font name that form data gives (MS Sans Serif,
// Tahoma, Verdana...).
QString FontFamilyFor(const String& Name);
QFont ToQFont(const TFont& Font);

// The layer's 8-bit text: UTF-8 when it is valid UTF-8, otherwise Latin-1.
QString TextToQString(const String& Text);
String QStringToText(const QString& Text);
