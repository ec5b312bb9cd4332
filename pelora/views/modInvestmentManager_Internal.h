#pragma once
// What the investment manager's two files share: the grid, the look-ups of accounts and items,
// and the queries of the investment items.
#include "platform/forms/FlexGrid.h"
#include "platform/runtime/Currency.h"

#include <QString>
#include <optional>
#include <vector>

class frmMain;

namespace modInvestmentManager {

void CompareHandler(int row1, int row2, int& cmp);

namespace im {

struct Account {
    int32_t number = 0;
    QString name;
    int32_t basicType = 0;
    rt::Currency balance;
};

frmMain& form();
vbf::FlexGrid* grid();
// The investment items; with splitOnly those whose type allows the share split.
QString itemsQuery(bool splitOnly);
std::vector<int32_t> numbers(const QString& sql, const char* field);
bool anyRow(const QString& sql);
std::optional<Account> account(int32_t number);
std::vector<Account> allAccounts();
QString itemName(int32_t item);
int32_t kindOf(int row);
int32_t accountOf(int row);
bool hasSelectedRow();

} // namespace im
} // namespace modInvestmentManager
