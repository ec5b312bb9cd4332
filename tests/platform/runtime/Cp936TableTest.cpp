// The code page 936 table is built in one pass over every unit; it must give each unit exactly
// what the converter gives that unit alone (a fresh converter after each failure, as the
// converter's error mark stays set).
#include "platform/runtime/Text.h"

#include "RuntimeTestSupport.h"

#include <QStringEncoder>
#include <memory>

TEST(Cp936Table, EveryUnitAsTheConverterWritesItAlone) {
    auto encoder = std::make_unique<QStringEncoder>("GBK", QStringConverter::Flag::Stateless);
    int held = 0;
    for (char32_t unit = 0; unit < 0x10000; ++unit) {
        if (QChar::isSurrogate(unit))
            continue;
        const QString text(QChar(static_cast<char16_t>(unit)));
        QByteArray alone = encoder->encode(text);
        if (encoder->hasError()) {
            encoder = std::make_unique<QStringEncoder>("GBK", QStringConverter::Flag::Stateless);
            alone.clear();
        }
        const std::optional<QByteArray> fromTable = rt::toCp936(text);
        if (alone.isEmpty() || alone.size() > 2) {
            EXPECT_FALSE(fromTable.has_value()) << std::hex << unsigned(unit);
            continue;
        }
        ++held;
        ASSERT_TRUE(fromTable.has_value()) << std::hex << unsigned(unit);
        EXPECT_EQ(*fromTable, alone) << std::hex << unsigned(unit);
    }
    EXPECT_GT(held, 20000);  // GBK holds some 21,900 characters
}
