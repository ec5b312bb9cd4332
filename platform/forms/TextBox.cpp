/*
 * A text box control that holds either a QLineEdit or a QPlainTextEdit, chosen at construction and
 * never changed. Most calls branch on which one exists. An event filter on the editor handles
 * focus and its selection display, double clicks, key routing and Enter in multi-line boxes. Every
 * edit runs through onEditorTextChanged, which enforces MaxLength on the multi-line editor, sets
 * DataChanged and emits Change. Text leaves a multi-line box with CR LF line breaks and is stored
 * inside the editor with LF.
 */
#include "platform/forms/TextBox.h"

#include "platform/forms/CommandButton.h"
#include "platform/forms/Focus.h"
#include "platform/forms/FormsStyle.h"
#include "platform/forms/Form.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyleOptionFrame>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

namespace vbf {

namespace {
// The forms runtime reports line breaks of a multi-line box as CR LF.
QString toCrLf(QString t) { return t.replace(QLatin1Char('\n'), QStringLiteral("\r\n")); }
// CR LF is replaced before lone CRs, so "a\r\nb" gets one break, not two.
QString fromCrLf(QString t) {
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}
} // namespace

TextBox::TextBox(QWidget* container, bool multiLine) : QWidget(hostOf(container)), Control(this) {
    if (multiLine) {
        m_plain = new QPlainTextEdit(this);
        m_plain->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        connect(m_plain, &QPlainTextEdit::textChanged, this, &TextBox::onEditorTextChanged);
    } else {
        m_line = new QLineEdit(this);
        m_line->setStyle(formsStyle());
        // 32767 is also the limit that setMaxLength restores for a MaxLength of 0.
        m_line->setMaxLength(32767);
        connect(m_line, &QLineEdit::textChanged, this, &TextBox::onEditorTextChanged);
    }
    editor()->installEventFilter(this);
    // The selection stays hidden until the editor gets the focus.
    showSelection(false);
    // Focus given to the box goes to the editor.
    setFocusProxy(editor());
    setFocusPolicy(Qt::StrongFocus);
    resize(editor()->sizeHint());
}

// Exactly one of m_line and m_plain is set, by the constructor.
QWidget* TextBox::editor() const { return m_line ? static_cast<QWidget*>(m_line) : m_plain; }

void TextBox::resizeEvent(QResizeEvent*) { editor()->setGeometry(rect()); }

// Pixels left for text inside the line edit after its frame, its text margins and
// lineEditTextMargins. A multi-line box counts its whole width.
int TextBox::textRoom() const {
    if (!m_line)
        return width();
    QStyleOptionFrame opt;
    opt.initFrom(m_line);
    opt.rect = rect();
    opt.lineWidth = m_line->hasFrame() ? m_line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, m_line) : 0;
    const QRect contents = m_line->style()->subElementRect(QStyle::SE_LineEditContents, &opt, m_line);
    return contents.width() - m_line->textMargins().left() - m_line->textMargins().right() - lineEditTextMargins;
}

double TextBox::widthToShow(const QString& text) const {
    // The box's overhead (width minus textRoom), plus the text's advance, plus the caret,
    // converted to twips.
    const int need = fontMetrics().horizontalAdvance(text) + lineEditCaretWidth;
    return (width() - textRoom() + need) * twipsPerPixelX(this);
}

QString TextBox::Text() const { return m_line ? m_line->text() : toCrLf(m_plain->toPlainText()); }

void TextBox::setText(const QString& text) {
    QString t = m_line ? text : fromCrLf(text);
    if (m_maxLength > 0)
        t.truncate(m_maxLength);
    // m_dataChanged is set before the editor is touched, so the flag is true even when the text is
    // unchanged and no Change follows.
    m_dataChanged = true; // also when the text stays the same
    if (m_line)
        m_line->setText(t);
    else if (m_plain->toPlainText() != t)
        m_plain->setPlainText(t);
}

void TextBox::setDataChanged(bool on) {
    m_dataChanged = on;
    // The current text becomes the baseline that RevertChanges goes back to.
    if (!on)
        m_unchangedText = Text();
}

void TextBox::RevertChanges() {
    // setText sets DataChanged and may emit Change, so the flag is cleared after it. The whole
    // text is then selected.
    setText(m_unchangedText);
    setDataChanged(false);
    setSelStart(0);
    setSelLength(int(Text().size()));
}

void TextBox::onEditorTextChanged() {
    // The setPlainText below calls back here; the guard stops that nested call, so Change is
    // emitted once.
    if (m_trimming)
        return;
    if (m_plain && m_maxLength > 0 && m_plain->toPlainText().size() > m_maxLength) {
        // The multi-line editor has no length limit of its own: cut what was typed beyond it.
        m_trimming = true;
        QTextCursor c = m_plain->textCursor();
        const int pos = c.position();
        m_plain->setPlainText(m_plain->toPlainText().left(m_maxLength));
        c = m_plain->textCursor();
        // The cursor is kept where it was, clamped: with MaxLength 10 and 12 characters typed with
        // the cursor at 12, the text keeps 10 and the cursor moves to 10.
        c.setPosition(std::min(pos, m_maxLength));
        m_plain->setTextCursor(c);
        m_trimming = false;
    }
    m_dataChanged = true;
    emit Change();
}

void TextBox::setMaxLength(int n) {
    // A negative value becomes 0, meaning no limit. A lower limit does not trim existing
    // multi-line text until the next edit.
    m_maxLength = std::max(0, n);
    if (m_line)
        m_line->setMaxLength(m_maxLength > 0 ? m_maxLength : 32767);
}

int TextBox::SelStart() const {
    if (m_line)
        return m_line->hasSelectedText() ? m_line->selectionStart() : m_line->cursorPosition();
    // Without a selection, selectionStart equals the cursor position, so both editors report the
    // same thing.
    return m_plain->textCursor().selectionStart();
}

int TextBox::SelLength() const {
    if (m_line)
        return m_line->hasSelectedText() ? int(m_line->selectedText().size()) : 0;
    const QTextCursor c = m_plain->textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void TextBox::setSelStart(int start) {
    if (m_line) {
        // Clamped to the text and collapses any selection: on a 5-character text, start 9 becomes
        // 5.
        m_line->setCursorPosition(std::clamp(start, 0, int(m_line->text().size())));
        return;
    }
    QTextCursor c = m_plain->textCursor();
    c.setPosition(std::clamp(start, 0, int(m_plain->toPlainText().size())));
    m_plain->setTextCursor(c);
}

void TextBox::setSelLength(int length) {
    const int start = SelStart();
    if (m_line) {
        // The selection runs from SelStart and is cut to what remains: 10 characters, start 7,
        // length 5 selects 3.
        m_line->setSelection(start, std::clamp(length, 0, int(m_line->text().size()) - start));
        return;
    }
    QTextCursor c = m_plain->textCursor();
    c.setPosition(start);
    c.setPosition(std::clamp(start + length, start, int(m_plain->toPlainText().size())), QTextCursor::KeepAnchor);
    m_plain->setTextCursor(c);
}

QString TextBox::SelText() const {
    if (m_line)
        return m_line->selectedText();
    // QTextCursor separates lines with U+2029; they are turned into LF and then into CR LF.
    return toCrLf(m_plain->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
}

void TextBox::setSelText(const QString& text) {
    // Replaces the selection, or inserts at the cursor when nothing is selected.
    if (m_line)
        m_line->insert(text);
    else
        m_plain->insertPlainText(fromCrLf(text));
}

void TextBox::setLocked(bool on) {
    // m_locked also stops Ctrl+Enter from inserting a line in multiLineEnter.
    m_locked = on;
    if (m_line)
        m_line->setReadOnly(on);
    else
        m_plain->setReadOnly(on);
}

void TextBox::setIMEMode(int mode) {
    m_imeMode = mode;
    // Only these two modes turn input methods off; every other mode turns them on.
    const bool off = mode == vbIMEDisable || mode == vbIMEOff;
    editor()->setAttribute(Qt::WA_InputMethodEnabled, !off);
}

void TextBox::setAlignment(int a) {
    m_alignment = a;
    const Qt::Alignment h = a == vbRightJustify ? Qt::AlignRight : a == vbCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    // Only the single-line editor is aligned; a multi-line box just stores the value.
    if (m_line)
        m_line->setAlignment(h | Qt::AlignVCenter);
}

void TextBox::setPasswordChar(const QString& c) {
    // Only the first character is kept. Any non-empty value switches the line edit to password
    // echo.
    m_passwordChar = c.left(1);
    if (m_line)
        m_line->setEchoMode(m_passwordChar.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
}

// In a multi-line box on a form with a Default button, Enter presses that button and Ctrl+Enter
// starts a new line; without one, Enter starts a new line.
bool TextBox::multiLineEnter(QKeyEvent* ke) {
    const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
    Form* form = parentForm();
    CommandButton* def = form ? form->defaultButton() : nullptr;
    // Returning false lets the editor handle the key, which inserts a line break in a multi-line
    // box.
    if (!m_plain || !enter || !def || !def->isEnabled() || !def->isVisibleTo(form))
        return false;
    if (ke->modifiers() & Qt::ControlModifier) {
        if (!m_locked)
            m_plain->insertPlainText(QStringLiteral("\n"));
    } else {
        // The key is consumed either way; Ctrl+Enter in a locked box does nothing.
        def->setValue(true);
    }
    return true;
}

// A box shows its selection only while it has the focus, as the platform's boxes do: a form that
// selects the text of several boxes (for whichever the user goes to) shows one selection at most.
// The selection itself stays: SelStart, SelLength and SelText read it while the box is left.
void TextBox::showSelection(bool on) {
    QPalette p; // only the roles set here are the editor's own; the rest comes from its parents
    if (!on) {
        const QPalette current = editor()->palette();
        for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            // The highlight takes the base and text colours, so the selection is invisible but
            // still there.
            p.setColor(g, QPalette::Highlight, current.color(g, QPalette::Base));
            p.setColor(g, QPalette::HighlightedText, current.color(g, QPalette::Text));
        }
    }
    // With the selection shown, the empty palette drops these overrides and the inherited colours
    // return.
    editor()->setPalette(p);
}

bool TextBox::eventFilter(QObject* watched, QEvent* e) {
    if (watched == editor()) {
        // The menu-bar check runs first and can swallow the event before any handling below.
        if (keepSelectionForMenuBar(editor(), e))
            return true;
        if (e->type() == QEvent::FocusIn)
            showSelection(true);
        else if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
            showSelection(false);
        if (e->type() == QEvent::MouseButtonDblClick)
            emit DblClick();
        // Key routing comes before the Enter handling, so a key it consumes never reaches
        // multiLineEnter.
        if (routeKeyEvent(this, watched, e))
            return true;
        if (e->type() == QEvent::KeyPress && multiLineEnter(static_cast<QKeyEvent*>(e)))
            return true;
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace vbf
