/*
 * A rich-text control on QTextEdit whose properties use the caller's terms: positions count each
 * paragraph break as the CR LF of Text(), and indents, tabs and margins are in twips. Selection
 * properties read the selected runs or the caret paragraph. They write through applyCharFormat or
 * applyBlockFormat. m_insertFormat is the character format that typed or assigned text takes, so
 * setting SelStart or a format before SelText decides how new text looks. Paragraphs keep the
 * caller's twips beside Qt's pixels, and tab stops are placed again whenever the left indent
 * changes.
 */
#include "platform/chart/RichTextControl.h"

#include <QFile>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QPrinter>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/chart/Errors.h"
#include "platform/chart/Fonts.h"
#include "platform/chart/FormatProperties.h"
#include "platform/chart/MouseArgs.h"
#include "platform/chart/Printing.h"
#include "platform/chart/RtfWriter.h"
#include "platform/forms/Units.h"

namespace chart {

namespace {

constexpr int kMaxTabStops = 32;
// Stops added by SelTabCount go this far past the previous one, half an inch.
constexpr double kDefaultTabSpacingTwips = 720;

// Splits assigned text into paragraphs: CR LF, a lone CR and a lone LF each end one paragraph.
QStringList paragraphsOf(const QString& text) {
    QStringList parts;
    QString current;
    // For "a\r\n\nb" the CR LF pair ends "a" and the lone LF ends an empty paragraph, giving "a",
    // "" and "b".
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            parts.append(current);
            current.clear();
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            current.append(c);
        }
    }
    // The text after the last break is always one more paragraph, so "" gives one empty paragraph
    // and a trailing break gives an empty last one.
    parts.append(current);
    return parts;
}

} // namespace

RichTextControl::RichTextControl(QWidget* container) : QTextEdit(vbf::hostOf(container)), vbf::Control(this) {
    document()->setDefaultFont(drawingFont(QFont(defaultFontName(), kDefaultFontPoints)));
    document()->setDocumentMargin(0);
    document()->setUndoRedoEnabled(false);
    // Pasted rich text is taken as plain text, and the context menu is blocked on the viewport as
    // well as the widget.
    setAcceptRichText(false);
    setContextMenuPolicy(Qt::PreventContextMenu);
    viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
    setLineWrapMode(QTextEdit::WidgetWidth);
    // New text starts in the default name, 9 points and normal weight, with the name recorded so
    // SelFontName reads it back.
    m_insertFormat = fontFormat(defaultFontName());
    m_insertFormat.setFontPointSize(kDefaultFontPoints);
    m_insertFormat.setFontWeight(QFont::Normal);
}

RichTextControl::~RichTextControl() = default;

// Every measure converted here is horizontal, so the X ratio serves both ways; at 15 twips per
// pixel, 1440 twips are 96 pixels.
double RichTextControl::toPixels(double twips) const { return twips / vbf::twipsPerPixelX(this); }
double RichTextControl::toTwips(double pixels) const { return pixels * vbf::twipsPerPixelX(this); }

// ---- positions -------------------------------------------------------------------------------

int RichTextControl::toTextPosition(int documentPosition) const {
    // Every paragraph break before the position counts two characters instead of one.
    return documentPosition + document()->findBlock(documentPosition).blockNumber();
}

// Walks the paragraphs, counting each break as two text characters. In "ab\r\ncd", text position 3
// lies between CR and LF and maps to 3, the start of "cd"; text 5 maps to 4.
int RichTextControl::toDocumentPosition(int textPosition) const {
    if (textPosition <= 0)
        return 0;
    int textStart = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const int length = block.length() - 1;  // without the paragraph break
        if (textPosition <= textStart + length)
            return block.position() + (textPosition - textStart);
        // Positions past the text end at the end of the last paragraph.
        if (!block.next().isValid())
            return block.position() + length;
        if (textPosition < textStart + length + 2)  // between CR and LF: after the break
            return block.next().position();
        textStart += length + 2;
    }
    return 0;
}

// Paragraphs joined with CR LF: the string that SelStart, SelLength and SelText index into.
QString RichTextControl::Text() const {
    QStringList paragraphs;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        paragraphs.append(block.text());
    return paragraphs.join(QStringLiteral("\r\n"));
}

void RichTextControl::setText(const QString& text) {
    document()->clear();
    document()->setDocumentMargin(0);
    setTextCursor(QTextCursor(document()));
    // Assigned text goes in through setSelText, so it takes m_insertFormat and the same paragraph
    // splitting; the caret then returns to the start.
    setSelText(text);
    setTextCursor(QTextCursor(document()));
}

int RichTextControl::SelStart() const { return toTextPosition(textCursor().selectionStart()); }

int RichTextControl::SelLength() const {
    const QTextCursor cursor = textCursor();
    // Both ends are text positions, so a selected paragraph break counts 2.
    return toTextPosition(cursor.selectionEnd()) - toTextPosition(cursor.selectionStart());
}

void RichTextControl::setSelStart(int start) {
    if (start < 0)
        raiseInvalidPropertyValue(QStringLiteral("SelStart"));
    QTextCursor cursor = textCursor();
    // Setting the position without KeepAnchor collapses any selection to a caret.
    cursor.setPosition(toDocumentPosition(start));
    setTextCursor(cursor);
    // Text typed or assigned at a new caret position takes the format of the text before it.
    m_insertFormat = cursor.charFormat();
    // An empty document or unformatted text yields no family or size, so the defaults fill them
    // in.
    if (!m_insertFormat.hasProperty(QTextFormat::FontFamilies))
        m_insertFormat.merge(fontFormat(defaultFontName()));
    if (!m_insertFormat.hasProperty(QTextFormat::FontPointSize))
        m_insertFormat.setFontPointSize(kDefaultFontPoints);
}

void RichTextControl::setSelLength(int length) {
    if (length < 0)
        raiseInvalidPropertyValue(QStringLiteral("SelLength"));
    QTextCursor cursor = textCursor();
    // The selection is rebuilt from the start toward start + length, so it always runs forward; a
    // length past the end stops at the end of the text.
    const int start = SelStart();
    cursor.setPosition(toDocumentPosition(start));
    cursor.setPosition(toDocumentPosition(start + length), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

QString RichTextControl::SelText() const {
    // Cut from Text(), so selected paragraph breaks come back as CR LF.
    return Text().mid(SelStart(), SelLength());
}

void RichTextControl::setSelText(const QString& text) {
    QTextCursor cursor = textCursor();
    // The removal and every insertion form one edit block.
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    const QStringList paragraphs = paragraphsOf(text);
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        // A new paragraph keeps the block format of the one it splits, so alignment, indents and
        // tabs carry over, and starts in m_insertFormat.
        if (i > 0)
            cursor.insertBlock(cursor.blockFormat(), m_insertFormat);
        if (cursor.block().length() == 1)  // an empty paragraph takes the height of its font
            cursor.setBlockCharFormat(m_insertFormat);
        if (!paragraphs[i].isEmpty())
            cursor.insertText(paragraphs[i], m_insertFormat);
    }
    cursor.endEditBlock();
    // The caret ends after the inserted text.
    setTextCursor(cursor);
}

// ---- character formatting --------------------------------------------------------------------

namespace {

// The character formats of every piece of text the selection covers; none without a selection.
QList<QTextCharFormat> selectedCharFormats(const QTextCursor& cursor) {
    QList<QTextCharFormat> formats;
    if (!cursor.hasSelection())
        return formats;
    const int start = cursor.selectionStart(), end = cursor.selectionEnd();
    QTextBlock block = cursor.document()->findBlock(start);
    for (; block.isValid() && block.position() <= end; block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // A fragment counts when it overlaps the half-open range from start to end.
            if (fragment.position() < end && fragment.position() + fragment.length() > start)
                formats.append(fragment.charFormat());
        }
    return formats;
}

// Without a selection the value comes from m_insertFormat, the format the next text takes;
// differing runs give the mixed value: false for SelBold, an empty name for SelFontName, 0 for
// SelFontSize.
template <class Read>
auto commonValue(const QList<QTextCharFormat>& formats, const QTextCharFormat& insertion, Read read,
                 decltype(read(insertion)) mixed) -> decltype(read(insertion)) {
    if (formats.isEmpty())
        return read(insertion);
    const auto first = read(formats.first());
    for (const auto& f : formats)
        if (read(f) != first)
            return mixed;
    return first;
}

} // namespace

// A format that draws with the installed font for a name and remembers the name itself.
QTextCharFormat RichTextControl::fontFormat(const QString& name) {
    QTextCharFormat format;
    // Qt draws with the installed family, while the requested name stays as a property for
    // requestedFontName.
    format.setFontFamilies(QStringList{installedFamilyFor(name)});
    format.setProperty(kRequestedFontName, name);
    return format;
}

void RichTextControl::applyCharFormat(const QTextCharFormat& format) {
    QTextCursor cursor = textCursor();
    // Merging changes only the properties the format sets, so bold leaves font and size alone; the
    // insertion format is updated even with a selection.
    if (cursor.hasSelection())
        cursor.mergeCharFormat(format);
    m_insertFormat.merge(format);
}

bool RichTextControl::SelBold() const {
    // Any weight from Bold up reads as bold; setSelBold writes only Bold or Normal.
    return commonValue(selectedCharFormats(textCursor()), m_insertFormat,
                       [](const QTextCharFormat& f) { return f.fontWeight() >= QFont::Bold; }, false);
}

void RichTextControl::setSelBold(bool bold) {
    QTextCharFormat format;
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    applyCharFormat(format);
}

QString RichTextControl::SelFontName() const {
    return commonValue(selectedCharFormats(textCursor()), m_insertFormat, requestedFontName, QString());
}

void RichTextControl::setSelFontName(const QString& name) {
    // A name that is empty or only blanks is refused.
    if (name.trimmed().isEmpty())
        raiseInvalidPropertyValue(QStringLiteral("SelFontName"));
    applyCharFormat(fontFormat(name));
}

double RichTextControl::SelFontSize() const {
    return commonValue(selectedCharFormats(textCursor()), m_insertFormat,
                       [](const QTextCharFormat& f) { return f.fontPointSize(); }, 0.0);
}

void RichTextControl::setSelFontSize(double points) {
    // The negated range test refuses NaN as well as zero, negatives and sizes over 1638 points.
    if (!(points > 0 && points <= 1638))
        raiseInvalidPropertyValue(QStringLiteral("SelFontSize"));
    QTextCharFormat format;
    format.setFontPointSize(points);
    applyCharFormat(format);
}

// ---- paragraph formatting --------------------------------------------------------------------

QTextBlockFormat RichTextControl::caretBlockFormat() const {
    // Paragraph properties are read from the paragraph holding the selection's start.
    return document()->findBlock(textCursor().selectionStart()).blockFormat();
}

template <class Apply>
void RichTextControl::applyBlockFormat(Apply apply) {
    // Every paragraph from the one holding the start to the one holding the end is changed, always
    // at least one, each in its own format so its other properties stay.
    const QTextCursor selection = textCursor();
    QTextBlock block = document()->findBlock(selection.selectionStart());
    const QTextBlock last = document()->findBlock(selection.selectionEnd());
    for (;; block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        apply(format);
        QTextCursor(block).setBlockFormat(format);
        if (block == last)
            break;
    }
}

int RichTextControl::SelAlignment() const {
    const Qt::Alignment a = caretBlockFormat().alignment();
    // Centre is tested first; justified and other alignments read as left.
    if (a & Qt::AlignHCenter)
        return kAlignCenter;
    if (a & Qt::AlignRight)
        return kAlignRight;
    return kAlignLeft;
}

void RichTextControl::setSelAlignment(int alignment) {
    Qt::Alignment qt;
    switch (alignment) {
    // AlignAbsolute keeps left and right literal rather than following the layout direction.
    case kAlignLeft: qt = Qt::AlignLeft | Qt::AlignAbsolute; break;
    case kAlignRight: qt = Qt::AlignRight | Qt::AlignAbsolute; break;
    case kAlignCenter: qt = Qt::AlignHCenter; break;
    // The raise does not return, so qt is always set when the format is applied.
    default: raiseInvalidPropertyValue(QStringLiteral("SelAlignment"));
    }
    applyBlockFormat([qt](QTextBlockFormat& f) { f.setAlignment(qt); });
}

// toTwips(1) is the twips per pixel, used for paragraphs whose margins came from Qt.
double RichTextControl::SelIndent() const { return blockIndentTwips(caretBlockFormat(), toTwips(1)); }

void RichTextControl::setSelIndent(double twips) { setIndentTwips(kIndentTwips, twips); }

double RichTextControl::SelRightIndent() const { return blockRightIndentTwips(caretBlockFormat(), toTwips(1)); }

void RichTextControl::setSelRightIndent(double twips) { setIndentTwips(kRightIndentTwips, twips); }

void RichTextControl::setIndentTwips(int property, double twips) {
    const double pixels = toPixels(twips);
    applyBlockFormat([&](QTextBlockFormat& f) {
        // Qt gets pixels and the twips are stored beside them, so SelIndent reads back the value
        // set rather than one converted back from pixels.
        property == kIndentTwips ? f.setLeftMargin(pixels) : f.setRightMargin(pixels);
        f.setProperty(property, twips);
        placeTabs(f);  // tab stops are placed relative to the left indent
    });
}

QList<double> RichTextControl::tabStopsTwips() const { return blockTabsTwips(caretBlockFormat(), toTwips(1)); }

// Qt measures tab stops from the paragraph's left indent, the control from the left edge of the
// text area: the Qt positions follow from the stops in twips and the paragraph's indent.
void RichTextControl::placeTabs(QTextBlockFormat& format) const {
    // Stops never set through the control are left as Qt has them.
    if (!format.hasProperty(kTabsTwips))
        return;
    QList<QTextOption::Tab> tabs;
    for (double twips : blockTabsTwips(format, toTwips(1)))
        tabs.append(QTextOption::Tab(std::max(0.0, toPixels(twips) - format.leftMargin()), QTextOption::LeftTab));
    // Stops stay stored in the order set and are sorted only for Qt.
    std::sort(tabs.begin(), tabs.end(), [](const auto& a, const auto& b) { return a.position < b.position; });
    format.setTabPositions(tabs);
}

void RichTextControl::setTabStopsTwips(const QList<double>& stops) {
    QVariantList stored;
    for (double twips : stops)
        stored.append(twips);
    // Every selected paragraph gets this same list.
    applyBlockFormat([&](QTextBlockFormat& f) {
        f.setProperty(kTabsTwips, stored);
        placeTabs(f);
    });
}

int RichTextControl::SelTabCount() const { return int(tabStopsTwips().size()); }

void RichTextControl::setSelTabCount(int count) {
    if (count < 0 || count > kMaxTabStops)
        raiseInvalidPropertyValue(QStringLiteral("SelTabCount"));
    // Starts from the caret paragraph's stops, cut from the end or extended 720 twips past the
    // last: [1000] with count 3 gives [1000, 1720, 2440], no stops with count 2 give [720, 1440].
    QList<double> stops = tabStopsTwips();
    while (stops.size() > count)
        stops.removeLast();
    while (stops.size() < count)
        stops.append((stops.isEmpty() ? 0 : stops.last()) + kDefaultTabSpacingTwips);
    setTabStopsTwips(stops);
}

double RichTextControl::SelTabs(int index) const {
    const QList<double> stops = tabStopsTwips();
    // Indexes follow the order the stops were set, not their positions.
    if (index < 0 || index >= stops.size())
        raiseInvalidPropertyValue(QStringLiteral("SelTabs"));
    return stops[index];
}

void RichTextControl::setSelTabs(int index, double twips) {
    // The caret paragraph's list, with one stop changed, replaces the stops of every selected
    // paragraph.
    QList<double> stops = tabStopsTwips();
    if (index < 0 || index >= stops.size() || twips < 0)
        raiseInvalidPropertyValue(QStringLiteral("SelTabs"));
    stops[index] = twips;
    setTabStopsTwips(stops);
}

void RichTextControl::setRightMargin(double twips) {
    if (twips < 0)
        raiseInvalidPropertyValue(QStringLiteral("RightMargin"));
    m_rightMargin = twips;
    // Zero wraps at the control's width; otherwise at the given width rounded up to whole pixels,
    // so 1500 twips at 15 twips per pixel give 100 pixels.
    if (twips == 0) {
        setLineWrapMode(QTextEdit::WidgetWidth);
    } else {
        setLineWrapMode(QTextEdit::FixedPixelWidth);
        setLineWrapColumnOrWidth(int(std::ceil(toPixels(twips))));
    }
}

double RichTextControl::ContainerTextWidth(const QString& text) const {
    // Without a container the control's own font is measured.
    const QWidget* container = Container() ? Container() : this;
    // Measured in the font that draws the container's font name here, the same the text is drawn in.
    return toTwips(QFontMetricsF(drawingFont(container->font()), container).horizontalAdvance(text));
}

// ---- files and printing ------------------------------------------------------------------------

QString RichTextControl::TextRTF() const { return writeRtf(*document()); }

void RichTextControl::SaveFile(const QString& path, int format) const {
    // Format 0 is RTF, 1 plain text; it is checked before opening, so a refused format leaves an
    // existing file untouched.
    if (format != 0 && format != 1)
        raiseInvalidPropertyValue(QStringLiteral("SaveFile"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        raiseFileAccessError(path);
    // RTF is pure ASCII: everything beyond it is written as Unicode escapes.
    const QByteArray bytes = format == 0 ? TextRTF().toLatin1() : Text().toUtf8();
    // A short write or failed flush raises the same error as a failed open, after the open has
    // already emptied the file.
    if (file.write(bytes) != bytes.size() || !file.flush())
        raiseFileAccessError(path);
}

void RichTextControl::SelPrint(QPrinter& printer) const {
    const QTextCursor selection = textCursor();
    // Printing cuts down a clone at the same positions, so the control's own text is untouched.
    std::unique_ptr<QTextDocument> copy(document()->clone());
    // Only a selection together with the Selection range, as ShowPrintDialog can set, prints part
    // of the text; otherwise the whole document prints.
    if (selection.hasSelection() && printer.printRange() == QPrinter::Selection) {
        QTextCursor cut(copy.get());
        // The tail goes first, so selectionStart still names the same place when the head is
        // removed; the other order would shift it.
        cut.setPosition(selection.selectionEnd());
        cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
        cut.setPosition(0);
        cut.setPosition(selection.selectionStart(), QTextCursor::KeepAnchor);
        cut.removeSelectedText();
    }
    printDocument(*copy, printer);
}

// ---- events ----------------------------------------------------------------------------------

void RichTextControl::mousePressEvent(QMouseEvent* event) {
    // The base handler runs first, so the caret and selection have already moved when MouseDown
    // fires.
    QTextEdit::mousePressEvent(event);
    // Positions arrive in viewport coordinates and are mapped to the control's before conversion
    // to container units.
    const MouseArgs a = mouseArgs(*event, viewport()->mapTo(this, event->position()), *this);
    emit MouseDown(a.button, a.shift, a.x, a.y);
}

void RichTextControl::mouseReleaseEvent(QMouseEvent* event) {
    // Same order and mapping as the press, for MouseUp.
    QTextEdit::mouseReleaseEvent(event);
    const MouseArgs a = mouseArgs(*event, viewport()->mapTo(this, event->position()), *this);
    emit MouseUp(a.button, a.shift, a.x, a.y);
}

} // namespace chart
