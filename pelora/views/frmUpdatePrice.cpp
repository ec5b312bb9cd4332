/*
 * Holds helpers shared by the investment dialogs, plus the price update dialog. The helpers size
 * fixed dialogs, reduce investment subtypes to one basic type, and fill an item combo, optionally
 * with split-capable items only. They also report write errors and find an item's split on a date.
 * The dialog shows an item's price records and split transactions in one grid. Selecting a price
 * row copies its date and price into the edit boxes. Update writes the typed price under the
 * system price type, Delete removes the selected price or split, and each then rereads the whole
 * grid.
 */
#include "pelora/views/frmUpdatePrice.h"

#include "pelora/frmMain.h"
#include "pelora/layout/ColumnFit.h"
#include "pelora/modGlobal.h"
#include "pelora/modPelora.h"
#include "pelora/fields/EntryChecks.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/App.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Label.h"
#include "platform/forms/Screen.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Units.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Cursor.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/Text.h"

#include <cmath>

namespace investmentdialogs {

// The size is a client size in twips. The form gets a fixed border, opens relative to its owner,
// and has no minimise or maximise button. Pixels are twips divided by twips per pixel: 4170 twips
// at 15 per pixel gives 278.
void setFixedDialog(vbf::Form& form, double clientWidth, double clientHeight) {
    form.setBorderStyle(vbf::vbFixedDialog);
    form.setStartUpPosition(vbf::vbStartUpOwner);
    form.setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    form.setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    form.resize(qRound(clientWidth / vbf::twipsPerPixelX(&form)), qRound(clientHeight / vbf::twipsPerPixelY(&form)));
}

// Any basic type with the investment bit set becomes the bare investment type, and others pass
// through unchanged.
int32_t NormalBasicType(int32_t basicType) { return (basicType & zelBATInvestment) ? int32_t(zelBATInvestment) : basicType; }

QString KindWord(int32_t basicType) { return rt::CStr(gZel.GetBasicAccountTypeInfo(zelBasicAccountTypeName, basicType)); }

// Clears the combo, fills it and returns the number of entries, or 0 when there are none. With
// splitOnly, the join through AccountItemTransactionType keeps only item types that have a row for
// the split transaction type. The default item is selected when hasDefault is set and it is found;
// otherwise entry 0 is selected.
int FillAccountItemChoice(vbf::ComboBox* list, int32_t basicType, bool splitOnly, int32_t defaultItem, bool hasDefault) {
    QString sql = QStringLiteral("SELECT T1.*,T2.AccountItemTypeName FROM AccountItem AS T1,AccountItemType AS T2");
    if (splitOnly)
        sql += QStringLiteral(",AccountItemTransactionType AS T3");
    sql += QStringLiteral(" WHERE T1.AccountItemTypeNumber=T2.AccountItemTypeNumber AND T2.BasicAccountType=") +
           rt::Str(rt::Variant(basicType));
    if (splitOnly)
        sql += QStringLiteral(" AND T3.AccountItemTypeNumber=T2.AccountItemTypeNumber AND T3.TransactionType=") +
               rt::Str(rt::Variant(int32_t(zelTTSplitShares)));
    list->Clear();
    dao::RecordsetPtr rs = gDb->OpenRecordset(sql, dao::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext())
        AddListItem(list, rt::CStr(rs->Fields("AccountItemTypeName")) + QLatin1Char(':') +
                              rt::CStr(rs->Fields("AccountItemName")),
                    rt::CLng(rs->Fields("AccountItemNumber")), false);
    rs->Close();
    if (list->ListCount() == 0)
        return 0;
    int chosen = 0;
    if (hasDefault)
        for (int i = 0; i < list->ListCount(); ++i)
            if (list->ItemData(i) == defaultItem) {
                chosen = i;
                break;
            }
    // frmUpdatePrice blocks the combo's signals around this call and then runs its Click handler
    // itself.
    if (list->ListIndex() != chosen)
        list->setListIndex(chosen);
    return list->ListCount();
}

void SelectWholeText(vbf::TextBox* box) {
    box->setSelStart(0);
    box->setSelLength(box->Text().size());
}

// Returns true when a message was shown. A full table gets its own message, and any other non-zero
// code, including -1, gets the general failure text. 0 shows nothing and returns false.
bool ReportedWriteError(long error) {
    if (error == zelENTableIsFull) {
        rt::MsgBox(QStringLiteral("您已输入了很多的交易记录，因此已不能输入交易记录。您可以先删除其他交易记录，然后再输入此交易记录。"),
                   rt::vbExclamation, gAppTitle);
        return true;
    }
    if (error != 0) {
        rt::MsgBox(QStringLiteral("不能输入交易记录。请与程序开发商联系。"), rt::vbCritical, gAppTitle);
        return true;
    }
    return false;
}

namespace {
// Base query for an item's split transactions. ExistingSplit adds the date condition.
QString splitQuery(int32_t item) {
    return QStringLiteral("SELECT * FROM TransactionRecord WHERE TransactionType=") +
           rt::Str(rt::Variant(int32_t(zelTTSplitShares))) + QStringLiteral(" AND AccountItemNumber=") +
           rt::Str(rt::Variant(item));
}
} // namespace

std::optional<SplitRecord> ExistingSplit(int32_t item, rt::Date date) {
    dao::RecordsetPtr rs = gDb->OpenRecordset(splitQuery(item) + QStringLiteral(" AND TransactionDate=") +
                                                  rt::CStr(gZel.DateStr(date)),
                                              dao::dbOpenSnapshot);
    std::optional<SplitRecord> found;
    // Only the first matching record is read.
    if (!rs->EOF_()) {
        SplitRecord s;
        s.record = rt::CLng(rs->Fields("TransactionRecordNumber"));
        // A Quantity or Price that CLng cannot convert leaves that member as SplitRecord sets it,
        // so the record number is still returned.
        try {
            s.quantity = rt::CLng(rs->Fields("Quantity"));
            s.price = rt::CLng(rs->Fields("Price"));
        } catch (const rt::Error&) {
        }
        found = s;
    }
    rs->Close();
    return found;
}

// For example, 1 and 10 give "1拆10".
QString SplitRatioText(int32_t before, int32_t after) {
    return QString::number(before) + QStringLiteral("拆") + QString::number(after);
}

// Seeks the shared item and item type recordsets by primary index, which moves their current
// records. The question names the item, the date in long form and the existing ratio.
QString ReplaceSplitQuestion(const QString& kindWord, int32_t item, rt::Date date, int32_t before, int32_t after) {
    rsAccountItem->setIndex(QStringLiteral("PrimaryIndex"));
    rsAccountItem->Seek(u"=", rt::Variant(item));
    const QString itemName = rt::CStr(rsAccountItem->Fields("AccountItemName"));
    rsAccountItemType->setIndex(QStringLiteral("PrimaryIndex"));
    rsAccountItemType->Seek(u"=", rsAccountItem->Fields("AccountItemTypeNumber"));
    const QString typeName = rt::CStr(rsAccountItemType->Fields("AccountItemTypeName"));
    return kindWord + typeName + QStringLiteral("项目“") + itemName + QStringLiteral("”在") +
           rt::CStr(rt::Format(rt::Variant(date), QStringLiteral("Long Date"))) + QStringLiteral("已有一拆细交易（") +
           SplitRatioText(before, after) + QStringLiteral("）。\r\n\r\n要用新的拆细交易替换此拆细交易吗？");
}

} // namespace investmentdialogs

using namespace investmentdialogs;

namespace {
// Columns of the list: date, price, source, and hidden the price type and the row kind.
constexpr int kPriceTypeCol = 3, kKindCol = 4;

// fixedRows 0 gives an empty body grid that addRow grows one row at a time. 1 gives a single fixed
// heading row. Both grids have the same five columns, left edge and width, so their columns line
// up.
vbf::FlexGrid* makeGrid(vbf::Form* form, const char* name, int fixedRows, double top, double height) {
    auto* g = new vbf::FlexGrid(form);
    g->setName(QString::fromLatin1(name));
    g->setCols(5);
    g->setFixedCols(0);
    if (fixedRows == 0) {
        g->setFixedRows(0);
        g->setRows(0);
    } else {
        g->setRows(1);
        g->setFixedRows(1);
    }
    g->Move(120, top, 3855, height);
    return g;
}
} // namespace

frmUpdatePrice::frmUpdatePrice(QWidget* owner) : vbf::Form(owner) {
    setObjectName(QStringLiteral("frmUpdatePrice"));
    setCaption(QStringLiteral("更新价格"));
    setFixedDialog(*this, 5295, 4800);
    const auto label = [this](const char* name, const char* caption, double l, double t, double w, double h = 195) {
        auto* c = new vbf::Label(this, QString::fromUtf8(caption));
        c->setName(QString::fromLatin1(name));
        c->Move(l, t, w, h);
        return c;
    };
    const auto button = [this](const char* name, const char* caption, double l, double t) {
        auto* c = new vbf::CommandButton(this, QString::fromUtf8(caption));
        c->setName(QString::fromLatin1(name));
        c->Move(l, t, 1095, 315);
        return c;
    };
    // An empty bordered label that frames the date and price boxes below it.
    lblUpdateBorder = label("lblUpdateBorder", "", 120, 600, 3855, 1095);
    lblUpdateBorder->setBorderStyle(1);
    lblAccountItem = label("lblAccountItem", "帐户项目(&I):", 120, 180, 1095);
    cboAccountItem = new vbf::ComboBox(this, vbf::vbComboDropdownList);
    cboAccountItem->setName(QStringLiteral("cboAccountItem"));
    cboAccountItem->setSorted(true);
    cboAccountItem->Move(1260, 120, 2715, 300);
    cmdClose = button("cmdClose", "关闭(&C)", 4140, 120);
    cmdClose->setCancel(true);
    lblDate = label("lblDate", "日期(&D):", 240, 780, 735);
    txtDate = new vbf::TextBox(this);
    txtDate->setName(QStringLiteral("txtDate"));
    txtDate->Move(1020, 720, 1515, 315);
    cmdUpdate = button("cmdUpdate", "更新(&U)", 2700, 720);
    lblPrice = label("lblPrice", "价格(&P):", 240, 1260, 735);
    txtPrice = new vbf::TextBox(this);
    txtPrice->setName(QStringLiteral("txtPrice"));
    txtPrice->Move(1020, 1200, 1515, 315);
    msgPriceViewTitle = makeGrid(this, "msgPriceViewTitle", 1, 1860, 315);
    msgPriceView = makeGrid(this, "msgPriceView", 0, 2160, 2535);
    cmdDelete = button("cmdDelete", "删除(&D)", 4140, 2160);

    // Load: the headings, alignments and the fixed widths.
    static const char* const heads[] = {"日期", "价格", "来源"};
    for (int c = 0; c < 3; ++c) {
        msgPriceViewTitle->setTextMatrix(0, c, QString::fromUtf8(heads[c]));
        msgPriceViewTitle->setColAlignment(c, c == 1 ? 8 : 2);
        msgPriceView->setColAlignment(c, c == 1 ? 7 : 1);
    }
    const QFont font = msgPriceView->font();
    const auto width = [&](const QString& sample) { return QFontMetricsF(font).horizontalAdvance(sample) * vbf::twipsPerPixelX(this); };
    // The date and source columns get fixed widths: the widest sample text plus an "X" of padding,
    // measured in the body font and converted to twips. The price column is left to
    // FitPriceColumn.
    const double col0 = std::ceil(width(QStringLiteral("2000-10-01X")));
    const double col2 = std::ceil(std::max({width(QString(5, QLatin1Char(' '))), width(QStringLiteral("拆细X")),
                                            width(QStringLiteral("12345678X"))}));
    for (vbf::FlexGrid* g : {msgPriceView, msgPriceViewTitle}) {
        g->setColWidth(0, col0);
        g->setColWidth(2, col2);
        // Zero width keeps the price type and kind columns out of sight while rows still carry
        // them.
        g->setColWidth(kPriceTypeCol, 0);
        g->setColWidth(kKindCol, 0);
    }
    // Mode 2 fits the column without rewriting any row, since the grid is still empty.
    FitPriceColumn(2);

    connect(this, &vbf::Form::FirstPaint, this, &frmUpdatePrice::Form_FirstPaint);
    connect(cboAccountItem, &vbf::ComboBox::Click, this, &frmUpdatePrice::cboAccountItem_Click);
    connect(cmdUpdate, &vbf::CommandButton::Click, this, &frmUpdatePrice::cmdUpdate_Click);
    connect(cmdDelete, &vbf::CommandButton::Click, this, &frmUpdatePrice::cmdDelete_Click);
    connect(cmdClose, &vbf::CommandButton::Click, this, [this] { Hide(); });
    connect(txtDate, &vbf::TextBox::LostFocus, this, &frmUpdatePrice::txtDate_LostFocus);
    connect(txtPrice, &vbf::TextBox::LostFocus, this, &frmUpdatePrice::txtPrice_LostFocus);
    // RowData carries each row's day and kKindCol its kind, which are the two values
    // ComparePriceRows needs.
    connect(msgPriceView, &vbf::FlexGrid::Compare, this, [this](int r1, int r2, int& cmp) {
        cmp = ComparePriceRows(msgPriceView->RowData(r1), msgPriceView->TextMatrix(r1, kKindCol).toInt(),
                               msgPriceView->RowData(r2), msgPriceView->TextMatrix(r2, kKindCol).toInt());
    });
    connect(msgPriceView, &vbf::FlexGrid::EnterCell, this, [this] {
        // Refills the edit boxes on a cell move only while mblnGridEventsEnabled is set. The same
        // flag is handed to SortGrid and SelectGridRow.
        if (mblnGridEventsEnabled)
            ShowSelectedPrice();
    });
    connect(msgPriceView, &vbf::FlexGrid::MouseMove, this, [this](int button, int, double, double) {
        // Only moves with the left button (bit 1) held select rows.
        if (!(button & 1))
            return;
        const int r = msgPriceView->MouseRow();
        // Positions off the grid and a grid with no current body row are ignored.
        if (r < 0 || r > msgPriceView->Rows() - 1 || !hasDataRow())
            return;
        SelectGridRow(0, msgPriceView, mblnGridEventsEnabled, true, r);
        ShowSelectedPrice();
    });
}

// Updated is read before the unload. It is true if any update or delete succeeded while the dialog
// was open.
bool frmUpdatePrice::Run(int32_t basicAccountType, int32_t defaultItem, bool hasDefault) {
    auto* dialog = new frmUpdatePrice;
    dialog->BasicAccountType = basicAccountType;
    dialog->DefaultAccountItemNumber = defaultItem;
    dialog->HasDefaultAccountItemNumber = hasDefault;
    dialog->Show(vbf::vbModal, vbf::App::mainWindow());
    const bool updated = dialog->Updated;
    if (!dialog->isUnloaded())
        vbf::Unload(dialog);
    return updated;
}

// A later day sorts after, and an earlier day before. On the same day only kind1 decides: a price
// row (kind 0) goes after and a split row before. For example, a split and a price both on day
// 40000 put the split first.
int frmUpdatePrice::ComparePriceRows(double day1, int kind1, double day2, int kind2) {
    (void)kind2;
    if (day1 > day2)
        return 1;
    if (day1 < day2)
        return -1;
    return kind1 == 0 ? 1 : -1;
}

void frmUpdatePrice::Form_FirstPaint() {
    BasicAccountType = NormalBasicType(BasicAccountType);
    mKindWord = KindWord(BasicAccountType);
    lblAccountItem->setCaption(mKindWord + QStringLiteral("项目") + lblAccountItem->Caption().right(5));
    {
        // Blocking signals keeps the combo's Click from firing while it fills. The handler runs
        // once by hand below.
        const QSignalBlocker quiet(cboAccountItem);
        if (FillAccountItemChoice(cboAccountItem, BasicAccountType, false, DefaultAccountItemNumber,
                                  HasDefaultAccountItemNumber) == 0) {
            rt::MsgBox(QStringLiteral("没有可进行更新价格的") + mKindWord + QStringLiteral("项目。"), rt::vbInformation, gAppTitle);
            // With no items, the dialog hides before it is seen, and Run returns false.
            Hide();
            return;
        }
    }
    cboAccountItem_Click();
}

void frmUpdatePrice::cboAccountItem_Click() {
    if (cboAccountItem->ListIndex() < 0)
        return;
    // The selected item's number drives every query and price lookup below.
    mlngAccountItemNumber = cboAccountItem->ItemData(cboAccountItem->ListIndex());
    FillPriceView();
}

// True only when the grid has body rows and the current row is one of them.
bool frmUpdatePrice::hasDataRow() const {
    return msgPriceView->Rows() > msgPriceView->FixedRows() && msgPriceView->Row() >= msgPriceView->FixedRows() &&
           msgPriceView->Row() <= msgPriceView->Rows() - 1;
}

// RowData holds the whole day number. The date and source cells are written at once, and the price
// cell waits for FitPriceColumn(1) at the end of FillPriceView.
void frmUpdatePrice::addRow(double day, int32_t priceType, int kind) {
    vbf::FlexGrid* g = msgPriceView;
    const int row = g->Rows();
    g->setRows(row + 1);
    g->setRowData(row, int32_t(day));
    g->setTextMatrix(row, kPriceTypeCol, QString::number(priceType));
    g->setTextMatrix(row, kKindCol, QString::number(kind));
    SetDateAndSourceCells(row);
}

void frmUpdatePrice::FillPriceView() {
    vbf::FlexGrid* g = msgPriceView;
    // Redraw is turned off for the refill and put back as it was found, so the caller's setting
    // survives.
    const bool redraw = g->Redraw();
    ClearGrid(g, false);
    g->setRedraw(false);
    try {
        dao::RecordsetPtr rs = gDb->OpenRecordset(QStringLiteral("SELECT * FROM PriceRecord WHERE AccountItemNumber=") +
                                                      rt::Str(rt::Variant(mlngAccountItemNumber)),
                                                  dao::dbOpenSnapshot);
        // Price records are kind 0 and keep their own price type. Splits, read below, are kind 1
        // with price type 0.
        for (; !rs->EOF_(); rs->MoveNext())
            addRow(std::floor(rt::CDate(rs->Fields("PriceDate")).serial), rt::CLng(rs->Fields("PriceTypeNumber")), 0);
        rs->Close();
        rs = gDb->OpenRecordset(QStringLiteral("SELECT * FROM TransactionRecord WHERE TransactionType=") +
                                    rt::Str(rt::Variant(int32_t(zelTTSplitShares))) +
                                    QStringLiteral(" AND AccountItemNumber=") + rt::Str(rt::Variant(mlngAccountItemNumber)),
                                dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            addRow(std::floor(rt::CDate(rs->Fields("TransactionDate")).serial), 0, 1);
        rs->Close();
        SortGrid(g, mblnGridEventsEnabled, true, true, true);
        // After sorting, the first body row is selected.
        SelectGridRow(0, g, mblnGridEventsEnabled, true, g->FixedRows());
    } catch (const std::exception&) {
    }
    // If a query throws, the grid keeps the rows read so far, and the redraw state, price cells
    // and edit boxes are still refreshed below.
    if (g->Redraw() != redraw)
        g->setRedraw(redraw);
    // Mode 1 rewrites every price cell at the column's final width.
    FitPriceColumn(1);
    ShowSelectedPrice();
}

bool frmUpdatePrice::FitPriceColumn(int mode) {
    vbf::FlexGrid* g = msgPriceView;
    const bool redraw = g->Redraw();
    // Sizes price column 1 against the heading grid and reports whether its width changed. Price
    // text is cut to that width, so a change calls for a rewrite.
    const bool changed = pelora::layout::fitElasticColumn(*g, 1, 0, msgPriceViewTitle, QString(), false);
    bool refitted = false;
    // Mode 1 always rewrites, mode 0 only after a width change, and any other mode never. The
    // return value tells whether rows were rewritten.
    if (mode == 1 || (mode == 0 && changed)) {
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            SetPriceCell(r);
        refitted = true;
    }
    if (g->Redraw() != redraw)
        g->setRedraw(redraw);
    return refitted;
}

void frmUpdatePrice::SetDateAndSourceCells(int row) {
    vbf::FlexGrid* g = msgPriceView;
    // The stored day number is turned back into a date for display and for the key seek.
    const rt::Date date(g->RowData(row));
    g->setTextMatrix(row, 0, rt::CStr(rt::Format(rt::Variant(date), gDateFormat)));
    // Split rows show a fixed source text. Price rows show their record's source type name, or
    // nothing when the seek finds no record.
    if (g->TextMatrix(row, kKindCol).toInt() == 1) {
        g->setTextMatrix(row, 2, QStringLiteral("拆细"));
        return;
    }
    // A price row is read by its own key: item, date and its own price type.
    rsPriceRecord->setIndex(QStringLiteral("PrimaryIndex"));
    rsPriceRecord->Seek(u"=", rt::Variant(mlngAccountItemNumber), rt::Variant(date),
                        rt::Variant(g->TextMatrix(row, kPriceTypeCol).toInt()));
    g->setTextMatrix(row, 2, rsPriceRecord->NoMatch() ? QString()
                                                       : rt::CStr(gZel.GetPriceSourceTypeInfo(
                                                             zelPriceSourceTypeName,
                                                             rt::CLng(rsPriceRecord->Fields("PriceSourceType")))));
}

void frmUpdatePrice::SetPriceCell(int row) {
    vbf::FlexGrid* g = msgPriceView;
    const rt::Date date(g->RowData(row));
    QString text;
    if (g->TextMatrix(row, kKindCol).toInt() == 1) {
        // A split shows the ratio read back from its transaction, such as "1拆10". If none is
        // found, the cell stays empty.
        if (const auto s = ExistingSplit(mlngAccountItemNumber, date))
            text = SplitRatioText(s->quantity, s->price);
    } else {
        rsPriceRecord->setIndex(QStringLiteral("PrimaryIndex"));
        rsPriceRecord->Seek(u"=", rt::Variant(mlngAccountItemNumber), rt::Variant(date),
                            rt::Variant(g->TextMatrix(row, kPriceTypeCol).toInt()));
        if (!rsPriceRecord->NoMatch())
            text = rt::CStr(rt::Format(rsPriceRecord->Fields("Price"), QStringLiteral("#,##0.00####")));
    }
    // The text is cut to column 1's current width, which is why FitPriceColumn rewrites every cell
    // after that width changes.
    g->setTextMatrix(row, 1, gZel.LimitedStr(text, g->font(), float(g->ColWidth(1)), true, 1, false, true));
}

void frmUpdatePrice::ShowSelectedPrice() {
    vbf::FlexGrid* g = msgPriceView;
    // Only a price row fills the boxes. No row, or a split row, clears them, because a split is
    // not edited here.
    if (!hasDataRow() || g->TextMatrix(g->Row(), kKindCol).toInt() != 0) {
        txtDate->setText(QString());
        txtPrice->setText(QString());
    } else {
        const rt::Date date(g->RowData(g->Row()));
        txtDate->setText(rt::CStr(rt::Format(rt::Variant(date), gDateFormat)));
        rsPriceRecord->setIndex(QStringLiteral("PrimaryIndex"));
        rsPriceRecord->Seek(u"=", rt::Variant(mlngAccountItemNumber), rt::Variant(date),
                            rt::Variant(g->TextMatrix(g->Row(), kPriceTypeCol).toInt()));
        txtPrice->setText(rsPriceRecord->NoMatch() ? QString()
                                                   : rt::CStr(rt::Format(rsPriceRecord->Fields("Price"),
                                                                         QStringLiteral("#,##0.00####"))));
        SelectWholeText(txtDate);
        SelectWholeText(txtPrice);
    }
    // DataChanged is reset after every fill, so cmdUpdate can tell typed edits from loaded text.
    txtDate->setDataChanged(false);
    txtPrice->setDataChanged(false);
    // Delete is enabled whenever a body row is current, whether it is a split or a price.
    UpdateDeleteButton();
}

void frmUpdatePrice::UpdateDeleteButton() { cmdDelete->setEnabled(hasDataRow()); }

void frmUpdatePrice::txtDate_LostFocus() {
    if (vbf::Screen::ActiveControl() == cmdClose)
        return;
    if (ValidateDateText(*txtDate))
        SelectWholeText(txtDate);
}

void frmUpdatePrice::txtPrice_LostFocus() {
    if (vbf::Screen::ActiveControl() == cmdClose)
        return;
    if (ValidatePriceText(*txtPrice, false, nullptr, nullptr, nullptr, 0, 255))
        SelectWholeText(txtPrice);
}

// Same scheme as the split dialog: focus goes to Update, each check runs, and a check that pulls
// focus back to its box means failure.
bool frmUpdatePrice::ValidateEditBoxes() {
    vbf::Control* active = vbf::Screen::ActiveControl();
    cmdUpdate->setFocus();
    txtDate_LostFocus();
    if (vbf::Screen::ActiveControl() != cmdUpdate)
        return false;
    txtPrice_LostFocus();
    if (vbf::Screen::ActiveControl() != cmdUpdate)
        return false;
    if (active && active->widget())
        active->widget()->setFocus();
    return true;
}

// Finds the row with that day, price type and kind, selects it and shows it. Returns false when
// none matches, leaving the selection FillPriceView made.
bool frmUpdatePrice::selectKey(double day, int32_t priceType, int kind) {
    vbf::FlexGrid* g = msgPriceView;
    for (int r = g->FixedRows(); r < g->Rows(); ++r)
        if (g->RowData(r) == int32_t(day) && g->TextMatrix(r, kKindCol).toInt() == kind &&
            g->TextMatrix(r, kPriceTypeCol).toInt() == priceType) {
            SelectGridRow(0, g, mblnGridEventsEnabled, true, r);
            ShowSelectedPrice();
            return true;
        }
    return false;
}

void frmUpdatePrice::cmdUpdate_Click() {
    if (!ValidateEditBoxes())
        return;
    const QString dateText = TrimBoxText(*txtDate);
    const QString priceText = TrimBoxText(*txtPrice);
    // Unchanged boxes that both hold text show a record already stored, so nothing is written. An
    // empty box falls through to the messages below.
    if (!txtDate->DataChanged() && !txtPrice->DataChanged() && !dateText.isEmpty() && !priceText.isEmpty())
        return;
    if (dateText.isEmpty()) {
        rt::MsgBox(QStringLiteral("请先输入一个日期。"), rt::vbExclamation, gAppTitle);
        FocusAndSelectAll(txtDate);
        return;
    }
    if (priceText.isEmpty()) {
        rt::MsgBox(QStringLiteral("请先输入一个价格。"), rt::vbExclamation, gAppTitle);
        FocusAndSelectAll(txtPrice);
        return;
    }
    const rt::Date date = gZel.ConvertToDate(dateText);
    const double price = rt::CDbl(rt::Variant(priceText));
    bool written = false;
    {
        rt::HourglassCursor hourglass;
        try {
            // The price is written under gSystemPriceTypeNumber with the update source type,
            // whatever type the selected row had.
            written = gZel.UpdatePrice(zelUPTUserUpdate, gDb, rt::Variant::missing(), rt::Variant(mlngAccountItemNumber),
                                       rt::Variant(date), rt::Variant(gSystemPriceTypeNumber), zelPSTUpdate,
                                       rt::Variant(price));
        } catch (const std::exception&) {
            written = false;
        }
    }
    if (!written) {
        // Nothing was written: the dialog stays with what was typed.
        rt::MsgBox(QStringLiteral("不能更新价格。请与程序开发商联系。"), rt::vbCritical, gAppTitle);
        return;
    }
    Updated = true;
    FillPriceView();
    // After the full refill, the written row is found again by its key: the floored day, the
    // system price type and kind 0.
    selectKey(std::floor(date.serial), gSystemPriceTypeNumber, 0);
}

void frmUpdatePrice::cmdDelete_Click() {
    if (!hasDataRow())
        return;
    vbf::FlexGrid* g = msgPriceView;
    // Row, date, kind and price type are read before the question, because FillPriceView below
    // rebuilds the grid.
    const int row = g->Row();
    const rt::Date date(g->RowData(row));
    const bool split = g->TextMatrix(row, kKindCol).toInt() == 1;
    const int32_t priceType = g->TextMatrix(row, kPriceTypeCol).toInt();
    const QString question = split ? QStringLiteral("删除此拆细交易后将不能恢复。\r\n\r\n确实要删除此拆细交易吗？")
                                   : QStringLiteral("删除此价格记录后将不能恢复。\r\n\r\n确实要删除此价格记录吗？");
    if (rt::MsgBox(question, rt::vbYesNo | rt::vbQuestion, gAppTitle) != rt::vbYes)
        return;
    bool done = false;
    {
        rt::HourglassCursor hourglass;
        try {
            if (split) {
                // The split's record number is looked up again by item and date. If the split is
                // no longer there, done stays false and the failure message is shown.
                if (const auto s = ExistingSplit(mlngAccountItemNumber, date)) {
                    rt::Variant record(s->record);
                    const rt::Variant M = rt::Variant::missing();
                    done = gZel.ModifyTransactionRecordTableRecord(zelMTRTDel, gDb, rsTransactionRecord, record, zelTTNone,
                                                                   M, M, zelTRTNone, M, M, M, M, M, M, M, M, M, M,
                                                                   zelTFTNone, M, M, M, M, M, zelFTNone, M, M,
                                                                   gFundOrderType);
                }
            } else {
                // The row shown is deleted: its own price type, not the system price of that day.
                done = gZel.UpdatePrice(zelUPTDel, gDb, rt::Variant::missing(), rt::Variant(mlngAccountItemNumber),
                                        rt::Variant(date), rt::Variant(priceType), zelPSTNone);
            }
        } catch (const std::exception&) {
            done = false;
        }
    }
    if (!done) {
        rt::MsgBox(split ? QStringLiteral("不能删除此拆细交易。请与程序开发商联系。")
                         : QStringLiteral("不能删除此价格记录。请与程序开发商联系。"),
                   rt::vbCritical, gAppTitle);
        return;
    }
    Updated = true;
    // A deleted split takes its rescaling of the earlier prices back: every row is read again.
    FillPriceView();
    // The same position is reselected, clamped to the new last row. For example, deleting index 5
    // of six rows leaves five rows and selects index 4.
    if (g->Rows() > g->FixedRows()) {
        SelectGridRow(0, g, mblnGridEventsEnabled, true, std::min(row, g->Rows() - 1));
        ShowSelectedPrice();
    }
}
