/*
 * Turns the engine's error numbers into the users' descriptions and throws them as runtime errors.
 * description finds the number's text (or a generic one), puts the detail where the text has '|',
 * and raise throws the result as an rt::Error.
 */
#include "platform/db/DaoErrors.h"
#include "platform/runtime/Error.h"

#include <QHash>

namespace dao::err {

namespace {

// The engine's descriptions, in the language of the system's users.
const QHash<long, QString>& descriptions() {
    // Built on the first call and shared by all later ones; a function-local static is initialised
    // once, even across threads. A '|' in a text marks where the detail goes, and a text without
    // one drops the detail.
    static const QHash<long, QString> table = {
        {InvalidPattern, QStringLiteral("无效的模式字符串。")},
        {InvalidArgument, QStringLiteral("无效的参数。")},
        {TableExists, QStringLiteral("表“|”已存在。")},
        {FileNotFound, QStringLiteral("找不到文件“|”。")},
        {DiskFull, QStringLiteral("磁盘空间不足。")},
        {InvalidPassword, QStringLiteral("不是有效的密码。")},
        {NoTransaction, QStringLiteral("没有开始事务就提交或回滚事务。")},
        {InvalidPath, QStringLiteral("“|”不是有效的路径。请确定路径名称拼写正确，并且已连接到文件所在的服务器。")},
        {FileInUse, QStringLiteral("不能使用“|”；文件已在使用中。")},
        {CannotOpenFile, QStringLiteral("不能打开文件“|”。它已被其他用户以独占方式打开，或者没有查看其数据的权限。")},
        {UpdateWithoutEdit, QStringLiteral("没有 AddNew 或 Edit 而进行更新或取消更新。")},
        {NoCurrentRecord, QStringLiteral("无当前记录。")},
        {DuplicateKey, QStringLiteral("由于将在索引、主关键字或关系中创建重复的值，请求对表的改变没有成功。|")},
        {TooFewParameters, QStringLiteral("参数不足。不能识别“|”。")},
        {SyntaxError, QStringLiteral("查询表达式“|”中有语法错误。")},
        {TableNotFound, QStringLiteral("找不到输入表或查询“|”。")},
        {InvalidSqlStatement, QStringLiteral("无效的 SQL 语句：“|”。")},
        {FieldTooSmall, QStringLiteral("字段太小而不能接受所要添加的数据的数量。|")},
        {FieldCannotBeUpdated, QStringLiteral("字段“|”不能更新。")},
        {RecordDeleted, QStringLiteral("记录已被删除。")},
        {DatabaseExists, QStringLiteral("数据库“|”已存在。")},
        {RelatedRecordsExist, QStringLiteral("因为表“|”包含相关记录，不能删除或改变记录。")},
        {RelatedRecordRequired, QStringLiteral("因为表“|”中需要一个相关记录，不能添加或改变记录。")},
        {OperationNotSupported, QStringLiteral("对于这种类型的对象，操作无效。")},
        {ItemNotFound, QStringLiteral("在此集合中找不到项目“|”。")},
        {NullNotAllowed, QStringLiteral("字段“|”不能包含 Null 值。")},
        {UnrecognizedFormat, QStringLiteral("不可识别的数据库格式“|”。")},
        {NumericOverflow, QStringLiteral("数值字段溢出。|")},
        {ObjectClosed, QStringLiteral("对象无效或不再被设置。")},
        {ConversionError, QStringLiteral("数据类型转换错误。|")},
        {NotAnIndex, QStringLiteral("“|”不是该表中的索引。")},
        {ReadOnly, QStringLiteral("不能更新。数据库或对象为只读。")},
        {NoCurrentIndex, QStringLiteral("没有当前索引时操作无效。")},
        {InvalidBookmark, QStringLiteral("不是有效的书签。")},
        {CannotExecuteSelect, QStringLiteral("不能执行选择查询。")},
        {CannotRepair, QStringLiteral("不能修复数据库“|”，文件可能已损坏。")},
    };
    return table;
}

} // namespace

QString description(long number, const QString& detail) {
    // A number not in the table gets the generic text, whose '|' takes the detail. An unknown
    // number still yields a readable message that carries whatever detail the caller gave.
    const QString text = descriptions().value(number, QStringLiteral("数据库引擎错误（|）。"));
    // text is const, and QString::replace edits in place, so the replacing works on a copy.
    QString out = text;
    // Every '|' takes the detail; an empty detail removes the marks.
    return out.replace(u'|', detail);
}

void raise(long number, const QString& detail) {
    // Always throws: the error keeps the number, the filled-in text, and "DAO" as its source.
    throw rt::Error(number, description(number, detail), QStringLiteral("DAO"));
}

} // namespace dao::err
