// The dialogs and menus Qt draws itself speak the program's language once the program has started:
// a text box's context menu, the print dialog and the file dialog.
#include "tests/pelora/PeloraTestSupport.h"

#include "platform/forms/CommonDialog.h"
#include "platform/forms/TextBox.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace {

using peloratest::PeloraTest;

TEST_F(PeloraTest, QtsOwnMenusAndDialogsSpeakChinese) {
    ASSERT_TRUE(start());
    main().show();
    auto* box = main().findChild<vbf::TextBox*>();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->lineEdit(), nullptr);
    std::unique_ptr<QMenu> menu(box->lineEdit()->createStandardContextMenu());
    QStringList texts;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            texts << a->text();
    EXPECT_TRUE(texts.filter(QStringLiteral("撤消")).size() + texts.filter(QStringLiteral("撤销")).size() == 1)
        << texts.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(texts.filter(QStringLiteral("Undo")).isEmpty()) << texts.join(QLatin1Char(' ')).toStdString();

    // The print dialog: its title and buttons.
    QString printTitle;
    seam.onDialog([&](QDialog& dialog) { printTitle = dialog.windowTitle(); });
    vbf::CommonDialog dlg;
    EXPECT_NO_THROW(dlg.ShowPrinter());
    EXPECT_EQ(printTitle, QStringLiteral("打印"));

    // The file dialog Qt draws: its labels.
    QFileDialog files(&main());
    files.setOption(QFileDialog::DontUseNativeDialog);
    QStringList labels;
    for (QLabel* l : files.findChildren<QLabel*>())
        labels << l->text();
    EXPECT_TRUE(labels.filter(QStringLiteral("Look in")).isEmpty()) << labels.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(labels.filter(QStringLiteral("文件名")).isEmpty()) << labels.join(QLatin1Char('|')).toStdString();
}

} // namespace
