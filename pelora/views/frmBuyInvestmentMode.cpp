/*
 * Turns the buy dialog's in-members into what the dialog shows, and the schedule boxes into the
 * schedule a scheduled buy is written with, using no window or database.
 */
#include "pelora/views/frmBuyInvestmentMode.h"

#include "pelora/views/ScheduleRules.h"

BuyDialogMode BuyDialogModeOf(int32_t editTransactionType, bool enterOccurrence, bool showAllLater, int32_t recordType) {
    BuyDialogMode m;
    m.tempSplit = recordType == 32;
    // The split check comes first and the two kinds never hold together: record type 34 gives
    // scheduled, 32 gives tempSplit only.
    m.scheduled = !m.tempSplit && (recordType & 2) != 0;
    m.entering = enterOccurrence;
    // Entering an occurrence needs a common record type, so BuyDialogMode::impossible makes the
    // dialog close at once.
    m.impossible = enterOccurrence && (m.scheduled || m.tempSplit);
    m.loadsRecord = editTransactionType == 2 || enterOccurrence;
    m.showFundSide = !m.tempSplit;
    // An occurrence becomes a common buy: no schedule to show.
    m.showSchedule = m.scheduled;
    m.showAllLater = enterOccurrence && showAllLater;
    m.caption = QStringLiteral("买入投资");
    m.cancelCaption = QStringLiteral("取消");
    m.dateLabel = QStringLiteral("日期");
    if (enterOccurrence) {
        m.caption = QStringLiteral("买入投资(输入预期交易)");
        m.cancelCaption = QStringLiteral("以后再输入");
    } else if (m.scheduled) {
        m.caption = QStringLiteral("买入投资(编辑预期交易)");
        m.dateLabel = QStringLiteral("下次到期日");
    }
    return m;
}

ScheduledBuyValues ScheduledBuyValuesOf(bool everyEnabled, std::optional<int32_t> every, bool lastEnabled,
                                        std::optional<rt::Date> lastDate, rt::Date date) {
    ScheduledBuyValues v;
    // every stays 1 when the every-N box is disabled or empty.
    if (everyEnabled && every)
        v.every = *every;
    // An enabled but empty last-due-date box leaves the schedule open up to schedule::kMaxDate.
    if (lastEnabled)
        v.last = lastDate ? *lastDate : schedule::kMaxDate;
    else
        v.last = date; // a once-only buy ends on its one date
    return v;
}
