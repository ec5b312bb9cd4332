#pragma once
// What the register's entry row writes when the user presses OK: the whole row read into plain
// values, checked in a fixed order with the row's own messages, and turned into the arguments of
// one ModifyTransactionRecordTableRecord call. The function is pure apart from the data-file
// library's vocabulary questions (reverse types, directions, captions) and the account look-up it
// is given, so every rule can be tested on a table of rows.
#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Variant.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class _clsZel;

// The entry row as the save reads it. List fields give the ItemData of their selected line, or
// nothing when no line is selected, whatever text is typed.
struct EntryRowSnapshot {
    int32_t editState = 1;       // 1 new transaction, 2 a changed one
    int32_t recordNumber = 0;    // the changed transaction, kept from the moment its edit began
    bool editAreaShown = true;   // false: the row lies over the grid row
    int32_t accountNumber = 0;   // the register's account
    int32_t accountType = 255;
    int32_t accountFlags = 0;    // basic account type bits of the register's account
    int32_t editTransactionType = 255; // the type the row is arranged for
    bool editHasAccountItem = false;
    int32_t activityType = 0;    // the pressed activity button's type (fund register, edit area); 0 none

    std::array<std::optional<int32_t>, 12> selected; // cboARTE(i)'s selected line
    std::array<bool, 12> listVisible{};              // cboARTE(i) visible
    QString categoryText;                            // cboARTE(4)'s text
    QString numberText;                              // cboARTE(10)'s text, taken as typed

    QString commissionText, commentText, dateText, quantityText, priceText, totalText, depositText;
    bool depositVisible = false;                     // txtARTE(6) visible

    int32_t chosenFlag = 0; // the flag item checked in the Edit menu's "标记为" submenu
    bool voidChecked = false;

    // The stored row of a changed transaction.
    int32_t storedRecordType = 0;
    int32_t storedFlag = 0;
    rt::Variant storedAccount = rt::Variant::null();
    rt::Variant storedOther = rt::Variant::null();

    QString transferCategoryName; // names of the reserved transfer and split categories
    QString splitCategoryName;
    QString dateFormat = QStringLiteral("yyyy-M-d"); // the program's date display format
};

// Where a refusal puts the user back.
struct EntryField {
    enum Kind { None, List, Text } kind = None;
    int index = -1;
    bool operator==(const EntryField& o) const { return kind == o.kind && index == o.index; }
};
inline EntryField ListField(int i) { return {EntryField::List, i}; }
inline EntryField TextField(int i) { return {EntryField::Text, i}; }

// The arguments of the write, in the library's order.
struct TransactionWrite {
    int32_t mode = 1; // zelMTRTNew or zelMTRTEdit
    int32_t recordNumber = 0;
    int32_t transactionType = 0;
    int32_t account = 0;
    rt::Variant accountItem = rt::Variant::null();
    int32_t recordType = 0;
    rt::Date date;
    QString number;
    rt::Variant other = rt::Variant::null();
    rt::Variant payee = rt::Variant::null(), category = rt::Variant::null(), subCategory = rt::Variant::null();
    rt::Variant class1Item = rt::Variant::null(), class1SubItem = rt::Variant::null();
    rt::Variant class2Item = rt::Variant::null(), class2SubItem = rt::Variant::null();
    int32_t flag = 0;
    double quantity = 0;
    double price = 0;
    rt::Currency total;
    QString comment;
    bool split = false;    // the category is the reserved split category: attach the parts
    bool transfer = false; // the category was the reserved transfer category
};

struct SaveAssembly {
    enum Outcome { Write, Refuse } outcome = Write;
    // Refuse: the message (exclamation icon) and the field that gets the focus.
    QString message;
    EntryField field;
    // Write: the arguments, and a notice (information icon) to show before writing, or empty.
    TransactionWrite write;
    QString notice;
};

// An account's type and name, or nothing when it is not in the file.
struct EntryAccount {
    int32_t type = 255;
    QString name;
};
using EntryAccountLookup = std::function<std::optional<EntryAccount>(int32_t accountNumber)>;

// Assembles the save of a row (the steps after the last field was committed and the investment
// amounts balanced). zel answers the vocabulary questions and reads the date text.
SaveAssembly AssembleSave(const EntryRowSnapshot& row, _clsZel& zel, const EntryAccountLookup& account);

// The message that refuses a transaction number longer than its column (n characters).
QString NumberTooLongMessage(int32_t n);
// The two messages of a failed write: the table is full, or anything else.
QString TableFullMessage();
QString WriteFailedMessage();
