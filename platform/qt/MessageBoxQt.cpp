// Modal message boxes: the layer's MB_ flags choose buttons, icon and default, and the
// answer is the ID of the button pressed.
#include "platform/controls/Forms.h"
#include "platform/qt/QtSupport.h"
#include "platform/qt/Surface.h"
#include "platform/seam/MessageBoxes.h"

#include <QMessageBox>
#include <vector>

int ShowNativeMessageBox(const String& Text, const String& Caption, unsigned Flags) {
    // Owned by the main window: it stays above it and goes with it, as every secondary window.
    QMessageBox box(WindowOfForm(Application ? Application->MainForm() : nullptr));
    box.setWindowTitle(TextToQString(Caption));
    box.setText(TextToQString(Text));
    switch (Flags & 0xF0) {
    case MB_ICONERROR:
        box.setIcon(QMessageBox::Critical);
        break;
    case MB_ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
    case MB_ICONWARNING:
        box.setIcon(QMessageBox::Warning);
        break;
    case MB_ICONINFORMATION:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    struct Choice {
        QMessageBox::StandardButton Button;
        int Id;
    };
    std::vector<Choice> choices;
    switch (Flags & 0xF) {
    case MB_OKCANCEL:
        choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_YESNO:
        choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
        break;
    case MB_YESNOCANCEL:
        choices = {
            {QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_RETRYCANCEL:
        choices = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    default:
        choices = {{QMessageBox::Ok, IDOK}};
        break;
    }
    for (const Choice& c : choices)
        box.addButton(c.Button);
    const std::size_t def = (Flags & MB_DEFBUTTON2) && choices.size() > 1 ? 1 : 0;
    box.setDefaultButton(choices[def].Button);
    box.setEscapeButton(choices.back().Button);
    // Above the program's own stay-on-top windows too, or a popup could hide the report.
    bool onTop = (Flags & MB_TOPMOST) != 0;
    for (int i = 0; Screen && i < Screen->FormCount(); ++i)
        onTop =
            onTop || (Screen->Forms(i)->Visible() && Screen->Forms(i)->FormStyle() == fsStayOnTop);
    if (onTop) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const Choice& c : choices)
        if (c.Button == clicked) return c.Id;
    return choices.size() == 1 ? IDOK : IDCANCEL;
}
