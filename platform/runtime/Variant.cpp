// Storage, type tests and arrays of rt::Variant.
#include "platform/runtime/Variant.h"

#include "platform/runtime/Error.h"
#include "platform/runtime/VariantArray.h"

#include <limits>

namespace rt {

namespace {

// long and long long values are stored as a 32-bit Long, so anything outside int32 raises Overflow
// instead of wrapping.
int32_t checkedLong(long long value) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        raise(err::Overflow);
    return static_cast<int32_t>(value);
}

VariantArray::Bounds checkedBounds(int lower, int upper) {
    // upper may equal lower - 1 for an empty dimension; an upper any lower than that is an error.
    // The values are widened so that lower = INT_MIN does not overflow on the - 1.
    if (static_cast<long long>(upper) < static_cast<long long>(lower) - 1)
        raise(err::SubscriptOutOfRange);
    return {lower, upper};
}

} // namespace

// ---- VariantArray ----

VariantArray::VariantArray(std::vector<Bounds> bounds) : m_bounds(std::move(bounds)) {
    // The element count is the product of the dimension counts. An empty dimension makes it 0, and
    // with no bounds it stays 1.
    std::size_t total = 1;
    for (const Bounds& b : m_bounds)
        total *= static_cast<std::size_t>(b.count());
    m_elements.resize(total);
}

const VariantArray::Bounds& VariantArray::bounds(int dimension) const {
    if (dimension < 1 || dimension > dimensions())
        raise(err::SubscriptOutOfRange);
    // dimension is 1-based, as in LBound and UBound.
    return m_bounds[static_cast<std::size_t>(dimension - 1)];
}

std::size_t VariantArray::offset(int dimension, int index) const {
    const Bounds& b = bounds(dimension);
    // Bounds are inclusive and offsets count from the lower bound, so index 5 in 3 To 7 is offset
    // 2.
    if (index < b.lower || index > b.upper)
        raise(err::SubscriptOutOfRange);
    return static_cast<std::size_t>(index - b.lower);
}

std::size_t VariantArray::elementOffset(int index) const {
    // An index count that differs from the dimension count raises SubscriptOutOfRange rather than
    // reaching a wrong slot.
    if (dimensions() != 1)
        raise(err::SubscriptOutOfRange);
    return offset(1, index);
}

std::size_t VariantArray::elementOffset(int index1, int index2) const {
    if (dimensions() != 2)
        raise(err::SubscriptOutOfRange);
    const std::size_t columns = static_cast<std::size_t>(m_bounds[1].count());
    // Row-major order: in a (0 To 2, 1 To 4) array, element (2, 3) is at 2 * 4 + 2 = 10.
    return offset(1, index1) * columns + offset(2, index2);
}

void VariantArray::redimPreserve(int newUpper) {
    // Only the last dimension changes, and its lower bound is kept.
    if (dimensions() == 0)
        raise(err::SubscriptOutOfRange);
    Bounds& last = m_bounds.back();
    // The new bounds are checked before any element moves, so a raise here leaves the array as it
    // was.
    const Bounds resized = checkedBounds(last.lower, newUpper);
    if (dimensions() == 1) {
        // With one dimension, resize keeps the leading elements in place and either drops the tail
        // or adds default Variants.
        m_elements.resize(static_cast<std::size_t>(resized.count()));
    } else {
        // Row-major: each row of the first dimension keeps its leading columns.
        const std::size_t rows = static_cast<std::size_t>(m_bounds[0].count());
        const std::size_t oldColumns = static_cast<std::size_t>(last.count());
        const std::size_t newColumns = static_cast<std::size_t>(resized.count());
        // Columns beyond the old width start as default Variants; columns beyond the new width are
        // dropped with their values.
        std::vector<Variant> elements(rows * newColumns);
        for (std::size_t r = 0; r < rows; ++r)
            for (std::size_t c = 0; c < std::min(oldColumns, newColumns); ++c)
                elements[r * newColumns + c] = std::move(m_elements[r * oldColumns + c]);
        m_elements = std::move(elements);
    }
    last = resized;
}

// ---- Variant: construction ----

Variant::Variant(bool value) : m_value(value) {}
Variant::Variant(unsigned char value) : m_value(static_cast<uint8_t>(value)) {}
Variant::Variant(short value) : m_value(static_cast<int16_t>(value)) {}
Variant::Variant(int value) : m_value(static_cast<int32_t>(value)) {}
// long and long long are checked against the 32-bit range, while unsigned char, short and int are
// cast directly.
Variant::Variant(long value) : m_value(checkedLong(value)) {}
Variant::Variant(long long value) : m_value(checkedLong(value)) {}
Variant::Variant(float value) : m_value(value) {}
Variant::Variant(double value) : m_value(value) {}
Variant::Variant(Currency value) : m_value(value) {}
Variant::Variant(Date value) : m_value(value) {}
Variant::Variant(const QString& value) : m_value(value) {}
Variant::Variant(QString&& value) : m_value(std::move(value)) {}
// A C string is read as UTF-8.
Variant::Variant(const char* utf8) : m_value(QString::fromUtf8(utf8)) {}

Variant Variant::null() {
    Variant v;
    v.m_value = NullTag{};
    return v;
}

// A missing argument is an Error value with code ParameterNotFound. isMissing tests for exactly
// that code, so error(err::ParameterNotFound) is missing too.
Variant Variant::missing() { return error(err::ParameterNotFound); }

Variant Variant::error(long code) {
    Variant v;
    v.m_value = ErrorValue{code};
    return v;
}

Variant Variant::array(int lower, int upper) {
    Variant v;
    // The array is held through a shared_ptr, so copies of this Variant share it until
    // arrayForWrite separates them.
    v.m_value = std::make_shared<VariantArray>(std::vector{checkedBounds(lower, upper)});
    return v;
}

Variant Variant::array(int lower1, int upper1, int lower2, int upper2) {
    Variant v;
    v.m_value = std::make_shared<VariantArray>(
        std::vector{checkedBounds(lower1, upper1), checkedBounds(lower2, upper2)});
    return v;
}

Variant Variant::undimensionedArray() {
    Variant v;
    v.m_value = std::make_shared<VariantArray>();
    return v;
}

// ---- Variant: type tests ----

VarType Variant::vartype() const {
    // index() picks the entry, so this table must follow the order of the Storage alternatives.
    // The static_assert catches a wrong count but not a wrong order.
    static constexpr VarType codes[] = {VarType::Empty,  VarType::Null,     VarType::Error,  VarType::Boolean,
                                        VarType::Byte,   VarType::Integer,  VarType::Long,   VarType::Single,
                                        VarType::Double, VarType::Currency, VarType::Date,   VarType::String,
                                        VarType::Array};
    static_assert(std::size(codes) == std::variant_size_v<Storage>);
    return codes[m_value.index()];
}

int Variant::vartypeCode() const {
    const int code = static_cast<int>(vartype());
    // An array reports the Variant code added to the Array code.
    return isArray() ? code + static_cast<int>(VarType::Variant) : code;
}

bool Variant::isMissing() const {
    const auto* e = std::get_if<ErrorValue>(&m_value);
    return e && e->code == err::ParameterNotFound;
}
bool Variant::isEmpty() const { return std::holds_alternative<std::monostate>(m_value); }
bool Variant::isNull() const { return std::holds_alternative<NullTag>(m_value); }
bool Variant::isError() const { return std::holds_alternative<ErrorValue>(m_value); }
bool Variant::isArray() const { return std::holds_alternative<std::shared_ptr<VariantArray>>(m_value); }
bool Variant::isString() const { return std::holds_alternative<QString>(m_value); }

bool Variant::isNumber() const {
    switch (vartype()) {
    case VarType::Boolean:
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    // Boolean counts as a number; Date, String, Empty, Null, Error and Array do not.
    case VarType::Currency: return true;
    default: return false;
    }
}

long Variant::errorCode() const {
    const auto* e = std::get_if<ErrorValue>(&m_value);
    // Asking any value that is not an Error for its code raises TypeMismatch.
    if (!e)
        raise(err::TypeMismatch);
    return e->code;
}

// ---- Variant: arrays ----

const VariantArray& Variant::arrayRef() const {
    const auto* a = std::get_if<std::shared_ptr<VariantArray>>(&m_value);
    if (!a)
        raise(err::TypeMismatch);
    return **a;
}

VariantArray& Variant::arrayForWrite() {
    auto* a = std::get_if<std::shared_ptr<VariantArray>>(&m_value);
    if (!a)
        raise(err::TypeMismatch);
    // use_count above 1 means another Variant holds the same array. This one takes its own copy
    // before a writable reference is handed out, so the others keep the old contents.
    if (a->use_count() > 1)
        *a = std::make_shared<VariantArray>(**a);  // copies share elements only until one writes
    return **a;
}

int Variant::dimensions() const { return arrayRef().dimensions(); }
int Variant::lbound(int dimension) const { return arrayRef().bounds(dimension).lower; }
int Variant::ubound(int dimension) const { return arrayRef().bounds(dimension).upper; }

const Variant& Variant::at(int index) const { return arrayRef().element(index); }
// The non-const overloads go through arrayForWrite, so even a read through a non-const Variant
// unshares a shared array.
Variant& Variant::at(int index) { return arrayForWrite().element(index); }
const Variant& Variant::at(int index1, int index2) const { return arrayRef().element(index1, index2); }
Variant& Variant::at(int index1, int index2) { return arrayForWrite().element(index1, index2); }

// Resizing unshares first too, so other copies keep their old bounds.
void Variant::redimPreserve(int newUpper) { arrayForWrite().redimPreserve(newUpper); }

// ---- free functions ----

bool IsMissing(const Variant& value) { return value.isMissing(); }
bool IsEmpty(const Variant& value) { return value.isEmpty(); }
bool IsNull(const Variant& value) { return value.isNull(); }
bool IsArray(const Variant& value) { return value.isArray(); }
// Both go through bounds(): a dimension outside 1 to the dimension count raises
// SubscriptOutOfRange, and a value that is not an array raises TypeMismatch.
int LBound(const Variant& array, int dimension) { return array.lbound(dimension); }
int UBound(const Variant& array, int dimension) { return array.ubound(dimension); }

} // namespace rt
