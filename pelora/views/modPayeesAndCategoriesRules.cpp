// The pure rules of the payees-and-categories list: the custom sort, the command buttons' states
// and the last-date queries.
#include "pelora/views/modPayeesAndCategories.h"

namespace modPayeesAndCategories {

// For example, 42 gives " 42" and -7 gives "-7".
QString SqlNumber(int64_t n) { return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n); }

namespace {
// -1, 1, or 0 when equal: a plain comparison of UTF-16 code units.
int compareText(const QString& a, const QString& b) {
    const int c = QString::compare(a, b, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Keys compare in order: key2 decides only when key1 is equal, and key3 only when both are equal.
int compareKeys(const RowKey& a, const RowKey& b) {
    if (int c = compareText(a.key1, b.key1))
        return c;
    if (int c = compareText(a.key2, b.key2))
        return c;
    return compareText(a.key3, b.key3);
}

// Kinds 2 and 3 are the income category and subcategory, and 5 and 6 the expense ones.
bool isCategoryRow(int kind) { return kind == 2 || kind == 5; }
bool isIncome(int kind) { return kind == 2 || kind == 3; }
bool isExpense(int kind) { return kind == 5 || kind == 6; }
} // namespace

int CompareRows(int list, int viewType, const RowKey& a, const RowKey& b, int unchanged) {
    const int k1 = a.kind, k2 = b.kind;
    if (list == 0) {
        // The keys already stand in the order of the view type.
        if (viewType < 0 || viewType > 3)
            return unchanged;
        return compareKeys(a, b);
    }
    if (list == 1) {
        if (viewType < 0 || viewType > 1)
            return unchanged;
        // Expense title, expense categories with their subcategories, income title, income ones.
        if (k1 == 4)
            return k2 == 4 ? 0 : -1;
        // Kind 1, the income title, comes after all expense rows and before the income categories
        // and subcategories.
        if (k1 == 1)
            return (k2 == 2 || k2 == 3) ? -1 : 1;
        if (k2 == 4)
            return 1;
        if (k2 == 1)
            return (k1 == 2 || k1 == 3) ? 1 : -1;
        // Two rows of the same kind compare by their keys.
        if (k1 == k2)
            return compareKeys(a, b);
        if (isExpense(k1) && isIncome(k2))
            return -1;
        if (isExpense(k2) && isIncome(k1))
            return 1;
        // What is left is a category and a subcategory on the same side. The subcategory's key1 is
        // its parent's name. For example, category "Food" and subcategory "Food"/"Lunch" tie on
        // key1, so the category comes first.
        if (int c = compareText(a.key1, b.key1))
            return c;
        return isCategoryRow(k1) ? -1 : 1;
    }
    if (list == 2 || list == 3) {
        if (viewType < 0 || viewType > 1)
            return unchanged;
        // The classification row (kind 1) comes first.
        if (k1 == 1)
            return k2 == 1 ? 0 : -1;
        if (k2 == 1)
            return 1;
        if (int c = compareText(a.key1, b.key1))
            return c;
        // Otherwise an item and a sub-item tied on the item name remain, and the item comes first.
        if (k1 == k2)
            return compareText(a.key2, b.key2);
        return k1 == 3 ? 1 : -1;
    }
    return unchanged;
}

// Without a row, only New is enabled. New stays enabled for every row.
ButtonState ButtonsFor(int list, bool hasRow, int kind, bool reservedCategory) {
    ButtonState s;
    if (!hasRow)
        return s;
    const auto set = [&](bool details, bool modify, const char* caption, bool remove) {
        s.details = details;
        s.modify = modify;
        s.modifyCaption = QString::fromUtf8(caption);
        s.remove = remove;
    };
    if (list == 0 && kind == 1)
        set(true, true, "更名...", true);
    else if (list == 1 && (kind == 1 || kind == 4))
        set(false, false, "更改...", false);
    else if (list == 1 && (kind == 2 || kind == 5))
        set(true, !reservedCategory, "更改...", !reservedCategory);
    else if (list == 1 && (kind == 3 || kind == 6))
        set(true, true, "更名...", true);
    else if ((list == 2 || list == 3) && kind >= 1 && kind <= 3)
        set(true, true, "更名...", true);
    return s;
}

// Payees count only transaction record types 0 and 1; the other lists also count types 4 and 5.
QString LastDateSql(int list, int kind, int32_t number) {
    const QString n = SqlNumber(number);
    if (list == 0) {
        return QStringLiteral("SELECT MAX([TransactionDate]) AS LastDate FROM TransactionRecord WHERE "
                              "(TransactionRecordType= 0 OR TransactionRecordType= 1) AND PayeeNumber=") +
               n;
    }
    const QString head = QStringLiteral("SELECT MAX([TransactionDate]) AS LastDate  FROM TransactionRecord WHERE "
                                        "(TransactionRecordType= 0 OR TransactionRecordType= 1 OR "
                                        "TransactionRecordType= 4 OR TransactionRecordType= 5)");
    // A category title row gets an empty text, which means it has no date.
    if (list == 1) {
        if (kind == 2 || kind == 5)
            return head + QStringLiteral(" AND CategoryNumber=") + n;
        if (kind == 3 || kind == 6)
            return head + QStringLiteral(" AND SubCategoryNumber=") + n;
        return {};
    }
    // An item may stand in either classification slot, so both are matched. For example, item 7
    // gives "(Classification1ItemNumber= 7 OR Classification2ItemNumber= 7)".
    if (kind == 2)
        return head + QStringLiteral(" AND (Classification1ItemNumber=") + n +
               QStringLiteral(" OR Classification2ItemNumber=") + n + QLatin1Char(')');
    if (kind == 3)
        return head + QStringLiteral(" AND (Classification1SubItemNumber=") + n +
               QStringLiteral(" OR Classification2SubItemNumber=") + n + QLatin1Char(')');
    // The classification row (kind 1) has no date.
    return {};
}

} // namespace modPayeesAndCategories
