#include "platform/qt/Peers.h"

#include "platform/controls/PaintError.h"
#include "platform/qt/QtSupport.h"
#include "platform/qt/RichTextQt.h"
#include "platform/qt/Surface.h"
#include "platform/stdctrls/StdCtrls.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>

namespace {
const char* kControlProperty = "settingsControl";

void Tag(QWidget* w, TWinControl* c) {
    TagWidget(w, c);
    w->setMouseTracking(true);
}
} // namespace

TShiftState ShiftStateOf(Qt::KeyboardModifiers Modifiers) {
    TShiftState s;
    if (Modifiers & Qt::ShiftModifier) s.Include(ssShift);
    if (Modifiers & Qt::ControlModifier) s.Include(ssCtrl);
    if (Modifiers & Qt::AltModifier) s.Include(ssAlt);
    return s;
}

TMouseButton ButtonOf(const QMouseEvent* E) {
    return E->button() == Qt::RightButton    ? mbRight
           : E->button() == Qt::MiddleButton ? mbMiddle
                                             : mbLeft;
}

void TagWidget(QWidget* W, TWinControl* C) {
    W->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(C)));
}

TWinControl* ControlOfWidget(const QWidget* W) {
    for (const QWidget* w = W; w; w = w->parentWidget()) {
        const QVariant v = w->property(kControlProperty);
        if (v.isValid()) return static_cast<TWinControl*>(v.value<void*>());
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
QtPeer::~QtPeer() = default;

void QtPeer::SetParentPeer(WidgetPeer* Parent) {
    QWidget* w = Widget();
    const bool visible = w->isVisibleTo(w->parentWidget());
    auto* container = As<QtContainer>(Parent);
    w->setParent(container ? container->Container() : nullptr);
    if (Parent && visible) w->show();
}

void QtPeer::SetBounds(const TRect& R) {
    Widget()->setGeometry(R.Left, R.Top, std::max(0, R.Width()), std::max(0, R.Height()));
}

void QtPeer::SetVisible(bool Visible) {
    if (Widget()->parentWidget()) Widget()->setVisible(Visible);
}

void QtPeer::SetEnabled(bool Enabled) {
    Widget()->setEnabled(Enabled);
}
void QtPeer::SetFont(const TFont& Font) {
    Widget()->setFont(ToQFont(Font));
}

void QtPeer::ChildChanged(const TControl* Child) {
    AccessibleChildChanged(Widget(), Child);
}

void QtPeer::ChildLeft(const TControl* Child) {
    AccessibleChildLeft(Widget(), Child);
}

void QtPeer::Invalidate(const TRect* R) {
    if (R)
        Widget()->update(R->Left, R->Top, R->Width(), R->Height());
    else
        Widget()->update();
}

void QtPeer::Update() {
    Widget()->repaint();
}
void QtPeer::SetFocus() {
    Widget()->setFocus(Qt::OtherFocusReason);
}
void QtPeer::Raise() {
    Widget()->raise();
}

bool OffscreenPlatform() {
    static const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
    return offscreen;
}

bool PlacesWindows() {
    static const bool places =
        !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    return places;
}

void QtPeer::PlaceInTabOrder(WidgetPeer* Previous, WidgetPeer* Next) {
    QWidget* w = Widget();
    if (auto* p = As<QtPeer>(Previous)) {
        QWidget::setTabOrder(p->Widget(), w);
        return;
    }
    auto* n = As<QtPeer>(Next);
    if (!n) return;
    // First among its siblings: it goes just before Next. Qt only places a widget after
    // another, and only after one that takes the focus, so the widget just before Next (often
    // the parent itself) lends it that policy for the moment.
    QWidget* before = n->Widget()->previousInFocusChain();
    if (!before || before == w || before->window() != w->window()) return;
    const Qt::FocusPolicy policy = before->focusPolicy();
    if (policy == Qt::NoFocus) before->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(before, w);
    if (policy == Qt::NoFocus) before->setFocusPolicy(policy);
}

// ---------------------------------------------------------------------------------------------
ControlWidget::ControlWidget(TWinControl* Control, QWidget* Parent)
    : QWidget(Parent), FControl(Control) {
    Tag(this, Control);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ControlWidget::paintEvent(QPaintEvent* e) {
    if (width() <= 0 || height() <= 0) return;
    QPainter p(this);
    if (!p.isActive()) return;
    TCanvas canvas;
    canvas.SetSurface(MakeWindowSurface(
        &p, rect(), e->rect(), p.device()->devicePixelRatio(),
        [this](const QRect& R, const TControl* Reader) { return PaintBeneath(R, Reader); },
        std::vector<QRect>(e->region().begin(), e->region().end())));
    SafeCall(
        [&] {
            try {
                FControl->PaintWindow(canvas);
                FControl->PaintWindowlessChildren(canvas);
            } catch (...) {
                RethrowAsPaintError(*FControl);
            }
        },
        FControl);
    canvas.SetSurface(nullptr);
}

QImage ControlWidget::PaintBeneath(const QRect& R, const TControl* Reader) const {
    QImage image(R.size(), QImage::Format_RGB32);
    if (image.isNull()) return image;
    image.fill(ToQColor(FControl->Color()));
    if (Reader == FControl) return image;
    TCanvas canvas;
    canvas.SetSurface(MakeSurface(&image, -R.topLeft(), image.rect()));
    FControl->PaintWindow(canvas);
    FControl->PaintWindowlessChildren(canvas, Reader);
    canvas.SetSurface(nullptr);
    return image;
}

TControl* ControlWidget::Target(QPoint p) const {
    TControl* c = FControl->ControlAtPos(TPoint{p.x(), p.y()});
    return c ? c : FControl;
}

bool ControlWidget::StillChild(TControl* c) const {
    if (c == FControl) return true;
    for (int i = 0; i < FControl->ControlCount(); ++i)
        if (FControl->Controls(i) == c) return true;
    return false;
}

void ControlWidget::mousePressEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    FCaptured = Target(p);
    TControl* t = FCaptured;
    const int ox = t == FControl ? 0 : t->Left(), oy = t == FControl ? 0 : t->Top();
    SafeCall(
        [&] { t->MouseDownAt(ButtonOf(e), ShiftStateOf(e->modifiers()), p.x() - ox, p.y() - oy); },
        t);
}

void ControlWidget::mouseReleaseEvent(QMouseEvent* e) {
    TControl* t = FCaptured && StillChild(FCaptured) ? FCaptured : Target(e->position().toPoint());
    FCaptured = nullptr;
    const QPoint p = e->position().toPoint();
    const int ox = t == FControl ? 0 : t->Left(), oy = t == FControl ? 0 : t->Top();
    SafeCall(
        [&] { t->MouseUpAt(ButtonOf(e), ShiftStateOf(e->modifiers()), p.x() - ox, p.y() - oy); },
        t);
}

void ControlWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    // A double click counts as a second click, as the layer's controls expect.
    mousePressEvent(e);
}

void ControlWidget::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    TControl* t = FCaptured && StillChild(FCaptured) ? FCaptured : Target(p);
    const int ox = t == FControl ? 0 : t->Left(), oy = t == FControl ? 0 : t->Top();
    SafeCall([&] { t->MouseMoveAt(ShiftStateOf(e->modifiers()), p.x() - ox, p.y() - oy); }, t);
}

void ControlWidget::focusInEvent(QFocusEvent* e) {
    if (e->reason() == Qt::MouseFocusReason) return;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (w->window() != window()) break;
        if (isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisibleTo(window())) {
            w->setFocus(e->reason());
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------
namespace {
class GenericPeer : public QtPeer {
  public:
    explicit GenericPeer(TWinControl* c) : QtPeer(c), FWidget(new ControlWidget(c, nullptr)) {}
    ~GenericPeer() override { delete FWidget; }
    QWidget* Widget() const override { return FWidget; }

  private:
    ControlWidget* FWidget;
};

class ButtonPeer : public QtPeer {
  public:
    explicit ButtonPeer(TButton* c) : QtPeer(c), FButton(new QPushButton()) {
        Tag(FButton, c);
        QObject::connect(FButton, &QPushButton::clicked, [c] { SafeCall([c] { c->Click(); }, c); });
    }
    ~ButtonPeer() override { delete FButton; }
    QWidget* Widget() const override { return FButton; }
    void SetText(const String& t) override { FButton->setText(TextToQString(t)); }
    // Enter and Esc are handled by the form; the default role also shows on the button.
    void SetButtonRoles(bool Default, bool) override { FButton->setDefault(Default); }

  private:
    QPushButton* FButton;
};

class CheckBoxPeer : public QtPeer {
  public:
    explicit CheckBoxPeer(TCheckBox* c) : QtPeer(c), FBox(new QCheckBox()) {
        Tag(FBox, c);
        // The model decides the state; the widget only reports the user's change and shows
        // what the model pushes back. Every way the user changes the box (a click, Space, the
        // Toggle action of assistive technology) toggles it; what the model pushes does not.
        QObject::connect(FBox, &QCheckBox::toggled, [this, c] {
            SafeCall([c] { c->UserToggled(); }, c);
            SetChecked(FChecked);
        });
    }
    ~CheckBoxPeer() override { delete FBox; }
    QWidget* Widget() const override { return FBox; }
    void SetText(const String& t) override { FBox->setText(TextToQString(t)); }
    void SetChecked(bool Checked) override {
        FChecked = Checked;
        const QSignalBlocker block(FBox);
        FBox->setChecked(Checked);
    }
    void SetColor(TColor) override {}

  private:
    QCheckBox* FBox;
    bool FChecked = false;
};

// A text editor lays out its empty document as it is made, in the application's font, whose
// face no window of ours shows: looked up and loaded for that alone, it would cost more than
// the rest of the editor. So the application's font is the editor's own while it is made, and
// the editor keeps it once the application's comes back (the widget classes' own fonts are
// left alone).
QTextEdit* NewTextEdit(const TFont& Font) {
    const QFont font = ToQFont(Font);
    const QFont own = QGuiApplication::font();
    QGuiApplication::setFont(font);
    auto* edit = new QTextEdit();
    edit->setFont(font);
    QGuiApplication::setFont(own);
    return edit;
}

class MemoPeer : public QtPeer {
  public:
    explicit MemoPeer(TCustomMemo* c) : QtPeer(c), FEdit(NewTextEdit(*c->Font())) {
        Tag(FEdit, c);
        FEdit->setAcceptRichText(false);
        FEdit->setFrameShape(QFrame::StyledPanel);
        QObject::connect(FEdit, &QTextEdit::textChanged, [this, c] {
            if (FUpdating) return;
            FUpdating = true;
            SafeCall([&] { c->UserEdited(QStringToText(FEdit->toPlainText())); }, c);
            FUpdating = false;
        });
    }
    ~MemoPeer() override { delete FEdit; }
    QWidget* Widget() const override { return FEdit; }
    void SetColor(TColor Color) override {
        QPalette pal = FEdit->palette();
        pal.setColor(QPalette::Base, ToQColor(Color));
        FEdit->setPalette(pal);
    }
    void SetMemoOptions(bool ReadOnly, bool VerticalBar, bool HorizontalBar,
                        bool WordWrap) override {
        FEdit->setReadOnly(ReadOnly);
        // Read-only text can still be read line by line from the keyboard, with a caret.
        if (ReadOnly)
            FEdit->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                           Qt::TextSelectableByKeyboard);
        FEdit->setVerticalScrollBarPolicy(VerticalBar ? Qt::ScrollBarAlwaysOn
                                                      : Qt::ScrollBarAlwaysOff);
        FEdit->setHorizontalScrollBarPolicy(HorizontalBar ? Qt::ScrollBarAsNeeded
                                                          : Qt::ScrollBarAlwaysOff);
        FEdit->setLineWrapMode(WordWrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    }
    void SetLines(const std::vector<String>& Lines) override {
        // The user's own edit comes back as new lines; the widget already shows them.
        if (FUpdating) return;
        // As many lines as before: only those whose text changed are replaced, where they
        // are, so that a screen reader hears of those alone and the reader keeps their place.
        QTextDocument* doc = FEdit->document();
        if (!Lines.empty() && doc->blockCount() == static_cast<int>(Lines.size())) {
            FUpdating = true;
            QTextBlock block = doc->begin();
            for (const String& line : Lines) {
                const QString text = TextToQString(line);
                if (block.text() != text) {
                    QTextCursor c(block);
                    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
                    c.insertText(text);
                }
                block = block.next();
            }
            FUpdating = false;
            return;
        }
        QString text;
        for (std::size_t i = 0; i < Lines.size(); ++i)
            text += (i ? "\n" : "") + TextToQString(Lines[i]);
        Replace([&] { FEdit->setPlainText(text); });
    }
    void SetDocument(const TRichDocument& Document) override {
        Replace([&] { RenderRichDocument(Document, FEdit->document()); });
    }

  private:
    template <class F> void Replace(F f) {
        FUpdating = true;
        f();
        // New content is read from its beginning.
        FEdit->moveCursor(QTextCursor::Start);
        FEdit->ensureCursorVisible();
        FUpdating = false;
    }
    QTextEdit* FEdit;
    bool FUpdating = false;
};
} // namespace

std::unique_ptr<WidgetPeer> CreateControlPeer(TWinControl* Control) {
    return std::make_unique<GenericPeer>(Control);
}
std::unique_ptr<WidgetPeer> CreateButtonPeer(TButton* Control) {
    return std::make_unique<ButtonPeer>(Control);
}
std::unique_ptr<WidgetPeer> CreateCheckBoxPeer(TCheckBox* Control) {
    return std::make_unique<CheckBoxPeer>(Control);
}
std::unique_ptr<WidgetPeer> CreateMemoPeer(TCustomMemo* Control) {
    return std::make_unique<MemoPeer>(Control);
}
