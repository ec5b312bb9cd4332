// The ready-made income and expense categories of a new data file, written through the record
// operations so that they obey the same rules as the user's own.
#include "zel/ZelDefaultCategories.h"

#include "zel/ZelRecordFrame.h"
#include "zel/clsZel.h"

namespace {

struct DefaultCategory {
    long type;
    const char* name;
    std::initializer_list<const char*> subCategories;
};

const DefaultCategory kDefaults[] = {
    {zelCTIncome, "工资收入", {"基本工资", "加班工资", "奖金", "福利保险"}},
    {zelCTIncome, "银行收入", {"利息"}},
    {zelCTIncome, "投资收入", {"股利", "利息"}},
    {zelCTIncome, "保险收入", {"领取保险金", "获取赔偿金"}},
    {zelCTIncome, "意外收入", {"中奖"}},
    {zelCTIncome, "房屋收入", {"租金"}},
    {zelCTIncome, "贷款收入", {"还入本金", "还入利息"}},
    {zelCTIncome, "礼物收入", {}},
    {zelCTIncome, "稿费收入", {}},
    {zelCTIncome, "其他收入", {}},
    {zelCTExpense, "居家生活支出", {"生活费", "外出就餐费", "水电气费", "房租费", "烟酒费", "零用"}},
    {zelCTExpense, "通讯通信支出",
     {"电话费", "手机费", "呼机费", "邮寄费", "购买通讯通信工具", "其他通讯通信支出"}},
    {zelCTExpense, "家用物品支出", {"日常生活用品", "服装鞋袜", "家电", "首饰", "其他家用物品"}},
    {zelCTExpense, "医疗支出", {"药费", "住院费", "其他医疗支出"}},
    {zelCTExpense, "美容美发支出", {"美容", "美发"}},
    {zelCTExpense, "办公支出",
     {"打字复印", "名片", "笔墨纸张", "购买其他办公用品", "其他办公支出"}},
    {zelCTExpense, "教育支出", {"学杂费", "书费", "生活费", "其他教育支出"}},
    {zelCTExpense, "书报杂志支出", {"书籍", "报纸", "杂志"}},
    {zelCTExpense, "交通支出",
     {"车费", "船费", "飞机费", "停车费", "修车费", "购买交通工具", "其他交通支出"}},
    {zelCTExpense, "娱乐健身支出",
     {"看电影录像", "租影碟", "旅游", "健身", "购买娱乐健身设备", "其他娱乐健身支出"}},
    {zelCTExpense, "汽车支出", {"油费", "养路费", "维修费", "其他汽车支出"}},
    {zelCTExpense, "房屋支出", {"装修费", "维修费", "其他房屋支出"}},
    {zelCTExpense, "银行支出", {"手续费"}},
    {zelCTExpense, "保险支出", {"缴纳保险费"}},
    {zelCTExpense, "贷款支出", {"还出本金", "还出利息"}},
    {zelCTExpense, "纳税支出", {"个人所得税", "其他纳税支出"}},
    {zelCTExpense, "礼物支出", {}},
    {zelCTExpense, "宠物支出", {}},
    {zelCTExpense, "其他支出", {}},
};

} // namespace

// Each category and subcategory is its own record operation; a step that fails is skipped and
// the next one runs. The subcategories of a category that could not be made are skipped too, so
// that none lands under another category.
bool ZelAddDefaultCategories(clsZel& zel, const dao::DatabasePtr& db)
{
    bool complete = true;
    dao::DatabasePtr dbZel = db;
    dao::RecordsetPtr recCategory;
    dao::RecordsetPtr recSubCategory;
    try {
        recCategory = db->OpenRecordset(QStringLiteral("Category"), dao::dbOpenTable);
        recSubCategory = db->OpenRecordset(QStringLiteral("SubCategory"), dao::dbOpenTable);
    } catch (const rt::Error&) {
        return false;
    }
    zel::ScopedClose closeCategory(recCategory);
    zel::ScopedClose closeSubCategory(recSubCategory);
    for (const DefaultCategory& category : kDefaults) {
        rt::Variant categoryNumber = rt::Variant::empty();
        try {
            zel.ModifyCategoryTableRecord(zelMTRTNew, dbZel, recCategory, categoryNumber,
                                          zelCACommon, category.type,
                                          rt::Variant(QString::fromUtf8(category.name)));
        } catch (const rt::Error&) {
            complete = false;
            continue;
        }
        for (const char* subName : category.subCategories) {
            rt::Variant subNumber = rt::Variant::empty();
            try {
                zel.ModifySubCategoryTableRecord(zelMTRTNew, dbZel, recSubCategory, subNumber,
                                                 categoryNumber,
                                                 rt::Variant(QString::fromUtf8(subName)));
            } catch (const rt::Error&) {
                complete = false;
            }
        }
    }
    return complete;
}
