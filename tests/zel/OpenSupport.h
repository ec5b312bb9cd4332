#pragma once
// Data files on disk for the opening, password and upgrade tests, and a library object whose
// recalculation of prices and balances is recorded (and can be made to fail) instead of run.
#include "CreateSupport.h"

#include "platform/db/DaoErrors.h"
#include "platform/runtime/Error.h"
#include "zel/frmNewPassword.h"
#include "zel/frmPassword.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QStringList>
#include <QTest>
#include <functional>
#include <optional>

namespace opentest {

// A library object whose recalculation after opening records its calls; `failWith` makes the
// first call raise that error.
class RecordingZel : public clsZel {
public:
    QStringList recalculations;
    std::optional<rt::Error> failWith;

    bool UpdatePrice(int32_t lngUpdateType, const dao::DatabasePtr&, const rt::Variant&,
                     const rt::Variant&, const rt::Variant&, const rt::Variant&,
                     int32_t lngPriceSourceType, const rt::Variant&) override
    {
        recalculations << QStringLiteral("UpdatePrice %1 %2").arg(lngUpdateType).arg(lngPriceSourceType);
        if (failWith)
            throw *failWith;
        return true;
    }
    bool CalcBalance(int32_t lngCalcType, const dao::DatabasePtr&, const rt::Variant& varAccountNumber,
                     int32_t lngFundViewOrderType, const rt::Variant&, const rt::Variant&) override
    {
        recalculations << QStringLiteral("CalcBalance %1 %2%3")
                              .arg(lngCalcType)
                              .arg(lngFundViewOrderType)
                              .arg(varAccountNumber.isMissing() ? QString() : QStringLiteral(" account"));
        return true;
    }
};

// A new data file closed the way the main program closes it (CloseOK True), with an optional
// file password.
class ClosedDataFile {
public:
    explicit ClosedDataFile(const QString& filePassword = {},
                            const QString& fileName = QStringLiteral("家庭帐.zel"))
        : file_(zeltest::WithoutDefaultCategories, fileName)
    {
        if (!filePassword.isEmpty())
            file_.db()->NewPassword(zel::DatabasePassword(QString()), zel::DatabasePassword(filePassword));
        file_.zel().CloseZel(file_.db());
        file_.close();
    }
    QString path() const { return file_.path(); }
    QString folder() const { return file_.folder(); }

private:
    zeltest::NewDataFile file_;
};

// Opens a data file directly with the engine (no library checks).
inline dao::DatabasePtr openDirect(const QString& path, const QString& filePassword = {})
{
    return dao::DBEngine::Workspaces(0).OpenDatabase(path, true, false, zel::PasswordConnect(filePassword));
}

// Runs statements on a closed data file, as an older version or a crash would have left it.
inline void alter(const QString& path, const QStringList& statements, const QString& filePassword = {})
{
    dao::DatabasePtr db = openDirect(path, filePassword);
    for (const QString& sql : statements)
        db->Execute(sql, dao::dbFailOnError);
    db->Close();
}

// One field of the identity row, read directly.
inline rt::Variant commonInfo(const QString& path, const QString& field, const QString& filePassword = {})
{
    dao::DatabasePtr db = openDirect(path, filePassword);
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("CommonInfo"), dao::dbOpenTable);
    rs->MoveFirst();
    const rt::Variant value = rs->Fields(field);
    rs->Close();
    db->Close();
    return value;
}

// The error number with which the engine refuses to open the file with this password (0: opens).
inline long openingError(const QString& path, const QString& filePassword)
{
    try {
        openDirect(path, filePassword)->Close();
        return 0;
    } catch (const rt::Error& error) {
        return error.number();
    }
}

// Clicks a dialog's OK button after typing `text` into its password box.
inline void typeAndConfirm(vbf::TextBox* box, vbf::CommandButton* ok, const QString& text)
{
    box->setText(text);
    ok->setValue(true);
}

// Records the forms shown without waiting (the repair notice).
class ShownForms : public QObject {
public:
    ShownForms() { qApp->installEventFilter(this); }
    ~ShownForms() override { qApp->removeEventFilter(this); }
    QStringList names;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->isWindow())
            names << watched->objectName();
        return false;
    }
};

// The messages asked, as text.
inline QStringList prompts(const rt::test::ScriptedSeam& seam)
{
    QStringList list;
    for (const auto& m : seam.messages)
        list << m.prompt;
    return list;
}

} // namespace opentest
