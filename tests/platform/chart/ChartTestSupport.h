#pragma once
// Helpers shared by the chart-layer tests: numbered-error checks, a sample report written the way
// the report writers write one, and where screenshots go.
#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <functional>

#include "platform/chart/RichTextControl.h"
#include "platform/runtime/Error.h"
#include "tests/support/TestSupport.h"

namespace charttest {

inline void expectError(long number, const std::function<void()>& call) {
    try {
        call();
        ADD_FAILURE() << "expected error " << number << ", nothing was raised";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), number) << e.description().toStdString();
    }
}

inline QString screenshotPath(const QString& name) {
    const QString dir = testsupport::outputDir() + QStringLiteral("/chart");
    QDir().mkpath(dir);
    return dir + u'/' + name;
}

// The sample report: a heading block, a two-column table with a group heading, amounts right
// aligned in a 16-byte column, a double rule and a total line, written through the control's
// selection calls in the order a report writer makes them.
struct SampleReport {
    static constexpr double kIndent = 283.5;
    static constexpr int kLabelBytes = 10;   // widest label: "交通 {Bus}"
    static constexpr int kAmountBytes = 16;

    static QString rule() { return QString(14, QChar(0x2500)); }  // (10 + 2 + 16 + 1) / 2 characters

    // The text the report must hold, paragraph breaks as CR LF.
    static QString expectedText() {
        return QStringLiteral(
                   "\r\n"
                   "钱用到哪些方面去了？\r\n"
                   "\r\n"
                   "2024-1-1至2024-1-31\r\n"
                   "\r\n\r\n"
                   "收支类别\t            金额\r\n") +
               rule() + QStringLiteral("\r\n\r\n支出类别\r\n") + rule() +
               QStringLiteral("\r\n"
                              "食品\t        1,234.50\r\n"
                              "    早餐\t          200.00\r\n"
                              "交通 {Bus}\t       12,000.00\r\n"
                              "\r\n") +
               rule() + QStringLiteral("\r\n") + rule() + QStringLiteral("\r\n支出合计\t       13,434.50");
    }

    static void write(chart::RichTextControl& box, QWidget& container) {
        const QString textFont = QStringLiteral("宋体");
        container.setFont(QFont(textFont, 9));
        box.setLocked(false);
        box.setText(QString());
        box.setSelIndent(kIndent);
        box.setSelRightIndent(kIndent);
        box.setRightMargin(12310);
        box.setSelTabCount(2);
        box.setSelTabs(0, kIndent);
        box.setSelTabs(1, kIndent + box.ContainerTextWidth(QString(kLabelBytes + 2, u' ')));

        auto font = [&](const QString& name, double size, bool bold = false) {
            box.setSelFontName(name);
            box.setSelFontSize(size);
            box.setSelBold(bold);
        };
        box.setSelAlignment(chart::kAlignCenter);
        font(textFont, 9);
        box.setSelText(QStringLiteral("\r\n"));
        font(QStringLiteral("宋体"), 12, true);
        box.setSelText(QStringLiteral("钱用到哪些方面去了？\r\n"));
        font(textFont, 9);
        box.setSelText(QStringLiteral("\r\n2024-1-1至2024-1-31\r\n\r\n\r\n"));
        box.setSelAlignment(chart::kAlignLeft);
        box.setSelText(QStringLiteral("收支类别\t            金额\r\n"));
        box.setSelText(rule() + QStringLiteral("\r\n\r\n"));
        box.setSelText(QStringLiteral("支出类别\r\n") + rule());
        box.setSelText(QStringLiteral("\r\n"));
        box.setSelText(QStringLiteral("食品\t        1,234.50"));
        box.setSelText(QStringLiteral("\r\n"));
        box.setSelText(QStringLiteral("    早餐\t          200.00"));
        box.setSelText(QStringLiteral("\r\n"));
        box.setSelText(QStringLiteral("交通 {Bus}\t       12,000.00"));
        box.setSelText(QStringLiteral("\r\n\r\n"));
        box.setSelText(rule() + QStringLiteral("\r\n"));
        box.setSelText(rule() + QStringLiteral("\r\n"));
        box.setSelText(QStringLiteral("支出合计\t       13,434.50"));
        box.setLocked(true);
        box.setSelStart(0);
    }
};

} // namespace charttest
