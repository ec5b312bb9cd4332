// The number boxes' entry checks: amount, price, quantity and commission, and the balance of
// an investment transaction's four boxes.
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/fields/EntryChecks.h"
#include "platform/forms/TextBox.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"
#include "zel/ZelEnums.h"
#include "zel/clsZel.h"

namespace {

// These are the display forms: money always shows two decimals, and a price shows two to six.
const QString kMoneyFormat = QStringLiteral("#,##0.00");
const QString kPriceFormat = QStringLiteral("#,##0.00####");
// This is the money limit of 99,999,999.99 given as the raw Currency value; its negation is the
// lower bound of an amount with allowNegative.
const rt::Currency kMaxMoney = rt::Currency::fromRaw(999'999'999'900LL);
// This is the price and quantity limit: six decimals after the same integer part as the money
// limit.
constexpr double kMaxNumber = 99999999.999999;

bool isMoney(NumberField f) { return f == NumberField::Amount || f == NumberField::Commission; }

QString showMoney(rt::Currency value) { return rt::Format(rt::Variant(value), kMoneyFormat); }

// A quantity takes the program's own quantity form, and a price takes the six-decimal price form.
QString showNumber(NumberField f, double value) {
    return f == NumberField::Quantity ? rt::CStr(FormatQuantity(value)) : rt::Format(rt::Variant(value), kPriceFormat);
}

// Zero is the floor here, so a balanced total or commission can never be negative.
bool inMoneyRange(rt::Currency v) { return v >= rt::Currency() && v <= kMaxMoney; }

// A box's value for the balance: its trimmed text, empty as 0 (throws when it does not convert).
double numberIn(const vbf::TextBox* box) {
    const QString t = box->Text().trimmed();
    return t.isEmpty() ? 0.0 : rt::CDbl(rt::Variant(t));
}
rt::Currency moneyIn(const vbf::TextBox* box) {
    const QString t = box->Text().trimmed();
    return t.isEmpty() ? rt::Currency() : rt::CCur(rt::Variant(t));
}

// Asks the data file whether this transaction type raises or lowers this account type; the answer
// picks the sign rule in balance.
int32_t sideOf(int32_t basicAccountType, int32_t transactionType) {
    return rt::CLng(gZel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeIncreaseOrDecreaseType,
                                                            transactionType, basicAccountType, QString(), false));
}

// Puts a recomputed value into a box with its whole text selected.
void putMoney(vbf::TextBox* box, rt::Currency value) {
    box->setText(showMoney(value));
    box->setSelStart(0);
    box->setSelLength(box->Text().size());
}

// The steps every number check shares; `recompute` runs between the conversion and the write-back.
template <class Recompute>
bool validateNumber(NumberField field, int32_t amountKind, bool allowNegative, vbf::TextBox& box,
                    Recompute&& recompute) {
    // An untouched box passes without being read, so a value loaded from the record is never
    // reformatted.
    if (!box.DataChanged())
        return true;
    const NumberEntry entry = CheckNumberText(field, TrimBoxText(box), allowNegative);
    if (!entry.accepted) {
        RefuseEntry(InvalidNumberMessage(field, amountKind, allowNegative), &box);
        return false;
    }
    try {
        // This runs before the write-back and gets the entry's converted value rather than the box
        // text, so the other boxes are computed from the number just accepted.
        recompute(entry);
    } catch (const std::exception&) {
        // a box that does not convert, an overflow or a failed side query only skips the recomputation
    }
    if (box.Text() != entry.text)
        box.setText(entry.text);
    return true;
}

// The recomputation happens only when the caller asks for it, both types are known and all three
// other boxes exist; a single null box disables it.
bool canRecompute(bool recalc, std::initializer_list<const vbf::TextBox*> boxes, int32_t basicAccountType,
                  int32_t transactionType) {
    if (!recalc || basicAccountType == zelBATNone || transactionType == zelTTNone)
        return false;
    for (const vbf::TextBox* b : boxes)
        if (!b)
            return false;
    return true;
}

// Quantity, price or commission checked: the total follows.
void recomputeTotal(vbf::TextBox* total, double quantity, double price, rt::Currency commission, int32_t basic,
                    int32_t type) {
    if (const auto t = BalancedTotal(sideOf(basic, type), quantity, price, commission))
        putMoney(total, *t);
}

// The total from the commission (wantTotal) or the commission from the total, on the side.
std::optional<rt::Currency> balance(int32_t side, double quantity, double price, rt::Currency given, bool wantTotal) {
    // Any side other than increase or decrease yields nothing. On increase, total = q×p +
    // commission and commission = total − q×p; on decrease, total = q×p − commission and
    // commission = q×p − total. With quantity 10, price 2.5 and commission 1, the total is 26.00
    // on increase and 24.00 on decrease. With quantity 0 on decrease the total would be −1.00,
    // which the range check turns into nothing.
    if (side != zelIODTIncrease && side != zelIODTDecrease)
        return std::nullopt;
    try {
        // A throw from this Currency conversion or from the sums yields nothing instead of
        // escaping.
        const rt::Currency product = rt::Currency::fromDouble(quantity * price);
        const bool increase = side == zelIODTIncrease;
        const rt::Currency result = wantTotal ? (increase ? product + given : product - given)
                                              : (increase ? given - product : product - given);
        if (inMoneyRange(result))
            return result;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

} // namespace

// A refused entry returns with accepted false and an empty text, while an empty input counts as 0
// and is accepted. For example, "1234.5" becomes "1,234.50" both as an amount and as a price. "-5"
// is refused as a commission even with allowNegative, because only an amount gets the negative
// floor.
NumberEntry CheckNumberText(NumberField field, const QString& text, bool allowNegative) {
    NumberEntry e;
    try {
        if (isMoney(field)) {
            e.money = text.isEmpty() ? rt::Currency() : rt::CCur(rt::Variant(text));
            const rt::Currency low = (field == NumberField::Amount && allowNegative) ? -kMaxMoney : rt::Currency();
            if (e.money < low || e.money > kMaxMoney)
                return e;
            e.text = showMoney(e.money);
        } else {
            e.number = text.isEmpty() ? 0.0 : rt::CDbl(rt::Variant(text));
            // The range is written as a negation so that a NaN, which fails every comparison, is
            // refused too.
            if (!(e.number >= 0.0 && e.number <= kMaxNumber))
                return e;
            e.text = showNumber(field, e.number);
        }
    } catch (const std::exception&) {
        return e;
    }
    e.accepted = true;
    return e;
}

QString InvalidNumberMessage(NumberField field, int32_t amountKind, bool allowNegative) {
    switch (field) {
    case NumberField::Amount:
        return QStringLiteral("请输入一个有效的") + (amountKind == 0 ? QStringLiteral("金额") : QStringLiteral("合计")) +
               QStringLiteral("数据。输入的数据应在") + showMoney(allowNegative ? -kMaxMoney : rt::Currency()) +
               QStringLiteral("至") + showMoney(kMaxMoney) + QStringLiteral("之间。");
    case NumberField::Price:
        return QStringLiteral("请输入一个有效的价格。输入的数据应在0至") + showNumber(field, kMaxNumber) +
               QStringLiteral("之间。");
    case NumberField::Quantity:
        return QStringLiteral("请输入一个有效的数量。输入的数据应在0至") + showNumber(field, kMaxNumber) +
               QStringLiteral("之间。");
    case NumberField::Commission:
        return QStringLiteral("请输入一个有效的交易费用数据。输入的数据应在0至") + showMoney(kMaxMoney) +
               QStringLiteral("之间。");
    }
    return {};
}

std::optional<rt::Currency> BalancedTotal(int32_t side, double quantity, double price, rt::Currency commission) {
    return balance(side, quantity, price, commission, true);
}

std::optional<rt::Currency> BalancedCommission(int32_t side, double quantity, double price, rt::Currency total) {
    return balance(side, quantity, price, total, false);
}

bool ValidateAmountText(int32_t amountKind, vbf::TextBox& amountBox, bool allowNegative, bool recalc,
                        vbf::TextBox* quantityBox, vbf::TextBox* priceBox, vbf::TextBox* commissionBox,
                        int32_t basicAccountType, int32_t transactionType) {
    return validateNumber(NumberField::Amount, amountKind, allowNegative, amountBox, [&](const NumberEntry& e) {
        // Only the total of an investment (amountKind 1) without negative entry drives the
        // commission; a plain amount never touches the other boxes.
        if (amountKind != 1 || allowNegative ||
            !canRecompute(recalc, {quantityBox, priceBox, commissionBox}, basicAccountType, transactionType))
            return;
        // The quantity and price are read from their boxes and may throw; validateNumber then
        // drops the recomputation but keeps the accepted total.
        if (const auto c = BalancedCommission(sideOf(basicAccountType, transactionType), numberIn(quantityBox),
                                              numberIn(priceBox), e.money))
            putMoney(commissionBox, *c);
    });
}

bool ValidatePriceText(vbf::TextBox& priceBox, bool recalc, vbf::TextBox* quantityBox, vbf::TextBox* commissionBox,
                       vbf::TextBox* totalBox, int32_t basicAccountType, int32_t transactionType) {
    return validateNumber(NumberField::Price, 0, false, priceBox, [&](const NumberEntry& e) {
        // The checked price stands in for the price box's text in the sum, while the commission
        // box is used as typed.
        if (canRecompute(recalc, {quantityBox, commissionBox, totalBox}, basicAccountType, transactionType))
            recomputeTotal(totalBox, numberIn(quantityBox), e.number, moneyIn(commissionBox), basicAccountType,
                           transactionType);
    });
}

bool ValidateQuantityText(vbf::TextBox& quantityBox, bool recalc, vbf::TextBox* priceBox, vbf::TextBox* commissionBox,
                          vbf::TextBox* totalBox, int32_t basicAccountType, int32_t transactionType) {
    return validateNumber(NumberField::Quantity, 0, false, quantityBox, [&](const NumberEntry& e) {
        if (canRecompute(recalc, {priceBox, commissionBox, totalBox}, basicAccountType, transactionType))
            recomputeTotal(totalBox, e.number, numberIn(priceBox), moneyIn(commissionBox), basicAccountType,
                           transactionType);
    });
}

bool ValidateCommissionText(vbf::TextBox& commissionBox, bool recalc, vbf::TextBox* quantityBox,
                            vbf::TextBox* priceBox, vbf::TextBox* totalBox, int32_t basicAccountType,
                            int32_t transactionType) {
    return validateNumber(NumberField::Commission, 0, false, commissionBox, [&](const NumberEntry& e) {
        if (canRecompute(recalc, {quantityBox, priceBox, totalBox}, basicAccountType, transactionType))
            recomputeTotal(totalBox, numberIn(quantityBox), numberIn(priceBox), e.money, basicAccountType,
                           transactionType);
    });
}

bool CheckInvestmentAmounts(vbf::TextBox* quantityBox, vbf::TextBox* priceBox, vbf::TextBox* totalBox,
                            vbf::TextBox* commissionBox, int32_t basicAccountType, int32_t transactionType) {
    bool changed = false;
    for (const vbf::TextBox* b : {quantityBox, priceBox, totalBox, commissionBox}) {
        if (!b)
            return true; // not an investment form: there is nothing to balance
        changed = changed || b->DataChanged();
    }
    if (!changed)
        return true;
    double quantity = 0, price = 0;
    rt::Currency total;
    int32_t side = zelIODTNone;
    // When read is false, every conversion or side-query failure goes to the refusal below instead
    // of passing.
    bool read = true;
    try {
        quantity = numberIn(quantityBox);
        price = numberIn(priceBox);
        total = moneyIn(totalBox);
        side = sideOf(basicAccountType, transactionType);
    } catch (const std::exception&) {
        read = false; // a failing step counts as not in balance below
    }
    // A transaction type that neither raises nor lowers the account needs no balance.
    if (read && side == zelIODTNone)
        return true;
    if (read) {
        if (const auto c = BalancedCommission(side, quantity, price, total)) {
            putMoney(commissionBox, *c);
            return true;
        }
        try {
            // The commission box is read only here, inside its own try, so a bad commission text
            // also ends in the refusal.
            if (const auto t = BalancedTotal(side, quantity, price, moneyIn(commissionBox))) {
                putMoney(totalBox, *t);
                return true;
            }
        } catch (const std::exception&) {
        }
    }
    // The refusal puts the focus in the total box, whichever box held the bad value.
    RefuseEntry(QStringLiteral("您输入的数量、价格、合计及交易费用不能平衡。请重新输入。"), totalBox);
    return false;
}
