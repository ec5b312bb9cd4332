#pragma once
// The price update dialog "更新价格": the price history of one investment item (its price
// records, of every price type and source, and its share splits) in one list by date; a price can
// be written for a date, and a price record or a split deleted. Prices are written and deleted
// through the data-file library's price operation, a split through its transaction operation.
#include "platform/forms/Form.h"
#include "platform/runtime/DateTime.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace vbf {
class ComboBox;
class CommandButton;
class FlexGrid;
class Label;
class TextBox;
} // namespace vbf

// What the price update and share split dialogs share.
namespace investmentdialogs {
// A dialog of fixed size (client area in twips), without minimise and maximise boxes, centred on
// its owner.
void setFixedDialog(vbf::Form& form, double clientWidth, double clientHeight);
// A basic type with the investment bit lists the investment items.
int32_t NormalBasicType(int32_t basicType);
// The basic type's name: "投资" for investments.
QString KindWord(int32_t basicType);
// Fills a list with "type name:item name" entries of the items of a basic type (with splitOnly,
// only those whose type allows the share split), and chooses the default item or else the first.
// Gives the number of entries.
int FillAccountItemChoice(vbf::ComboBox* list, int32_t basicType, bool splitOnly, int32_t defaultItem,
                          bool hasDefault);
void SelectWholeText(vbf::TextBox* box);
// Reports a refused transaction write (a full table, or any other error) and gives true; false
// when there was no error.
bool ReportedWriteError(long error);
// The share split of an item on a day, when there is one.
struct SplitRecord {
    int32_t record = 0;
    int32_t quantity = 0; // units before
    int32_t price = 0;    // units after
};
std::optional<SplitRecord> ExistingSplit(int32_t item, rt::Date date);
// "N拆M".
QString SplitRatioText(int32_t before, int32_t after);
QString ReplaceSplitQuestion(const QString& kindWord, int32_t item, rt::Date date, int32_t before, int32_t after);
} // namespace investmentdialogs

class frmUpdatePrice : public vbf::Form {
    Q_OBJECT
public:
    explicit frmUpdatePrice(QWidget* owner = nullptr);

    int32_t BasicAccountType = 2;
    int32_t DefaultAccountItemNumber = 0;
    bool HasDefaultAccountItemNumber = false;
    // Out: a price was written or a row deleted.
    bool Updated = false;

    static bool Run(int32_t basicAccountType, int32_t defaultItem, bool hasDefault);

    // The list's order: by date; on one date the split before the prices.
    static int ComparePriceRows(double day1, int kind1, double day2, int kind2);

    vbf::Label *lblAccountItem, *lblUpdateBorder, *lblDate, *lblPrice;
    vbf::ComboBox* cboAccountItem;
    vbf::TextBox *txtDate, *txtPrice;
    vbf::CommandButton *cmdClose, *cmdUpdate, *cmdDelete;
    vbf::FlexGrid *msgPriceViewTitle, *msgPriceView;

private slots:
    void Form_FirstPaint();
    void cboAccountItem_Click();
    void cmdUpdate_Click();
    void cmdDelete_Click();
    void txtDate_LostFocus();
    void txtPrice_LostFocus();

private:
    bool ValidateEditBoxes();
    void FillPriceView();
    bool FitPriceColumn(int mode);
    void ShowSelectedPrice();
    void SetPriceCell(int row);
    void SetDateAndSourceCells(int row);
    void UpdateDeleteButton();
    void addRow(double day, int32_t priceType, int kind);
    bool selectKey(double day, int32_t priceType, int kind);
    bool hasDataRow() const;

    int32_t mlngAccountItemNumber = 0;
    bool mblnGridEventsEnabled = true;
    QString mKindWord;
};
