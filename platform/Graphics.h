#pragma once
// Fonts, pens, brushes, canvases, bitmaps, JPEG graphics and pictures. Each has its own
// header; this one gathers them.
#include "platform/Bitmap.h"
#include "platform/Brush.h"
#include "platform/Canvas.h"
#include "platform/Font.h"
#include "platform/Graphic.h"
#include "platform/GraphicsObject.h"
#include "platform/JPEGImage.h"
#include "platform/Pen.h"
#include "platform/Picture.h"
