#pragma once
// One error type for every failure that crosses a boundary: the runtime's own errors (5, 6, 9,
// 13, ...), the database engine's numbered errors and every library's error numbers
// (0x80040201 and up, kept as the signed 32-bit value). Callers catch rt::Error and switch on
// number(), the way the rest of the system expects numbered errors to behave.
#include <QString>
#include <cstdint>
#include <exception>
#include <string>

namespace rt {

namespace err {
constexpr long InvalidProcedureCall = 5;
constexpr long Overflow = 6;
constexpr long OutOfMemory = 7;
constexpr long SubscriptOutOfRange = 9;
constexpr long DivisionByZero = 11;
constexpr long TypeMismatch = 13;
constexpr long InvalidUseOfNull = 94;
constexpr long ParameterNotFound = 448;  // the value a missing optional argument carries
constexpr long ArgumentNotOptional = 449;
constexpr long CancelError = 32755;      // the user cancelled a common dialog
} // namespace err

// A library error number written as its unsigned 32-bit pattern (0x80040201) as the signed
// 32-bit value every error carries (-2147220991), so that numbers compare equal however they
// were written.
constexpr long errorNumber(long long number) {
    return number > 0x7FFFFFFFLL && number <= 0xFFFFFFFFLL ? static_cast<long>(static_cast<int32_t>(number))
                                                          : static_cast<long>(number);
}

class Error : public std::exception {
public:
    // An empty description is filled with the runtime's own text for the number, if it has one.
    // The number passes through errorNumber(), so 0x80040201 and -2147220991 are the same error.
    explicit Error(long number, QString description = {}, QString source = {});

    long number() const { return m_number; }
    QString description() const { return m_description; }
    QString source() const { return m_source; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    long m_number;
    QString m_description;
    QString m_source;
    std::string m_what;
};

[[noreturn]] void raise(long number, QString description = {}, QString source = {});

// The runtime's text for its own error numbers; empty for a number it does not know.
QString errorText(long number);

} // namespace rt
