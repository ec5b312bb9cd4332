/*
 * Builds the runtime's exception: Error normalizes the number through errorNumber, fills an empty
 * description from errorText's table, and caches the what() string; raise throws one.
 */
#include "platform/runtime/Error.h"

namespace rt {

QString errorText(long number) {
    switch (number) {
    case err::InvalidProcedureCall: return QStringLiteral("无效的过程调用或参数");
    case err::Overflow: return QStringLiteral("溢出");
    case err::OutOfMemory: return QStringLiteral("内存不足");
    case err::SubscriptOutOfRange: return QStringLiteral("下标越界");
    case err::DivisionByZero: return QStringLiteral("除数为零");
    case err::TypeMismatch: return QStringLiteral("类型不匹配");
    case 52: return QStringLiteral("文件名或文件号错误");
    case 53: return QStringLiteral("文件未找到");
    case 61: return QStringLiteral("磁盘已满");
    case 70: return QStringLiteral("拒绝的权限");
    case 71: return QStringLiteral("磁盘未准备好");
    case 75: return QStringLiteral("路径/文件访问错误");
    case 76: return QStringLiteral("路径未找到");
    case err::InvalidUseOfNull: return QStringLiteral("无效使用 Null");
    case err::ParameterNotFound: return QStringLiteral("找不到命名参数");
    case err::ArgumentNotOptional: return QStringLiteral("参数不可选");
    case err::CancelError: return QStringLiteral("选定了“取消”");
    default: return {};
    }
}

// m_number is declared before m_description, so errorText already sees the normalized number;
// 0x80040201 becomes -2147220991, which has no text, leaving the description empty.
Error::Error(long number, QString description, QString source)
    : m_number(errorNumber(number)),
      m_description(description.isEmpty() ? errorText(m_number) : std::move(description)),
      m_source(std::move(source)) {
    // Built once here so what() can return a pointer that lasts as long as the object, e.g. "13:
    // 类型不匹配".
    m_what = QStringLiteral("%1: %2").arg(m_number).arg(m_description).toStdString();
}

void raise(long number, QString description, QString source) {
    throw Error(number, std::move(description), std::move(source));
}

} // namespace rt
