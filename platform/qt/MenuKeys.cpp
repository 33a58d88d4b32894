// Menu shortcuts as the window system writes and matches them.
#include "platform/Menus.h"
#include "platform/qt/QtSupport.h"

#include <QKeySequence>

QKeySequence ToQKeySequence(TShortCut Shortcut) {
    const int code = Shortcut & 0xFF;
    int key = 0;
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || code == ' ')
        key = code; // the same codes in both
    else if (code >= VK_F1 && code < VK_F1 + 12)
        key = Qt::Key_F1 + (code - VK_F1);
    if (!key) return {};
    int mods = 0;
    if (Shortcut & scShift) mods |= Qt::SHIFT;
    if (Shortcut & scCtrl) mods |= Qt::CTRL;
    if (Shortcut & scAlt) mods |= Qt::ALT;
    return QKeySequence(key | mods);
}
