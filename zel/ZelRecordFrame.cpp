/*
 * Runs the add, edit, delete and can-I checks of the numbered master tables through one frame.
 * RecordFrame holds the database, the recordset being written, the lookup recordsets still open,
 * and flags for a pending AddNew or Edit and an open workspace transaction; cleanup closes,
 * cancels and rolls back whatever is left, so an error at any step leaves no half-written row or
 * open transaction. runRecordOperation checks the kind, then either allocates a number and adds
 * the row or seeks the given number and checks, deletes or edits it, calling the RecordSpec hooks
 * in a fixed order. typedNameSpec builds such a spec for tables with an attribute, a basic account
 * type and a name.
 */
#include "zel/ZelRecordFrame.h"

#include "platform/db/DaoErrors.h"
#include "zel/ZelNewNumber.h"

namespace zel {

namespace {

dao::Workspace& workspace() { return dao::DBEngine::Workspaces(0); }

// Null raises zelENInvalidPara before converting, and an rt::Error from the conversion raises the
// same number; a Missing value is not tested here and reaches convert.
template <class Convert>
rt::Variant convertOrInvalid(const rt::Variant& v, Convert convert)
{
    if (v.isNull())
        fail(zelENInvalidPara);
    try {
        return rt::Variant(convert(v));
    } catch (const rt::Error&) {
        fail(zelENInvalidPara);
    }
}

} // namespace

void fail(long number) { rt::raise(number, {}, QStringLiteral("Zel")); }

// Close errors are swallowed so a destructor running during unwinding does not throw over the
// error already in flight.
ScopedClose::~ScopedClose()
{
    if (!m_rs)
        return;
    try {
        m_rs->Close();
    } catch (...) {
    }
}

QString sqlNumber(long n)
{
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

long argLong(const rt::Variant& v)
{
    return (convertOrInvalid(v, [](const rt::Variant& x) { return x.toLong(); })).toLong();
}

QString argText(const rt::Variant& v)
{
    return (convertOrInvalid(v, [](const rt::Variant& x) { return x.toString(); })).toString();
}

// The converted text is not trimmed, so a name of blanks passes; only an empty text raises
// zelENNameCannotBeEmpty.
QString argName(const rt::Variant& v)
{
    const QString name = argText(v);
    if (name.isEmpty())
        fail(zelENNameCannotBeEmpty);
    return name;
}

// Null is kept so that a caller can clear a text column; anything else must convert to text.
rt::Variant argTextOrNull(const rt::Variant& v)
{
    return v.isNull() ? v : rt::Variant(argText(v));
}

rt::Variant argCurrencyOrNull(const rt::Variant& v)
{
    return v.isNull() ? v : convertOrInvalid(v, [](const rt::Variant& x) { return x.toCurrency(); });
}

rt::Currency argCurrency(const rt::Variant& v)
{
    return (convertOrInvalid(v, [](const rt::Variant& x) { return x.toCurrency(); })).toCurrency();
}

rt::Variant argDateOrNull(const rt::Variant& v)
{
    return v.isNull() ? v : convertOrInvalid(v, [](const rt::Variant& x) { return x.toDate(); });
}

// The index's key values are passed in order; a count other than one, two or three raises
// zelENFatalErr.
void seekKeys(const dao::RecordsetPtr& rs, const QList<rt::Variant>& keys)
{
    const QString eq = QStringLiteral("=");
    switch (keys.size()) {
    case 1: rs->Seek(eq, keys[0]); break;
    case 2: rs->Seek(eq, keys[0], keys[1]); break;
    case 3: rs->Seek(eq, keys[0], keys[1], keys[2]); break;
    default: fail(zelENFatalErr);
    }
}

RecordFrame::RecordFrame(const dao::DatabasePtr& db, const dao::RecordsetPtr& rec)
    : m_db(db), m_rec(rec)
{
}

RecordFrame::~RecordFrame() { cleanup(); }

// cleanup runs before the result is returned or the error rethrown, so the transaction is rolled
// back before the caller sees a failure. Only when mapTooBig is set is the engine's FieldTooSmall
// reported as zelENDataIsTooBig.
bool RecordFrame::run(const std::function<bool()>& body, bool mapTooBig)
{
    try {
        const bool result = body();
        cleanup();
        return result;
    } catch (const rt::Error& e) {
        cleanup();
        if (mapTooBig && e.number() == dao::err::FieldTooSmall)
            fail(zelENDataIsTooBig);
        throw;
    } catch (...) {
        cleanup();
        throw;
    }
}

// Order matters: lookups close first, then the pending AddNew or Edit is cancelled, then the
// transaction is rolled back. Each flag is cleared before its call, so the destructor's second
// cleanup never repeats a failed cancel or rollback.
void RecordFrame::cleanup() noexcept
{
    for (auto& rs : m_lookups) {
        try {
            if (rs)
                rs->Close();
        } catch (...) {
        }
    }
    m_lookups.clear();
    if (m_editPending) {
        m_editPending = false;
        try {
            m_rec->CancelUpdate();
        } catch (...) {
        }
    }
    if (m_transOpen) {
        m_transOpen = false;
        try {
            workspace().Rollback();
        } catch (...) {
        }
    }
}

void RecordFrame::checkKindAndObjects(long kind)
{
    switch (kind) {
    case zelMTRTNew: case zelMTRTEdit: case zelMTRTDel:
    case zelMTRTIfCanNew: case zelMTRTIfCanEdit: case zelMTRTIfCanDel:
        break;
    default:
        fail(zelENInvalidPara);
    }
    // The kind is checked before the objects, so a bad kind raises zelENInvalidPara even with no
    // database.
    if (!m_db || !m_rec)
        fail(zelENInvalidPara);
}

long RecordFrame::newNumber(const QString& table)
{
    const rt::Variant number = GetNewNumber(m_db, table);
    // A Null or Empty number is reported as a full table.
    if (number.isNull() || number.isEmpty())
        fail(zelENTableIsFull);
    return number.toLong();
}

// A Missing number raises zelENWantingPara, an unknown one zelENInvalidPara; on success m_rec
// stays on the row for the later Edit or field reads.
long RecordFrame::seekOwnRow(const rt::Variant& varNumber)
{
    if (!given(varNumber))
        fail(zelENWantingPara);
    const long number = argLong(varNumber);
    m_rec->setIndex(QStringLiteral("PrimaryIndex"));
    m_rec->Seek(QStringLiteral("="), rt::Variant(number));
    if (m_rec->NoMatch())
        fail(zelENInvalidPara);
    return number;
}

void RecordFrame::beginTrans()
{
    workspace().BeginTrans();
    // The flag is set only after BeginTrans returns, so a failed BeginTrans is never rolled back.
    m_transOpen = true;
}

// The transaction opens before AddNew, and the key is written first so the hooks that follow can
// rely on it.
void RecordFrame::beginNew(const QString& keyField, long number)
{
    beginTrans();
    m_rec->AddNew();
    m_editPending = true;
    setField(keyField, rt::Variant(number));
}

void RecordFrame::beginEdit()
{
    beginTrans();
    m_rec->Edit();
    m_editPending = true;
}

// If Update raises, the flag stays set and cleanup cancels the pending change.
void RecordFrame::update()
{
    m_rec->Update();
    m_editPending = false;
}

void RecordFrame::commit()
{
    workspace().CommitTrans();
    m_transOpen = false;
}

void RecordFrame::updateAndCommit()
{
    update();
    commit();
}

void RecordFrame::setField(const QString& name, const rt::Variant& value)
{
    m_rec->setField(name, value);
}

// A Missing argument leaves the column untouched; Null writes Null; any other value must convert
// to text.
void RecordFrame::setTextColumns(std::initializer_list<TextColumn> columns)
{
    for (const auto& [column, value] : columns)
        if (given(*value))
            setField(QLatin1String(column), argTextOrNull(*value));
}

rt::Variant RecordFrame::field(const QString& name) const { return m_rec->Fields(name); }

void RecordFrame::execute(const QString& sql) { m_db->Execute(sql); }

// The statements must remove the row itself; if it still exists afterwards, RelatedRecordsExist is
// raised before commit and cleanup rolls everything back.
void RecordFrame::deleteRow(const QStringList& statements, const QString& table, long number)
{
    beginTrans();
    for (const QString& sql : statements)
        execute(sql);
    if (rowExists(table, QStringLiteral("PrimaryIndex"), {rt::Variant(number)}))
        dao::err::raise(dao::err::RelatedRecordsExist);
    commit();
}

// Registered so that cleanup closes it if an error comes before the caller closes it.
dao::RecordsetPtr RecordFrame::openTable(const QString& table)
{
    auto rs = m_db->OpenRecordset(table, dao::dbOpenTable);
    m_lookups.push_back(rs);
    return rs;
}

bool RecordFrame::rowExists(const QString& table, const QString& index,
                            const QList<rt::Variant>& keys)
{
    auto rs = openTable(table);
    rs->setIndex(index);
    seekKeys(rs, keys);
    const bool found = !rs->NoMatch();
    rs->Close();
    // The recordset opened here is the last one pushed, so pop_back removes exactly it.
    m_lookups.pop_back();
    return found;
}

bool RecordFrame::keyTakenByOther(const QString& table, const QString& index,
                                  const QList<rt::Variant>& keys, const QString& keyField,
                                  std::optional<long> ownKey)
{
    auto rs = openTable(table);
    rs->setIndex(index);
    seekKeys(rs, keys);
    bool taken = !rs->NoMatch();
    // A match on the row's own key does not count, so an edit may keep its current name.
    if (taken && ownKey)
        taken = (rs->Fields(keyField)).toLong() != *ownKey;
    rs->Close();
    m_lookups.pop_back();
    return taken;
}

namespace {

// IfCanNew only proves that a number can be allocated and writes nothing. The number is handed
// back through varNumber only after commit, so a failed add leaves the argument unchanged.
bool runNewKinds(RecordFrame& f, long kind, rt::Variant* varNumber, const RecordSpec& spec)
{
    const long number = f.newNumber(spec.table);
    if (kind == zelMTRTIfCanNew)
        return true;
    if (spec.requireNew)
        spec.requireNew();
    f.beginNew(spec.keyField, number);
    if (spec.initNew)
        spec.initNew();
    if (spec.columns)
        spec.columns(true, number);
    f.update();
    if (spec.afterUpdate)
        spec.afterUpdate(true, number);
    f.commit();
    if (varNumber)
        *varNumber = rt::Variant(number);
    return true;
}

bool runFoundKinds(RecordFrame& f, long kind, rt::Variant* varNumber, const RecordSpec& spec)
{
    // A null varNumber is seeked as Missing and so raises zelENWantingPara; checkFound runs for
    // every kind that needs an existing row.
    const long number = f.seekOwnRow(varNumber ? *varNumber : rt::Variant::missing());
    if (spec.checkFound)
        spec.checkFound(number);
    if (kind == zelMTRTIfCanEdit)
        return true;
    // IfCanDel runs the same checks as Del and stops before anything is removed.
    if (kind == zelMTRTDel || kind == zelMTRTIfCanDel) {
        if (spec.checkDelete)
            spec.checkDelete(number);
        if (kind == zelMTRTIfCanDel)
            return true;
        // Without a custom delete, the spec's statements are built from the number in SQL form ("
        // 7", "-3") and run by the frame's deleteRow.
        if (spec.deleteRow)
            spec.deleteRow(number);
        else
            f.deleteRow(spec.deleteStatements(sqlNumber(number)), spec.table, number);
        return true;
    }
    // Only zelMTRTEdit gets here, since every other found kind has returned above.
    f.beginEdit();
    if (spec.columns)
        spec.columns(false, number);
    f.update();
    if (spec.afterUpdate)
        spec.afterUpdate(false, number);
    f.commit();
    return true;
}

} // namespace

bool runRecordOperation(RecordFrame& frame, long kind, rt::Variant* varNumber,
                        const RecordSpec& spec)
{
    // The kind check runs inside the frame too, so its error also passes through cleanup.
    return frame.run([&] {
        frame.checkKindAndObjects(kind);
        return RecordFrame::isNewKind(kind) ? runNewKinds(frame, kind, varNumber, spec)
                                            : runFoundKinds(frame, kind, varNumber, spec);
    });
}

void RecordFrame::requireKeyFree(const QString& table, const QString& index,
                                 const QList<rt::Variant>& keys, const QString& keyField,
                                 std::optional<long> ownKey, long error)
{
    if (keyTakenByOther(table, index, keys, keyField, ownKey))
        fail(error);
}

bool RecordFrame::anyRow(const QString& sql, const dao::Params& params)
{
    // An empty parameter list uses the plain overload; a row is found when the snapshot does not
    // start at EOF.
    auto rs = params.empty() ? m_db->OpenRecordset(sql, dao::dbOpenSnapshot)
                               : m_db->OpenRecordset(sql, params, dao::dbOpenSnapshot);
    m_lookups.push_back(rs);
    const bool found = !rs->EOF_();
    rs->Close();
    m_lookups.pop_back();
    return found;
}

// The hooks keep references to f, name and comment, so all three must outlive every use of the
// returned spec.
RecordSpec typedNameSpec(RecordFrame& f, const TypedNameColumns& c, long attr, long basicType, const rt::Variant& name,
                         const rt::Variant& comment)
{
    RecordSpec spec;
    spec.table = c.table;
    spec.keyField = c.keyField;
    // A new row needs a basic type other than zelBATNone and a given name.
    spec.requireNew = [basicType, &name] {
        if (basicType == zelBATNone)
            fail(zelENInvalidPara);
        if (!given(name))
            fail(zelENWantingPara);
    };
    spec.initNew = [&f, c] { f.setField(c.attrField, rt::Variant(0L)); };
    // A stored attribute other than 0 marks a reserved row, which cannot be edited or deleted.
    spec.checkFound = [&f, c](long) {
        if ((f.field(c.attrField)).toLong() != 0)
            fail(zelENRecordIsReserved);
    };
    spec.columns = [&f, c, attr, basicType, &name, &comment](bool isNew, long number) {
        const QString basicField = QStringLiteral("BasicAccountType");
        const long storedBasic = isNew ? zelBATNone : (f.field(basicField)).toLong();
        const QString storedName = isNew ? QString() : (f.field(c.nameField)).toString();
        // An attr of 255 keeps the stored value; 0 writes 0; any other value raises
        // zelENInvalidPara.
        if (attr != 255) {
            if (attr != 0)
                fail(zelENInvalidPara);
            f.setField(c.attrField, rt::Variant(0L));
        }
        long basic = storedBasic;
        // zelBATNone keeps the stored basic type; zelBATInvestment is the only other value
        // accepted.
        if (basicType != zelBATNone) {
            if (basicType != zelBATInvestment)
                fail(zelENInvalidPara);
            basic = basicType;
            f.setField(basicField, rt::Variant(basic));
        }
        if (given(name)) {
            const QString text = argName(name);
            // The name index is keyed on basic type and name, so uniqueness is checked only when
            // either changes; an unchanged edit skips the lookup.
            if (text != storedName || basic != storedBasic)
                f.requireKeyFree(c.table, c.nameIndex, {rt::Variant(basic), rt::Variant(text)},
                                 c.keyField, ownKey(isNew, number));
            f.setField(c.nameField, text);
        }
        f.setTextColumns({{"Comment", &comment}});
    };
    return spec;
}

} // namespace zel
