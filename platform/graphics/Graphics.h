#pragma once
// Fonts, pens, brushes, canvases, bitmaps, JPEG graphics and pictures. Each has its own
// header; this one gathers them.
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Graphic.h"
#include "platform/graphics/GraphicsObject.h"
#include "platform/graphics/JPEGImage.h"
#include "platform/graphics/Pen.h"
#include "platform/graphics/Picture.h"
