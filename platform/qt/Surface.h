#pragma once
// The Qt side of drawing: a canvas surface is a 32-bit QImage (Format_RGB32, memory order
// blue, green, red, fourth byte) seen from an origin through a clip rectangle.
#include "platform/Graphics.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <memory>

struct TCanvas::Surface {
    QImage* Image = nullptr;
    QPoint Origin; // where the canvas's (0, 0) lies in the image
    QRect Clip;    // image coordinates, inside the image
    // Set for a bitmap's own surface, which owns its image; other surfaces borrow theirs.
    std::unique_ptr<QImage> Owned;
};

// A surface over an image that the caller keeps alive for the surface's lifetime. The image
// must have 32 bits per pixel; no QPainter may be active on it while the canvas draws.
std::unique_ptr<TCanvas::Surface> MakeSurface(QImage* Image, QPoint Origin, QRect Clip);
// The image a canvas draws on, or nullptr.
QImage* SurfaceImage(const TCanvas& Canvas);
QImage& BitmapImage(TBitmap& Bitmap);
const QImage& BitmapImage(const TBitmap& Bitmap);

QColor ToQColor(TColor Color);
TColor FromQColor(const QColor& Color);

// The installed family that stands in for a font name of the original platform.
QString FontFamilyFor(const String& Name);
QFont ToQFont(const TFont& Font);

// The layer's 8-bit text: UTF-8 when it is valid UTF-8, otherwise Latin-1.
QString TextToQString(const String& Text);
String QStringToText(const QString& Text);
