#include "platform/qt/Surface.h"

#include "platform/seam/CanvasBinding.h"
#include "platform/seam/Peer.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QStringDecoder>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>

// Format_RGB32 keeps blue, green, red, fourth byte in memory only on little-endian machines.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "pixel memory order assumes little-endian");

namespace {

QRect ToQRect(const TRect& R) {
    return QRect(R.Left, R.Top, R.Width(), R.Height());
}

TRect FromQRect(const QRect& R) {
    return TRect{R.left(), R.top(), R.left() + R.width(), R.top() + R.height()};
}

TCanvas::SurfacePtr NewSurface() {
    return TCanvas::SurfacePtr(new CanvasSurface);
}

bool HasImage(const TCanvas::Surface* S) {
    return S && S->Image && !S->Image->isNull();
}

bool Drawable(const TCanvas::Surface* S) {
    return S && (S->Painter || HasImage(S));
}

// The surface's memory seen pixel for pixel, whatever its scale.
template <class View, class Bits> View MemoryOf(const TCanvas::Surface& S, Bits* B) {
    View v;
    v.Bits = B;
    v.Stride = static_cast<int>(S.Image->bytesPerLine());
    v.Width = S.Image->width();
    v.Height = S.Image->height();
    v.Origin = TPoint{S.Origin.x(), S.Origin.y()};
    v.Clip = FromQRect(S.Clip & S.Image->rect());
    return v;
}

// A surface drawn on through a painter: logical coordinates, no memory.
template <class View, class Surface> View PaintedOf(Surface& S) {
    View v;
    v.Painted = &S;
    v.Origin = TPoint{S.Origin.x(), S.Origin.y()};
    v.Clip = FromQRect(S.Clip);
    return v;
}

// A painter for one drawing call, in the surface's logical coordinates and clipped to it: the
// window's own painter (its state restored afterwards) or a new one on the image.
class SurfacePainter {
  public:
    explicit SurfacePainter(const TCanvas::Surface& S) {
        if (S.Painter) {
            FPainter = S.Painter;
            FPainter->save();
        } else {
            FOwn.emplace(S.Image);
            FPainter = &*FOwn;
        }
        FPainter->setClipRect(S.Clip, Qt::IntersectClip);
    }
    ~SurfacePainter() {
        if (!FOwn) FPainter->restore();
    }
    SurfacePainter(const SurfacePainter&) = delete;
    SurfacePainter& operator=(const SurfacePainter&) = delete;
    bool Active() const { return FPainter->isActive(); }
    QPainter* operator->() const { return FPainter; }
    QPainter& operator*() const { return *FPainter; }

  private:
    QPainter* FPainter = nullptr;
    std::optional<QPainter> FOwn;
};

// The fourth byte made opaque, so that no compositing step reads it as transparency.
QImage Opaque(QImage Part) {
    Part = Part.convertToFormat(QImage::Format_RGB32);
    // Whole pixels and sizes read once, so that the compiler can do several at a time.
    const int width = Part.width(), height = Part.height();
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(Part.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] |= 0xFF000000u;
    }
    return Part;
}

// The part Band of a picture of 32-bit RGB pixels, sharing its memory; null for another format
// or a band that does not lie wholly inside.
QImage BandOf(const QImage& Image, const QRect& Band) {
    if (Image.format() != QImage::Format_RGB32 || !Image.rect().contains(Band)) return {};
    return QImage(Image.constBits() + Band.y() * Image.bytesPerLine() + Band.x() * 4, Band.width(),
                  Band.height(), Image.bytesPerLine(), QImage::Format_RGB32);
}

// Whether every pixel's fourth byte is already opaque: then the picture can be drawn as it
// lies, without a copy made opaque. Read as Opaque writes it, so that the compiler can do
// several pixels at a time.
bool AllOpaque(const QImage& Part) {
    const int width = Part.width(), height = Part.height();
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(Part.constScanLine(y));
        QRgb all = 0xFF000000u;
        for (int x = 0; x < width; ++x)
            all &= line[x];
        if (all != 0xFF000000u) return false;
    }
    return true;
}

// Draws Part (Scale device pixels per logical pixel) into DestRect of Dest (canvas
// coordinates): one to one where the device sizes match, smoothly scaled elsewhere.
void DrawPart(TCanvas::Surface& Dest, const TRect& DestRect, const QImage& Part) {
    SurfacePainter p(Dest);
    if (!p.Active()) return;
    const QRectF target(QRectF(ToQRect(DestRect)).translated(Dest.Origin));
    const QRectF device = p->deviceTransform().mapRect(target);
    if (device.size() != QSizeF(Part.size())) p->setRenderHint(QPainter::SmoothPixmapTransform);
    p->drawImage(target, Part, QRectF(Part.rect()));
}

} // namespace

void FreeCanvasSurface(CanvasSurface* S) {
    delete S;
}

bool SurfaceDrawable(const TCanvas::Surface& S) {
    return Drawable(&S);
}

TCanvas::SurfacePtr MakeSurface(QImage* Image, QPoint Origin, QRect Clip) {
    if (Image && !Image->isNull() && Image->depth() != 32)
        throw EInvalidOperation("A canvas needs an image with 32 bits per pixel");
    auto s = NewSurface();
    s->Image = Image;
    s->Origin = Origin;
    s->Clip = Image ? Clip & Image->rect() : QRect();
    return s;
}

TCanvas::SurfacePtr MakeWindowSurface(QPainter* Painter, QRect Bounds, QRect Clip, qreal Scale,
                                      std::function<QImage(const QRect&, const TControl*)> ReadBack,
                                      std::vector<QRect> Region) {
    auto s = NewSurface();
    s->Painter = Painter;
    s->Bounds = Bounds;
    s->Clip = Clip & Bounds;
    s->Scale = Scale;
    s->ReadBack = std::move(ReadBack);
    if (Region.size() > 1) s->Region = std::move(Region);
    return s;
}

TCanvas::SurfacePtr MakeSubSurface(const TCanvas& Parent, const TRect& R, const TControl* Reader) {
    const TCanvas::Surface* p = Parent.GetSurface();
    if (!p) return nullptr;
    auto s = NewSurface();
    s->Image = p->Image;
    s->Painter = p->Painter;
    s->Origin = p->Origin + QPoint(R.Left, R.Top);
    s->Clip = p->Clip & QRect(s->Origin, QSize(R.Width(), R.Height()));
    s->Scale = p->Scale;
    s->ReadBack = p->ReadBack;
    s->Reader = Reader;
    s->Bounds = p->Bounds;
    return s;
}

TPixelView SurfacePixels(TCanvas::Surface& S) {
    if (S.Painter || (HasImage(&S) && S.Scale != 1.0)) return PaintedOf<TPixelView>(S);
    if (!HasImage(&S)) return {};
    return MemoryOf<TPixelView>(S, S.Image->bits());
}

TConstPixelView SurfacePixelsForReading(const TCanvas::Surface& S) {
    if (S.Painter || (HasImage(&S) && S.Scale != 1.0)) return PaintedOf<TConstPixelView>(S);
    if (!HasImage(&S)) return {};
    return MemoryOf<TConstPixelView>(S, S.Image->constBits());
}

TPixelView SurfaceMemory(TCanvas::Surface& S) {
    if (!HasImage(&S)) return {};
    return MemoryOf<TPixelView>(S, S.Image->bits());
}

TConstPixelView SurfaceMemoryForReading(const TCanvas::Surface& S) {
    if (!HasImage(&S)) return {};
    return MemoryOf<TConstPixelView>(S, S.Image->constBits());
}

double SurfaceScale(const TCanvas::Surface& S) {
    return S.Scale;
}

TRect SurfaceClipRect(const TCanvas::Surface& S) {
    return FromQRect(S.Clip.translated(-S.Origin));
}

bool SurfaceReaches(const TCanvas::Surface& S, const TRect& R) {
    const QRect r = ToQRect(R).translated(S.Origin);
    if (!r.intersects(S.Clip)) return false;
    return S.Region.empty() || std::any_of(S.Region.begin(), S.Region.end(),
                                           [&r](const QRect& p) { return p.intersects(r); });
}

void SurfaceFillBlock(TCanvas::Surface& S, int X1, int Y1, int X2, int Y2, TColor Color) {
    if (!Drawable(&S)) return;
    SurfacePainter p(S);
    if (p.Active()) p->fillRect(QRect(X1, Y1, X2 - X1, Y2 - Y1), ToQColor(Color));
}

void SurfaceSmoothShape(TCanvas::Surface& S, int X1, int Y1, int X2, int Y2, int CW, int CH,
                        const TPen& Pen, const TBrush& Brush) {
    if (!Drawable(&S)) return;
    SurfacePainter p(S);
    if (!p.Active()) return;
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    const QRectF box = QRectF(X1, Y1, X2 - X1, Y2 - Y1).translated(S.Origin);
    auto shape = [&](qreal inset) {
        QPainterPath path;
        const QRectF r = box.adjusted(inset, inset, -inset, -inset);
        if (r.isEmpty()) return path;
        const qreal rx = std::max<qreal>(0, std::abs(CW) / 2.0 - inset);
        const qreal ry = std::max<qreal>(0, std::abs(CH) / 2.0 - inset);
        if (rx <= 0 || ry <= 0)
            path.addRect(r);
        else
            path.addRoundedRect(r, std::min(rx, r.width() / 2), std::min(ry, r.height() / 2));
        return path;
    };
    const int width = Pen.Style() == psClear ? 0 : std::max(1, Pen.Width());
    const QPainterPath outer = shape(0);
    const QPainterPath inner = width ? shape(width) : outer;
    if (width)
        p->fillPath(Brush.Style() == bsSolid ? outer : outer.subtracted(inner),
                    ToQColor(Pen.Color()));
    if (Brush.Style() == bsSolid) p->fillPath(inner, ToQColor(Brush.Color()));
}

TColor SurfaceReadPixel(const TCanvas::Surface& S, int X, int Y) {
    const QPoint at = QPoint(X, Y) + S.Origin;
    if (!S.Clip.contains(at)) return -1;
    if (HasImage(&S)) {
        const QPoint d(static_cast<int>(at.x() * S.Scale), static_cast<int>(at.y() * S.Scale));
        return S.Image->valid(d) ? FromQColor(S.Image->pixelColor(d)) : -1;
    }
    if (!S.ReadBack) return -1;
    const QImage one = S.ReadBack(QRect(at, QSize(1, 1)), S.Reader);
    return one.isNull() ? -1 : FromQColor(one.pixelColor(0, 0));
}

void SurfaceCopy(TCanvas::Surface& Dest, const TRect& DestRect, const TCanvas::Surface& Src,
                 const TRect& SrcRect, const TColor* SkipColor) {
    if (!Drawable(&Dest)) return;
    TRect destRect = DestRect;
    TRect srcRect = SrcRect;
    QImage part;
    if (HasImage(&Src)) {
        // One to one, only what can land inside the destination's clip is taken: a paint of a
        // small region then copies a small part of a large picture.
        if (DestRect.Width() == SrcRect.Width() && DestRect.Height() == SrcRect.Height() &&
            Src.Scale == std::floor(Src.Scale)) {
            const QRect dest = ToQRect(DestRect);
            const QRect visible = dest & Dest.Clip.translated(-Dest.Origin);
            if (visible.isEmpty()) return;
            const QPoint shift = visible.topLeft() - dest.topLeft();
            destRect = Bounds(visible.left(), visible.top(), visible.width(), visible.height());
            srcRect = Bounds(SrcRect.Left + shift.x(), SrcRect.Top + shift.y(), visible.width(),
                             visible.height());
        }
        const QRect logical = ToQRect(srcRect).translated(Src.Origin);
        const QRect device((QPointF(logical.topLeft()) * Src.Scale).toPoint(),
                           (QSizeF(logical.size()) * Src.Scale).toSize());
        if (Dest.Painter && !SkipColor && Src.Scale == 1.0 && Dest.Scale == 1.0 &&
            destRect.Width() == srcRect.Width() && destRect.Height() == srcRect.Height()) {
            // Pixel for pixel into a window: a band at a time, so that a large picture is
            // never held twice.
            constexpr int kBandRows = 64;
            for (int y = 0; y < device.height(); y += kBandRows) {
                const int rows = std::min(kBandRows, device.height() - y);
                const QRect band(device.x(), device.y() + y, device.width(), rows);
                const TRect to = Bounds(destRect.Left, destRect.Top + y, destRect.Width(), rows);
                const QImage view = BandOf(*Src.Image, band);
                DrawPart(Dest, to,
                         !view.isNull() && AllOpaque(view) ? view : Opaque(Src.Image->copy(band)));
            }
            return;
        }
        part = Src.Image->copy(device);
    } else if (Src.Painter && Src.ReadBack) {
        // Only what lies inside the window can be painted again.
        QRect want = ToQRect(SrcRect).translated(Src.Origin);
        const QRect have = want & Src.Bounds;
        if (have.isEmpty()) return;
        if (DestRect.Width() == SrcRect.Width() && DestRect.Height() == SrcRect.Height()) {
            const QPoint shift = have.topLeft() - want.topLeft();
            destRect = Bounds(DestRect.Left + shift.x(), DestRect.Top + shift.y(), have.width(),
                              have.height());
            want = have;
        }
        part = Src.ReadBack(want, Src.Reader);
        srcRect = Bounds(0, 0, part.width(), part.height());
    } else {
        return;
    }
    if (part.isNull()) return;
    if (HasImage(&Dest) && Dest.Scale == 1.0 &&
        part.size() == QSize(srcRect.Width(), srcRect.Height())) {
        // Pixel memory at scale 1 on both sides: the exact copy of the layer.
        part = part.convertToFormat(QImage::Format_RGB32);
        TCanvas::Surface from;
        from.Image = &part;
        from.Clip = part.rect();
        CopyPixels(Dest, destRect, from, Bounds(0, 0, part.width(), part.height()), SkipColor);
        return;
    }
    if (SkipColor) {
        const QRgb key = ToQColor(*SkipColor).rgb() & 0xFFFFFF;
        part = part.convertToFormat(QImage::Format_ARGB32);
        const int width = part.width(), height = part.height();
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(part.scanLine(y));
            for (int x = 0; x < width; ++x)
                line[x] = (line[x] & 0xFFFFFF) == key ? 0 : (line[x] | 0xFF000000u);
        }
    } else {
        part = Opaque(std::move(part));
    }
    DrawPart(Dest, destRect, part);
}

void GiveBitmapSurface(TCanvas& Canvas) {
    auto s = NewSurface();
    s->Owned = std::make_unique<QImage>();
    s->Image = s->Owned.get();
    Canvas.SetSurface(std::move(s));
}

void ResizeBitmapSurface(TCanvas::Surface& S, int Width, int Height, double Scale) {
    QImage next;
    if (Width > 0 && Height > 0) {
        const int w = static_cast<int>(std::ceil(Width * Scale));
        const int h = static_cast<int>(std::ceil(Height * Scale));
        next = QImage(w, h, QImage::Format_RGB32);
        if (next.isNull())
            throw EOutOfResources("Not enough memory for a bitmap of " + IntToStr(Width) + " x " +
                                  IntToStr(Height) + " pixels");
        next.fill(0xFFFFFFFFu);
        next.setDevicePixelRatio(Scale);
        const QImage& old = *S.Image;
        if (S.Scale == Scale) {
            const int n = std::min(w, old.width());
            for (int y = 0; y < std::min(h, old.height()); ++y)
                std::memcpy(next.scanLine(y), old.constScanLine(y),
                            static_cast<std::size_t>(n) * 4);
        }
    }
    *S.Image = std::move(next);
    S.Scale = Scale;
}

void CopyBitmapSurface(TCanvas::Surface& Dest, const TCanvas::Surface& Src) {
    // Shared until one side writes: a copied picture costs no memory of its own.
    *Dest.Image = Src.Image ? *Src.Image : QImage();
    Dest.Scale = Src.Scale;
}

void FitSurfaceToImage(TCanvas::Surface& S) {
    S.Origin = QPoint(0, 0);
    if (!S.Image) {
        S.Clip = QRect();
        return;
    }
    // Rounded down: at a fractional scale the device pixels can reach past the bitmap's own
    // size, and the clip must not.
    const QSizeF logical = S.Image->deviceIndependentSize();
    S.Clip = QRect(0, 0, static_cast<int>(logical.width()), static_cast<int>(logical.height()));
}

QColor ToQColor(TColor Color) {
    const TColor c = ColorToRGB(Color);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

TColor FromQColor(const QColor& Color) {
    return RGB(Color.red(), Color.green(), Color.blue());
}

bool FamilyInstalled(const QString& Family) {
    // One look at the whole list: asking fontconfig about a single family resolves its
    // aliases through every configuration rule, which costs more than the rest of a start's
    // text handling.
    static const QSet<QString> installed = [] {
        QSet<QString> names;
        for (const QString& f : QFontDatabase::families())
            names.insert(f.toCaseFolded());
        return names;
    }();
    return installed.contains(Family.toCaseFolded());
}

namespace {
QString ResolveFamily(const String& Name) {
    struct Substitute {
        const char* Name;
        std::initializer_list<const char*> Families;
    };
    // Installed families of close metrics, first one present wins. Tahoma is a narrowed
    // Verdana, so it takes the condensed cut of the family that stands in for Verdana.
    static const Substitute table[] = {
        {"MS Sans Serif", {"Liberation Sans", "Arimo", "DejaVu Sans"}},
        {"Microsoft Sans Serif", {"Liberation Sans", "Arimo", "DejaVu Sans"}},
        {"MS Shell Dlg", {"Liberation Sans", "Arimo", "DejaVu Sans"}},
        {"MS Shell Dlg 2", {"Liberation Sans", "Arimo", "DejaVu Sans"}},
        {"Tahoma", {"DejaVu Sans Condensed", "Liberation Sans", "Arimo", "DejaVu Sans"}},
        {"Arial", {"Liberation Sans", "Arimo", "DejaVu Sans"}},
        {"System", {"Liberation Sans", "Arimo", "DejaVu Sans"}},
        {"Verdana", {"DejaVu Sans"}},
        {"Times New Roman", {"Liberation Serif", "Tinos", "DejaVu Serif"}},
        {"Courier New", {"Liberation Mono", "Cousine", "DejaVu Sans Mono"}},
        {"Courier", {"Liberation Mono", "Cousine", "DejaVu Sans Mono"}},
    };
    for (const Substitute& s : table) {
        if (!SameText(s.Name, Name)) continue;
        for (const char* family : s.Families)
            if (FamilyInstalled(family)) return family;
    }
    // A name of the form data may also be one of fontconfig's aliases (Sans, Helvetica).
    const QString own = TextToQString(Name);
    if (!own.isEmpty() && (FamilyInstalled(own) || QFontDatabase::hasFamily(own))) return own;
    return QStringLiteral("DejaVu Sans");
}
} // namespace

QString FontFamilyFor(const String& Name) {
    // Asking the font database costs far more than the rest of a text draw; a name's answer
    // does not change while the program runs.
    static std::unordered_map<String, QString> resolved;
    auto it = resolved.find(Name);
    if (it == resolved.end()) it = resolved.emplace(Name, ResolveFamily(Name)).first;
    return it->second;
}

namespace {
QFont MakeQFont(const String& Name, int Height, TFontStyles Style) {
    QFont f(FontFamilyFor(Name));
    int pixels = 11;
    if (Height < 0) {
        pixels = -Height;
    } else if (Height > 0) {
        // A positive height is the whole cell; the character height is a share of it.
        f.setPixelSize(Height);
        const int cell = QFontMetrics(f).height();
        pixels = cell > 0 ? std::max(1, Height * Height / cell) : Height;
    }
    f.setPixelSize(pixels);
    f.setBold(Style.Contains(fsBold));
    f.setItalic(Style.Contains(fsItalic));
    f.setUnderline(Style.Contains(fsUnderline));
    f.setStrikeOut(Style.Contains(fsStrikeOut));
    f.setKerning(false);
    // Full hinting puts every glyph on whole pixels: text measured for a box fits it when
    // drawn, and each glyph is rendered once. The platform's default (slight) hinting places
    // glyphs at fractions of a pixel and renders a glyph again for each fraction it lands on,
    // which costs a start more than the TrueType interpreter that full hinting runs.
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}
} // namespace

QFont ToQFont(const TFont& Font) {
    // A program uses a handful of fonts; each is made once.
    struct Key {
        String Name;
        int Height;
        unsigned Style;
        bool operator<(const Key& o) const {
            return std::tie(Name, Height, Style) < std::tie(o.Name, o.Height, o.Style);
        }
    };
    static std::map<Key, QFont> made;
    const Key key{Font.Name(), Font.Height(), Font.Style().Bits()};
    auto it = made.find(key);
    if (it == made.end())
        it = made.emplace(key, MakeQFont(Font.Name(), Font.Height(), Font.Style())).first;
    return it->second;
}

QString TextToQString(const String& Text) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString s = decoder(QByteArrayView(Text.data(), static_cast<qsizetype>(Text.size())));
    if (decoder.hasError())
        return QString::fromLatin1(Text.data(), static_cast<qsizetype>(Text.size()));
    return s;
}

String QStringToText(const QString& Text) {
    return Text.toStdString();
}

void SurfaceTextOut(TCanvas::Surface& S, const TCanvas& Canvas, int X, int Y, const String& Text) {
    if (!Drawable(&S)) return;
    SurfacePainter p(S);
    if (!p.Active()) return;
    p->translate(S.Origin);
    const QFont font = ToQFont(*Canvas.Font());
    const QFontMetrics fm(font);
    const QString text = TextToQString(Text);
    if (Canvas.Brush()->Style() == bsSolid)
        p->fillRect(QRect(X, Y, fm.horizontalAdvance(text), fm.height()),
                    ToQColor(Canvas.Brush()->Color()));
    p->setFont(font);
    p->setPen(ToQColor(Canvas.Font()->Color()));
    p->drawText(QPoint(X, Y + fm.ascent()), text);
}

TPoint FontTextExtent(const TFont& Font, const String& Text) {
    const QFontMetrics fm(ToQFont(Font));
    return TPoint{fm.horizontalAdvance(TextToQString(Text)), fm.height()};
}

int SurfaceDrawText(TCanvas::Surface* S, const TCanvas& Canvas, const String& Text, TRect& R,
                    unsigned Flags) {
    const QFont font = ToQFont(*Canvas.Font());
    const QFontMetrics fm(font);
    const QString text = TextToQString(Text);
    const bool single = (Flags & DT_SINGLELINE) != 0;
    int layout = 0;
    if (!(Flags & DT_NOPREFIX)) layout |= Qt::TextShowMnemonic;
    if (single)
        layout |= Qt::TextSingleLine;
    else if (Flags & DT_WORDBREAK)
        layout |= Qt::TextWordWrap;

    if (Flags & DT_CALCRECT) {
        if (text.isEmpty()) {
            R.Right = R.Left;
            R.Bottom = R.Top;
            return 0;
        }
        const bool wraps = (layout & Qt::TextWordWrap) != 0;
        const QRect box(0, 0, wraps ? std::max(R.Width(), 1) : 1 << 20, 1 << 20);
        const QRect used = fm.boundingRect(box, layout | Qt::AlignLeft | Qt::AlignTop, text);
        // A measured text is as high as its lines, each one font height, whatever leading
        // the font adds between lines.
        const int spacing = std::max(1, fm.lineSpacing());
        const int lines = std::max(1, (used.height() + spacing / 2) / spacing);
        R.Right = R.Left + used.width();
        R.Bottom = R.Top + lines * fm.height();
        return lines * fm.height();
    }

    int align = Qt::AlignLeft;
    if (Flags & DT_CENTER)
        align = Qt::AlignHCenter;
    else if (Flags & DT_RIGHT)
        align = Qt::AlignRight;
    if (single && (Flags & DT_VCENTER))
        align |= Qt::AlignVCenter;
    else if (single && (Flags & DT_BOTTOM))
        align |= Qt::AlignBottom;
    else
        align |= Qt::AlignTop;
    const QRect box = ToQRect(R);
    const QRect used = fm.boundingRect(box, layout | align, text);
    if (Drawable(S) && !text.isEmpty()) {
        SurfacePainter p(*S);
        if (p.Active()) {
            p->translate(S->Origin);
            p->setClipRect(box, Qt::IntersectClip);
            if (Canvas.Brush()->Style() == bsSolid)
                p->fillRect(used, ToQColor(Canvas.Brush()->Color()));
            p->setFont(font);
            p->setPen(ToQColor(Canvas.Font()->Color()));
            p->drawText(box, layout | align, text);
        }
    }
    return text.isEmpty() ? 0 : used.height();
}

void SurfaceStretch(TCanvas::Surface& Dest, const TRect& DestRect, const TCanvas::Surface& Src,
                    const TRect& SrcRect) {
    if (!Drawable(&Dest) || !HasImage(&Src) || DestRect.IsEmpty() || SrcRect.IsEmpty()) return;
    // Pixels outside the source image come out black.
    const QRect logical = ToQRect(SrcRect).translated(Src.Origin);
    const QRect device((QPointF(logical.topLeft()) * Src.Scale).toPoint(),
                       (QSizeF(logical.size()) * Src.Scale).toSize());
    QImage part = Opaque(Src.Image->copy(device));
    SurfacePainter p(Dest);
    if (!p.Active()) return;
    p->translate(Dest.Origin);
    p->setRenderHint(QPainter::SmoothPixmapTransform);
    p->drawImage(ToQRect(DestRect), part);
}
