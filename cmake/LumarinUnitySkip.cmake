# Source files compiled alone in the unity build (cmake/Lumarin.cmake), by path from the checkout.
# A file belongs here when it cannot share a batch with the files before it: the same name defined
# in an anonymous namespace of two files (a helper such as F(), grid(), none, the views' installer
# object `install`), a using-directive that makes a call ambiguous in a later file, a macro that a
# header must see first. The compiler names the file: "redefinition of ... {anonymous}::name" or
# "call of overloaded ... is ambiguous" in a unity_N.cpp of the build folder.
set(LUMARIN_UNITY_SKIP
    # Driven dialogs with fixtures of their own, compiled alone so that the batches of the test
    # files around them stay as they were.
    tests/pelora/editdialog/EditDialogMoneyTest.cpp
    tests/pelora/editdialog/EditDialogStepsTest.cpp
    tests/pelora/editdialog/RegisterClassificationSplitTest.cpp
    # The constant M of RegisterCommandsTest.cpp, defined again.
    tests/pelora/register/RegisterRefreshTest.cpp
    # Defines SQLITE_HAS_CODEC before reading the SQLCipher header.
    platform/db/Connection.cpp
    # The error helper fail() of several namespaces, all brought in by using-directives.
    zel/clsZel_Balances.cpp
    zel/clsZel_BudgetInfo.cpp
    zel/clsZel_Open.cpp
    zel/clsZel_Prices.cpp
    zel/clsZel_RecordsAccount.cpp
    zel/clsZel_RecordsAccountItem.cpp
    # File-local helpers and constants of the same name as another file's.
    zel/clsZel_ChartReportSubType.cpp
    tarnix/frmAbout.cpp
    pelora/frmHasNewVersion.cpp
    pelora/dialogs/frmNewPayee.cpp
    pelora/register/modAccountRegister.cpp
    pelora/register/modAccountRegister_Find.cpp
    pelora/register/modAccountRegister_FindNext.cpp
    pelora/register/SaveAssembly.cpp
    pelora/views/modBudget.cpp
    pelora/views/modBudgetEdit.cpp
    pelora/views/modPayeesAndCategories.cpp
    pelora/views/modPayeesAndCategoriesCommands.cpp
    # Views that register themselves through a file-local `install` object.
    pelora/views/modChartReportDetails.cpp
    pelora/views/modPaymentCalendarView.cpp
    pelora/views/modClassificationDetails.cpp
    pelora/views/modFinanceOfTheDay.cpp
    # Test helpers (none, null, D(), day(), type(), PrintTo) of the same name as another file's, or
    # made ambiguous by another file's using-directive.
    tests/zel/BalancesAllAccountsTest.cpp
    tests/zel/BalancesInvestmentTest.cpp
    tests/zel/BalancesRandomTest.cpp
    tests/zel/BudgetInfoTest.cpp
    # Read the runtime's test printers, whose PrintTo(QString) the zel tests' CreateSupport.h
    # defines again.
    tests/zel/ChartReportSubTypeChecksTest.cpp
    tests/zel/ChartReportSubTypeWriteTest.cpp
    tests/zel/CreateFailureTest.cpp
    tests/zel/LedgerWriteTest.cpp
    tests/zel/OpenTest.cpp
    tests/zel/PasswordTest.cpp
    tests/ravlet/builders/IncomeVsSpendingTest.cpp
    tests/ravlet/totals/BalanceTotalsTest.cpp
    tests/ravlet/totals/BudgetTest.cpp
    tests/ravlet/totals/HouseholdCrossCheckTest.cpp
    tests/ravlet/totals/IncomeExpenseTotalsTest.cpp
    tests/pelora/entry/SaveAssemblyTest.cpp
    tests/pelora/register/RegisterRefreshTest.cpp
    tests/pelora/views27/FinanceOfTheDayTest.cpp
    tests/pelora/views27/PaymentCalendarTest.cpp
    tests/pelora/views27/ScheduleRulesTest.cpp
    tests/pelora/views28/InvestmentManagerTest.cpp
)
