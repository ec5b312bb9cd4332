// The frame of the Edit-menu rebuild, the form's items, the helpers around the families and the
// refresh of the text-editing items when the menu drops down.
#include "pelora/menus/modEditMenu.h"

#include "pelora/menus/modEditMenuLinks.h"
#include "zel/ZelEnums.h"

namespace menus {

namespace {

// Builds one visible, enabled item per caption with an empty Tag, in the order given, so a
// caption's position in the list is its index in the family.
MenuArray items(std::initializer_list<const char*> captions) {
    MenuArray out;
    for (const char* caption : captions)
        out.push_back(MenuItem{QString::fromUtf8(caption), QString()});
    return out;
}

// Flags holds a single uncaptioned item, and the separator's caption "-" makes IsSeparator true.
MarkAsMenu markAsFromForm() {
    // Element 0 of the flag array stands in the form without caption; BuildFlagTypeMenus
    // captions it and loads the others.
    return MarkAsMenu{items({""}), MenuItem{QStringLiteral("-"), QString()},
                      MenuItem{QStringLiteral("作废(&V)"), QString()}};
}

} // namespace

EditMenu EditMenuFromForm() {
    EditMenu m;
    // Element 0 is uncaptioned; 1 to 3 are cut, copy and paste, 4 a separator, 5 and 6 find and
    // find next, the indices the functions below address.
    m.mnuWDE = items({"", "剪切(&T)", "复制(&C)", "粘贴(&P)", "-", "查找(&F)", "查找下一个(&N)"});
    m.mnuARE = items({"-", "确定(&O)", "取消(&L)", "-", "编辑(&E)", "分解(&S)...", "-", "转向帐户(&G):",
                      "帐户项目详细资料(&I):", "收付人详细资料(&Y):", "收支类别详细资料(&R):",
                      "收支子类别详细资料(&U):", "分类项目详细资料:", "分类子项目详细资料:", "分类项目详细资料:",
                      "分类子项目详细资料:", "-", "标记为(&M)", "-", "加入收付日历(&A)...", "移到其他帐户(&V)...", "-",
                      "删除(&D)", "新交易(&W)"});
    m.mnuPCE = items({"-", "编辑此项预期交易(&E)...", "取消此次预期交易(&R)", "仅将此次预期交易输入登记薄(&O)...", "-",
                      "帐户登记薄(&A):", "帐户登记薄(&U):", "帐户项目详细资料(&I):", "收付人详细资料(&Y):",
                      "收支类别详细资料(&G):", "收支子类别详细资料(&S):", "分类项目详细资料:", "分类子项目详细资料:",
                      "分类项目详细资料:", "分类子项目详细资料:", "帐户详细资料(&D):", "-", "删除此项预期交易(&D)", "-",
                      "调整余额(&B)...:", "-", "标记在某年某月某日前到期的每次预期交易(&U)",
                      "标记在某年某月某日到期的每次预期交易(&O)", "-", "新建下次到期日为某年某月某日的预期交易(&C)..."});
    m.mnuAME = items({"-", "帐户登记薄(&G)", "帐户详细资料(&A)", "-", "更改帐户名称(&R)...", "删除帐户(&D)", "-",
                      "新帐户(&N)..."});
    m.mnuIME = items({"-", "帐户登记薄(&G)", "详细资料(&D)", "-", "买入(&B)", "卖出(&E)", "股利(&V)", "股利再投资(&R)",
                      "利息(&I)", "利息再投资(&N)", "其他收入(&O)", "其他支出(&H)", "增加(&C)", "减少(&A)", "转帐(&T)", "-",
                      "更新价格(&U)...", "拆细(&S)...", "-", "更改(&M)...", "删除(&L)"});
    m.mnuCRE = items({"-", "显示此图形报表(&G)", "-", "更名(&R)...", "删除(&D)"});
    m.mnuPACE = items({"-", "详细资料(&G)", "-", "新建(&N)...", "更改(&M)...", "删除(&D)"});
    m.mnuAIDE = items({"-", "编辑(&E)...", "-", "帐户登记薄(&G):", "帐户登记薄(&T):", "收付人详细资料(&P):",
                       "收支类别详细资料(&C):", "收支子类别详细资料(&S):", "-", "标记为(&M)", "-", "移到其他帐户(&V)..."});
    m.mnuPDE = items({"-", "编辑(&E)...", "-", "帐户登记薄(&A):", "帐户登记薄(&T):", "帐户项目详细资料(&I):",
                      "收支类别详细资料(&C):", "收支子类别详细资料(&S):", "分类项目详细资料:", "分类子项目详细资料:",
                      "分类项目详细资料:", "分类子项目详细资料:", "-", "标记为(&M)", "-", "移到其他帐户(&V)..."});
    m.mnuCDE = items({"-", "详细资料(&G)", "-", "更名(&R)...", "删除(&D)", "-", "编辑(&E)...", "-", "帐户登记薄(&A):",
                      "帐户登记薄(&T):", "帐户项目详细资料(&I):", "收付人详细资料(&P):", "收支类别详细资料(&C):",
                      "收支子类别详细资料(&S):", "分类项目详细资料:", "分类子项目详细资料:", "分类项目详细资料:",
                      "分类子项目详细资料:", "-", "标记为(&M)", "-", "移到其他帐户(&V)..."});
    // The category and classification details views get equal item lists; assigning a vector
    // copies it, so a later change to one leaves the other alone.
    m.mnuCLDE = m.mnuCDE;
    m.mnuBUDE = items({"-", "更改1月份预算(&1)", "更改2月份预算(&2)", "更改3月份预算(&3)", "更改4月份预算(&4)",
                       "更改5月份预算(&5)", "更改6月份预算(&6)", "更改7月份预算(&7)", "更改8月份预算(&8)",
                       "更改9月份预算(&9)", "更改10月份预算(&A)", "更改11月份预算(&B)", "更改12月份预算(&C)"});
    // The chained assignment gives each of the five submenus its own copy of the same form state.
    m.mnuAREMarkAs = m.mnuAIDEMarkAs = m.mnuPDEMarkAs = m.mnuCDEMarkAs = m.mnuCLDEMarkAs = markAsFromForm();
    return m;
}

void BuildFlagTypeMenus(EditMenu& menu, _clsZel& zel) {
    const rt::Variant flags = zel.GetTransactionFlagTypeInfo(zelTransactionFlagTypeCollection, 0);
    MenuArray built;
    // The loop follows the variant's own bounds, whatever its lower bound is.
    for (int i = flags.lbound(); i <= flags.ubound(); ++i) {
        const int32_t flag = flags(i).toLong();
        // A flag with name N and access key K becomes the caption "N(&K)", and its number, as
        // decimal text, becomes the Tag.
        built.push_back(MenuItem{zel.GetTransactionFlagTypeInfo(zelTransactionFlagTypeName, flag).toString() +
                                     QStringLiteral("(&") +
                                     zel.GetTransactionFlagTypeInfo(zelTransactionFlagTypeAccessKey, flag).toString() +
                                     QStringLiteral(")"),
                                 QString::number(flag)});
    }
    // Each submenu's whole Flags list is replaced, element 0 included; an empty collection leaves
    // every mark-as submenu without flag items.
    for (MarkAsMenu* markAs : {&menu.mnuAREMarkAs, &menu.mnuAIDEMarkAs, &menu.mnuPDEMarkAs, &menu.mnuCDEMarkAs,
                               &menu.mnuCLDEMarkAs})
        markAs->Flags = built;
}

// Only Visible changes; captions, Enabled and Checked keep their values, and mnuWDE and the
// mark-as submenus are not touched.
void HideViewEditMenus(EditMenu& menu) {
    for (MenuArray* family : {&menu.mnuARE, &menu.mnuPCE, &menu.mnuAME, &menu.mnuIME, &menu.mnuCRE, &menu.mnuPACE,
                              &menu.mnuAIDE, &menu.mnuPDE, &menu.mnuCDE, &menu.mnuCLDE, &menu.mnuBUDE})
        for (MenuItem& item : *family)
            item.Visible = false;
}

void ShowWindowEditMenu(EditMenu& menu, bool show) {
    // Element 0 is left out; UpdateViewEditMenu sets it on its own.
    for (std::size_t i = 1; i <= 6; ++i)
        menu.mnuWDE[i].Visible = show;
}

// Works on a copy passed by value and returns it, so the caller's menu is not changed until it
// adopts the result.
EditMenu UpdateViewEditMenu(EditMenu menu, bool popup, const EditMenuInput& in, _clsZel& zel) {
    menu.mnuWDE[0].Visible = true;
    // The pop-up hides the text-editing items, and the menu bar shows them.
    ShowWindowEditMenu(menu, !popup);
    // Every family is hidden first, so only the branch for the current window shows items. Windows
    // 0, 7, 8, 9, 14 and any other fall to default and leave all families hidden.
    HideViewEditMenus(menu);
    switch (in.CurrentWindow) {
    case 1: UpdateRegisterEditMenu(menu, in, zel); break;
    case 2: UpdatePaymentCalendarEditMenu(menu, popup, in, zel); break;
    case 3: UpdateAccountManagerEditMenu(menu, popup, in); break;
    case 4: UpdateInvestmentManagerEditMenu(menu, in); break;
    case 5: UpdateChartReportEditMenu(menu, in); break;
    case 6: UpdatePayeesAndCategoriesEditMenu(menu, in, zel); break;
    case 10:
    case 11:
    case 12:
    case 13: UpdateDetailsEditMenu(menu, in, zel); break;
    case 15: UpdateBudgetEditMenu(menu, in); break;
    default: break;
    }
    // mnuWDE(0) is visible while the branch runs and always hidden in the returned menu.
    menu.mnuWDE[0].Visible = false;
    return menu;
}

EditMenu UpdateClipboardAndFindItems(EditMenu menu, const EditMenuInput& in, _clsZel& zel) {
    // Cut (1), copy (2), paste (3), find (5) and find next (6) start disabled; each is enabled
    // again only by its rule below.
    for (std::size_t i : {2u, 1u, 3u, 5u, 6u})
        menu.mnuWDE[i].Enabled = false;

    // Only text boxes, rich text boxes and combo boxes that are not drop-down lists count as
    // holding editable text.
    const bool hasText = in.FocusKind == FocusedControlKind::TextBox ||
                         in.FocusKind == FocusedControlKind::RichTextBox ||
                         (in.FocusKind == FocusedControlKind::ComboBox && !in.FocusIsDropDownList);
    if (hasText) {
        if (in.FocusHasSelText) {
            menu.mnuWDE[2].Enabled = true;
            // Copy needs only a selection; cut also needs the control to be unlocked.
            menu.mnuWDE[1].Enabled = !in.FocusLocked;
        }
        // Paste does not depend on a selection: it needs an unlocked control and text on the
        // clipboard.
        if (!in.FocusLocked && in.ClipboardHasText)
            menu.mnuWDE[3].Enabled = true;
    }

    // Find, find next and the OK item are refreshed only in the register; in every other window
    // the find items stay disabled.
    if (in.CurrentWindow != 1)
        return menu;
    // Needs at least two data rows: with FixedRows 1, Rows 3 gives 3 > 2 and enables find, while
    // Rows 2 does not.
    if (in.List.Rows > in.List.FixedRows + 1) {
        menu.mnuWDE[5].Enabled = true;
        // Flag bit 1 picks the fund condition before bit 2 picks the investment one; with neither
        // bit set, the condition is empty and find next stays disabled.
        const QString condition = (in.CurrentAccountFlags & 1)   ? in.FundFindCondition
                                  : (in.CurrentAccountFlags & 2) ? in.InvestmentFindCondition
                                                                 : QString();
        menu.mnuWDE[6].Enabled = !condition.isEmpty();
    }
    // OK is recomputed only when the register branch has shown it, otherwise it keeps its previous
    // Enabled state. It needs an edit in progress and the library's can-OK answer for the edited
    // transaction type, the account flags and whether an account item is set.
    if (menu.mnuARE[1].Visible)
        menu.mnuARE[1].Enabled =
            in.EditState != 0 && zel.GetBasicAccountTransactionTypeInfo(zelBasicAccountTransactionTypeIfCanOK,
                                                                        in.EditTransactionType, in.CurrentAccountFlags,
                                                                        QString(), in.EditHasAccountItem)
                                     .toBool();
    return menu;
}

} // namespace menus
