#pragma once
// The rich-text control: a text box of paragraphs with character formatting (font name, size, bold)
// and paragraph formatting (alignment, left and right indent, left tab stops), driven through the
// selection the way reports are written: set the formatting at the caret, then assign SelText.
//
// Positions (SelStart, SelLength) count characters of Text, in which every paragraph break is the
// two characters CR LF, so Text.mid(SelStart, SelLength) is always SelText. Assigned text takes one
// CR LF (or a lone CR or LF) as one paragraph break. Indents, tab stops and RightMargin are in twips
// from the left edge of the text area.
#include <QFont>
#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <QTextEdit>

#include "platform/forms/Control.h"

class QPrinter;

namespace chart {

enum Alignment : int { kAlignLeft = 0, kAlignRight = 1, kAlignCenter = 2 };

// A control of the forms layer: Name, Index, Tag, Left/Top/Width/Height in its container's units,
// Visible, MousePointer and Container come from vbf::Control.
class RichTextControl : public QTextEdit, public vbf::Control {
    Q_OBJECT
public:
    explicit RichTextControl(QWidget* container = nullptr);
    ~RichTextControl() override;

    // The whole text, paragraphs joined by CR LF; assigning it replaces everything with plain text in
    // the current insertion format and puts the caret at the start.
    QString Text() const;
    void setText(const QString& text);

    bool Locked() const { return isReadOnly(); }
    void setLocked(bool locked) { setReadOnly(locked); }

    // A negative start or length raises error 380; one beyond the end stops at the end.
    int SelStart() const;
    void setSelStart(int start);  // also empties the selection
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    // Replaces the selection (or inserts at the caret) with the text in the insertion format; the
    // caret ends behind the new text.
    void setSelText(const QString& text);

    // Character formatting: with a selection it is read from and applied to the selection; without
    // one it is the format of the text that the next SelText inserts. Reading a mixed selection gives
    // false for SelBold, an empty name and 0 for the size.
    bool SelBold() const;
    void setSelBold(bool bold);
    QString SelFontName() const;
    void setSelFontName(const QString& name);
    double SelFontSize() const;
    void setSelFontSize(double points);

    // Paragraph formatting of every paragraph the selection touches (the caret's when none).
    int SelAlignment() const;
    void setSelAlignment(int alignment);  // kAlignLeft, kAlignRight or kAlignCenter; else error 380
    double SelIndent() const;
    void setSelIndent(double twips);
    double SelRightIndent() const;
    void setSelRightIndent(double twips);
    int SelTabCount() const;
    void setSelTabCount(int count);  // 0..32; new stops are placed after the last one
    double SelTabs(int index) const;  // index 0..SelTabCount-1; else error 380
    void setSelTabs(int index, double twips);

    // The width in twips at which lines wrap, from the left edge of the text area; 0 wraps at the
    // control's own width. Text never wraps before it; a wider margin scrolls horizontally.
    double RightMargin() const { return m_rightMargin; }
    void setRightMargin(double twips);

    // The width in twips of a text in the font of the control's Container (the control itself when
    // it has none), drawn as this control draws that font name: what report layout measures its
    // columns and tab stops with, so that they match the text.
    double ContainerTextWidth(const QString& text) const;

    // Writes the document to a file: as RTF (format 0) or as plain text with CR LF breaks (format 1).
    // Raises error 75 when the file cannot be written.
    void SaveFile(const QString& path, int format = 0) const;
    // The document as RTF.
    QString TextRTF() const;

    // Prints the selection when text is selected and the printer's print range is Selection, else the
    // whole document, laid out on the printer's page. Raises error 482 when the printer fails.
    void SelPrint(QPrinter& printer) const;

signals:
    // Arguments as MouseArgs.h describes them. GotFocus is raised by the forms layer's focus tracking.
    void MouseDown(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void GotFocus();

public:
    void raiseGotFocus() override { emit GotFocus(); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int toTextPosition(int documentPosition) const;
    int toDocumentPosition(int textPosition) const;
    static QTextCharFormat fontFormat(const QString& name);
    void applyCharFormat(const QTextCharFormat& format);
    template <class Apply>
    void applyBlockFormat(Apply apply);
    QTextBlockFormat caretBlockFormat() const;
    QList<double> tabStopsTwips() const;
    void setTabStopsTwips(const QList<double>& stops);
    void placeTabs(QTextBlockFormat& format) const;
    void setIndentTwips(int property, double twips);
    double toPixels(double twips) const;
    double toTwips(double pixels) const;

    QTextCharFormat m_insertFormat;  // the format of text inserted at the caret
    double m_rightMargin = 0;
};

} // namespace chart
