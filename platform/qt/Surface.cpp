#include "platform/qt/Surface.h"

#include "platform/CanvasBinding.h"
#include "platform/Peer.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QStringDecoder>
#include <cstring>
#include <initializer_list>

// Format_RGB32 keeps blue, green, red, fourth byte in memory only on little-endian machines.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "pixel memory order assumes little-endian");

namespace {

QRect ToQRect(const TRect& R) {
    return QRect(R.Left, R.Top, R.Width(), R.Height());
}

TRect FromQRect(const QRect& R) {
    return TRect{R.left(), R.top(), R.left() + R.width(), R.top() + R.height()};
}

bool HasImage(const TCanvas::Surface* S) {
    return S && S->Image && !S->Image->isNull();
}

// A painter over the surface, clipped to it, in canvas coordinates.
void PreparePainter(QPainter& P, const TCanvas::Surface& S) {
    P.setClipRect(S.Clip);
    P.translate(S.Origin);
}

template <class View, class Bits> View ViewOf(const TCanvas::Surface& S, Bits* B) {
    View v;
    v.Bits = B;
    v.Stride = static_cast<int>(S.Image->bytesPerLine());
    v.Width = S.Image->width();
    v.Height = S.Image->height();
    v.Origin = TPoint{S.Origin.x(), S.Origin.y()};
    v.Clip = FromQRect(S.Clip & S.Image->rect());
    return v;
}

} // namespace

TCanvas::TCanvas()
    : FFont(std::make_unique<TFont>()), FPen(std::make_unique<TPen>()),
      FBrush(std::make_unique<TBrush>()) {}

TCanvas::~TCanvas() = default;

void TCanvas::SetSurface(std::unique_ptr<Surface> S) {
    FSurface = std::move(S);
}

bool TCanvas::HasSurface() const {
    return HasImage(FSurface.get());
}

std::unique_ptr<TCanvas::Surface> MakeSurface(QImage* Image, QPoint Origin, QRect Clip) {
    if (Image && !Image->isNull() && Image->depth() != 32)
        throw EInvalidOperation("A canvas needs an image with 32 bits per pixel");
    auto s = std::make_unique<TCanvas::Surface>();
    s->Image = Image;
    s->Origin = Origin;
    s->Clip = Image ? Clip & Image->rect() : QRect();
    return s;
}

std::unique_ptr<TCanvas::Surface> MakeSubSurface(const TCanvas& Parent, const TRect& R) {
    const TCanvas::Surface* p = Parent.GetSurface();
    if (!p) return nullptr;
    const QPoint origin = p->Origin + QPoint(R.Left, R.Top);
    return MakeSurface(p->Image, origin, p->Clip & QRect(origin, QSize(R.Width(), R.Height())));
}

QImage* SurfaceImage(const TCanvas& Canvas) {
    return Canvas.GetSurface() ? Canvas.GetSurface()->Image : nullptr;
}

QImage& BitmapImage(TBitmap& Bitmap) {
    return *Bitmap.Canvas()->GetSurface()->Image;
}

const QImage& BitmapImage(const TBitmap& Bitmap) {
    return *Bitmap.Canvas()->GetSurface()->Image;
}

TPixelView SurfacePixels(TCanvas::Surface& S) {
    if (!HasImage(&S)) return {};
    return ViewOf<TPixelView>(S, S.Image->bits());
}

TConstPixelView SurfacePixelsForReading(const TCanvas::Surface& S) {
    if (!HasImage(&S)) return {};
    return ViewOf<TConstPixelView>(S, S.Image->constBits());
}

void GiveBitmapSurface(TCanvas& Canvas) {
    auto s = std::make_unique<TCanvas::Surface>();
    s->Owned = std::make_unique<QImage>();
    s->Image = s->Owned.get();
    Canvas.SetSurface(std::move(s));
}

void ResizeBitmapSurface(TCanvas::Surface& S, int Width, int Height) {
    QImage next;
    if (Width > 0 && Height > 0) {
        next = QImage(Width, Height, QImage::Format_RGB32);
        if (next.isNull())
            throw EOutOfResources("Not enough memory for a bitmap of " + IntToStr(Width) + " x " +
                                  IntToStr(Height) + " pixels");
        next.fill(0xFFFFFFFFu);
        const QImage& old = *S.Image;
        const int w = std::min(Width, old.width());
        for (int y = 0; y < std::min(Height, old.height()); ++y)
            std::memcpy(next.scanLine(y), old.constScanLine(y), static_cast<std::size_t>(w) * 4);
    }
    *S.Image = std::move(next);
}

void CopyBitmapSurface(TCanvas::Surface& Dest, const TCanvas::Surface& Src) {
    *Dest.Image = Src.Image ? Src.Image->copy() : QImage();
}

void FitSurfaceToImage(TCanvas::Surface& S) {
    S.Origin = QPoint(0, 0);
    S.Clip = S.Image ? S.Image->rect() : QRect();
}

QColor ToQColor(TColor Color) {
    const TColor c = ColorToRGB(Color);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

TColor FromQColor(const QColor& Color) {
    return RGB(Color.red(), Color.green(), Color.blue());
}

QString FontFamilyFor(const String& Name) {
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
            if (QFontDatabase::hasFamily(family)) return family;
    }
    const QString own = TextToQString(Name);
    if (!own.isEmpty() && QFontDatabase::hasFamily(own)) return own;
    return QStringLiteral("DejaVu Sans");
}

QFont ToQFont(const TFont& Font) {
    QFont f(FontFamilyFor(Font.Name()));
    int pixels = 11;
    if (Font.Height() < 0) {
        pixels = -Font.Height();
    } else if (Font.Height() > 0) {
        // A positive height is the whole cell; the character height is a share of it.
        f.setPixelSize(Font.Height());
        const int cell = QFontMetrics(f).height();
        pixels = cell > 0 ? std::max(1, Font.Height() * Font.Height() / cell) : Font.Height();
    }
    f.setPixelSize(pixels);
    f.setBold(Font.Style().Contains(fsBold));
    f.setItalic(Font.Style().Contains(fsItalic));
    f.setUnderline(Font.Style().Contains(fsUnderline));
    f.setStrikeOut(Font.Style().Contains(fsStrikeOut));
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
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
    if (!HasImage(&S)) return;
    QPainter p(S.Image);
    if (!p.isActive()) return;
    PreparePainter(p, S);
    const QFont font = ToQFont(*Canvas.Font());
    const QFontMetrics fm(font);
    const QString text = TextToQString(Text);
    if (Canvas.Brush()->Style() == bsSolid)
        p.fillRect(QRect(X, Y, fm.horizontalAdvance(text), fm.height()),
                   ToQColor(Canvas.Brush()->Color()));
    p.setFont(font);
    p.setPen(ToQColor(Canvas.Font()->Color()));
    p.drawText(QPoint(X, Y + fm.ascent()), text);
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
    if (HasImage(S) && !text.isEmpty()) {
        QPainter p(S->Image);
        if (p.isActive()) {
            PreparePainter(p, *S);
            p.setClipRect(box, Qt::IntersectClip);
            if (Canvas.Brush()->Style() == bsSolid)
                p.fillRect(used, ToQColor(Canvas.Brush()->Color()));
            p.setFont(font);
            p.setPen(ToQColor(Canvas.Font()->Color()));
            p.drawText(box, layout | align, text);
        }
    }
    return text.isEmpty() ? 0 : used.height();
}

void SurfaceStretch(TCanvas::Surface& Dest, const TRect& DestRect, const TCanvas::Surface& Src,
                    const TRect& SrcRect) {
    if (!HasImage(&Dest) || !HasImage(&Src) || DestRect.IsEmpty() || SrcRect.IsEmpty()) return;
    // Pixels outside the source image come out black; the fourth byte is made opaque so that
    // no compositing step reads it as transparency.
    QImage part = Src.Image->copy(ToQRect(SrcRect).translated(Src.Origin));
    part = part.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < part.height(); ++y) {
        std::uint8_t* p = part.scanLine(y);
        for (int x = 0; x < part.width(); ++x)
            p[x * 4 + 3] = 0xFF;
    }
    QPainter p(Dest.Image);
    if (!p.isActive()) return;
    PreparePainter(p, Dest);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(ToQRect(DestRect), part);
}
