#include "platform/qt/RichTextQt.h"

#include "platform/qt/Surface.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace {

QTextCharFormat ToCharFormat(const TRichFormat& Format) {
    QTextCharFormat f;
    // The same stand-in family as the graphics code chooses, so help text and labels match.
    if (!Format.FontName.empty()) f.setFontFamilies(QStringList{FontFamilyFor(Format.FontName)});
    f.setFontPointSize(Format.SizeHalfPoints / 2.0);
    f.setFontWeight(Format.Bold ? QFont::Bold : QFont::Normal);
    if (Format.Color != clWindowText) f.setForeground(QBrush(ToQColor(Format.Color)));
    return f;
}

} // namespace

void RenderRichDocument(const TRichDocument& Doc, QTextDocument* Target) {
    if (!Target) return;
    Target->clear();
    QTextCursor cursor(Target);
    cursor.beginEditBlock();
    bool first = true;
    for (const TRichParagraph& p : Doc.Paragraphs) {
        // The block's own character format gives an empty paragraph its line height.
        const QTextCharFormat mark = ToCharFormat(p.MarkFormat);
        if (first)
            cursor.setBlockCharFormat(mark);
        else
            cursor.insertBlock(QTextBlockFormat(), mark);
        first = false;
        for (const TRichRun& run : p.Runs) {
            QString text =
                QString::fromUtf8(run.Text.data(), static_cast<qsizetype>(run.Text.size()));
            // A paragraph separator inside a run would open a block of its own.
            text.replace(QChar::ParagraphSeparator, QChar::LineSeparator);
            cursor.insertText(text, ToCharFormat(run.Format));
        }
    }
    cursor.endEditBlock();
}
