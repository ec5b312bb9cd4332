// The details views laid out when they are shown, not only when the window is resized: at the
// least window size a view shown for a record with more to list keeps every control inside its
// box and the panel.
#include "tests/pelora/views29/Views29Fixture.h"
#include "tests/support/Settle.h"

#include "pelora/views/modPayeesAndCategories.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Label.h"

namespace {
using namespace views29test;
using modPayeesAndCategories::SqlNumber;

QString keyText(const rt::Variant& v) { return v.isNull() ? QStringLiteral("-") : v.toString(); }

class DetailsLayoutTest : public Views29Test {
protected:
    // The controls of a panel that stand outside a rectangle of it (in pixels), by name.
    QStringList outside(int window, const QRect& area, const std::function<bool(QWidget*)>& which) {
        QStringList names;
        QWidget* panel = main().picWindow(window);
        for (QWidget* w : panel->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(panel) || !which(w) || !vbf::Control::of(w) || vbf::Control::of(w)->widget() != w)
                continue;
            const QRect r(w->mapTo(panel, QPoint(0, 0)), w->size());
            if (!area.contains(r))
                names << QStringLiteral("%1(%2) %3,%4 %5x%6")
                             .arg(w->objectName())
                             .arg(vbf::Control::of(w)->Index())
                             .arg(r.left())
                             .arg(r.top())
                             .arg(r.width())
                             .arg(r.height());
        }
        return names;
    }
};

// The window at its least size: each view shown in turn for records with fewer and more rows in
// its information box and longer lists keeps every control of the box inside it; then, with the
// panel as large as the least layout of the last record, no control runs past the panel.
TEST_F(DetailsLayoutTest, ViewsShownAtTheLeastSizeKeepTheirControlsInside) {
    startOnHousehold();
    main().show();
    main().resize(1, 1);
    testsupport::settle();
    const auto numbers = [&](const QString& sql) {
        std::vector<rt::Variant> v;
        dao::RecordsetPtr rs = gDb->OpenRecordset(sql, dao::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            v.push_back(rs->Fields(0));
        rs->Close();
        return v;
    };
    const auto parentWithMostChildren = [&] {
        return numbers(QStringLiteral("SELECT TOP 1 CategoryNumber FROM SubCategory GROUP BY CategoryNumber ORDER BY COUNT(*) DESC"))
            .front();
    };
    struct Shown {
        rt::Variant key1, key2;
    };
    struct Case {
        const char* name;
        int window;
        std::vector<std::pair<const char*, int>> boxes; // the information box, the list's total bar
        std::vector<std::pair<const char*, int>> apart;  // the total bar's caption and total
        std::vector<Shown> records;
    };
    std::vector<Shown> accounts, items, payees, categories;
    for (const rt::Variant& n : numbers(QStringLiteral("SELECT MIN(AccountNumber) FROM Account GROUP BY AccountType")))
        accounts.push_back({n, rt::Variant::null()});
    for (const rt::Variant& n :
         numbers(QStringLiteral("SELECT MIN(AccountItemNumber) FROM AccountItem GROUP BY AccountItemTypeNumber")))
        items.push_back({n, rt::Variant::null()});
    // The smallest total first, then the largest: the total's label grows.
    for (const char* order : {"ASC", "DESC"}) {
        for (const rt::Variant& n : numbers(QStringLiteral("SELECT TOP 1 PayeeNumber FROM TransactionRecord WHERE PayeeNumber "
                                                           "IS NOT NULL GROUP BY PayeeNumber ORDER BY Abs(Sum(Total)) %1")
                                                .arg(QLatin1String(order))))
            payees.push_back({n, rt::Variant::null()});
        for (const rt::Variant& n : numbers(QStringLiteral("SELECT TOP 1 CategoryNumber FROM TransactionRecord WHERE "
                                                           "CategoryNumber IS NOT NULL AND SubCategoryNumber IS NULL GROUP "
                                                           "BY CategoryNumber ORDER BY Abs(Sum(Total)) %1")
                                                .arg(QLatin1String(order))))
            categories.push_back({n, rt::Variant::null()});
    }
    // A name as long as a name may be, on the payee shown last.
    gDb->Execute(QStringLiteral("UPDATE Payee SET PayeeName='%1' WHERE PayeeNumber=%2")
                     .arg(QString(20, QChar(0x957F)), keyText(payees.back().key1)));
    const rt::Variant sub = numbers(QStringLiteral("SELECT MIN(SubCategoryNumber) FROM SubCategory")).front();
    categories.insert(categories.begin(), Shown{rt::Variant::null(), sub});
    categories.push_back({parentWithMostChildren(), rt::Variant::null()});
    const std::vector<Case> cases = {
        {"account", wndAccountDetails, {{"lblAD", 0}, {"lblAD", 14}}, {}, accounts},
        {"account-item", wndAccountItemDetails, {{"lblAID", 0}}, {}, items},
        {"payee", wndPayeeDetails, {{"lblPD", 0}, {"lblPD", 13}}, {{"lblPD", 14}, {"lblPD", 15}}, payees},
        {"category", wndCategoryDetails, {{"lblCD", 0}, {"lblCD", 8}}, {{"lblCD", 9}, {"lblCD", 10}}, categories},
    };
    for (const Case& c : cases) {
        ASSERT_GE(c.records.size(), 2u) << c.name;
        QWidget* panel = main().picWindow(c.window);
        for (const Shown& r : c.records) {
            main().GotoWindow(c.window, r.key1, r.key2, rt::Variant::null(), false);
            testsupport::settle();
            ASSERT_EQ(shownWindow(), c.window) << c.name;
            for (const auto& [name, index] : c.boxes) {
                QWidget* box = main().controlByName(QString::fromLatin1(name), index);
                ASSERT_TRUE(box);
                const QRect boxRect(box->mapTo(panel, QPoint(0, 0)), box->size());
                // What starts inside a box stays inside it.
                const auto startsInBox = [&](QWidget* w) {
                    return w != box && !w->objectName().startsWith(QStringLiteral("shp")) &&
                           boxRect.contains(w->mapTo(panel, QPoint(0, 0)));
                };
                EXPECT_EQ(outside(c.window, boxRect, startsInBox).join(u' ').toStdString(), "")
                    << c.name << " " << name << "(" << index << ") " << keyText(r.key1).toStdString() << " "
                    << keyText(r.key2).toStdString();
            }
            if (c.apart.size() == 2) {
                QWidget* a = main().controlByName(QString::fromLatin1(c.apart[0].first), c.apart[0].second);
                QWidget* b = main().controlByName(QString::fromLatin1(c.apart[1].first), c.apart[1].second);
                EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                    << c.name << " " << keyText(r.key1).toStdString() << ": the total runs into its caption";
            }
        }
        // The panel as large as the least layout of what is shown now.
        QRect extent;
        for (QWidget* w : panel->findChildren<QWidget*>())
            if (w->isVisibleTo(panel) && vbf::Control::of(w) && vbf::Control::of(w)->widget() == w &&
                w->objectName() != QStringLiteral("lblWDWindowOverlay"))
                extent |= QRect(w->mapTo(panel, QPoint(0, 0)), w->size());
        for (int round = 0; round < 4 && (panel->width() <= extent.right() || panel->height() <= extent.bottom()); ++round) {
            main().resize(main().width() + extent.right() + 1 - panel->width(),
                          main().height() + extent.bottom() + 1 - panel->height());
            testsupport::settle();
        }
        ASSERT_GT(panel->width(), extent.right());
        ASSERT_GT(panel->height(), extent.bottom());
        EXPECT_EQ(outside(c.window, panel->rect(),
                          [](QWidget* w) { return w->objectName() != QStringLiteral("lblWDWindowOverlay"); })
                      .join(u' ')
                      .toStdString(),
                  "")
            << c.name;
        screenshot(QStringLiteral("details-%1-least-size.png").arg(QLatin1String(c.name)));
        main().resize(1, 1);
        testsupport::settle();
    }
}

} // namespace
