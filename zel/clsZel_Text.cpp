// Fitting a text to a width: the longest beginning of the text that fits, with an optional
// ellipsis, an optional colon and a safety margin of blanks, measured on frmZel.picTextInfo.
#include <QFont>

#include "zel/clsZel.h"
#include "zel/frmZel.h"

namespace {

const QString kEllipsis = QStringLiteral("\u2026");

class Fitter {
public:
    Fitter(const QString& text, float width) : m_text(text), m_width(width) {}

    bool fits(const QString& candidate) const { return frmZel::instance().textWidth(candidate) <= m_width; }

    // The longest prefix of source (at least one character, which the caller has checked fits)
    // that fits when followed by tail, found by walking up from one character: the first length
    // that fits while one character more does not.
    qsizetype longestPrefix(const QString& source, const QString& tail) const {
        for (qsizetype n = 1; n < source.size(); ++n)
            if (fits(source.left(n) + tail) && !fits(source.left(n + 1) + tail))
                return n;
        return source.size();
    }

    // Used when not even one character fits with the pad: the longest prefix measured without
    // any pad, and no ellipsis or colon; the empty text when the first character alone is too wide.
    QString fallback() const {
        if (!fits(m_text.left(1)))
            return QString();
        return m_text.left(longestPrefix(m_text, QString()));
    }

private:
    const QString& m_text;
    float m_width;
};

} // namespace

QString clsZel::LimitedStr(const QString& str, const QFont& objFont, float sngWidth, bool blnSafety,
                           int32_t lngSafetyDepth, bool blnAddColon, bool blnAddSuspensionPoints) {
    if (str.isEmpty())
        return QString();
    frmZel::instance().picTextInfo->setFont(objFont);

    const int padBlanks = (blnSafety ? std::max(lngSafetyDepth, 0) : 0) + (blnAddColon ? 1 : 0);
    const QString pad(padBlanks, u' ');
    const Fitter fitter(str, sngWidth);

    if (!fitter.fits(str.left(1) + pad))
        return fitter.fallback();
    QString result = str.left(fitter.longestPrefix(str, pad));

    if (result.size() < str.size() && blnAddSuspensionPoints) {
        const QString tail = kEllipsis + pad;
        if (!fitter.fits(result.left(1) + tail))
            return fitter.fallback();
        result = result.left(fitter.longestPrefix(result, tail)) + kEllipsis;
    }
    if (blnAddColon)
        result += u':';
    return result;
}
