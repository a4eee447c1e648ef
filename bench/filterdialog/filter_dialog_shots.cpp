// Renders the filter dialog's windows over a small table to PNG files, as a user sees them:
// "Super Search" on the value page, on the range page of a date field, and the search
// summary: filter_dialog_shots <folder>.
#include "controls/RadioGroup.h"
#include "controls/datetime/DBDateTimePicker.h"
#include "controls/edits/DBCustomEdit.h"
#include "controls/filter/FilterDialog.h"
#include "controls/filter/FilterDialogView.h"
#include "controls/filter/FilterDlg.h"
#include "data/DaDataSource.h"
#include "data/DaQuery.h"
#include "platform/DateTime.h"
#include "platform/ProgramHome.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {
void Save(QWidget* w, const QString& file)
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    w->grab().save(file);
    std::printf("%s\n", qPrintable(file));
}

void Pick(TdaFilterDlg* form, const QString& label)
{
    const auto found = form->FieldsListBox->findItems(label, Qt::MatchExactly);
    if (!found.isEmpty())
        form->FieldsListBox->setCurrentItem(found[0]);
}
}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QTemporaryDir home;
    ProgramHome::SetPath(home.path());
    TDatabase::SetAliasPath(QStringLiteral("shots"), home.path() + QStringLiteral("/shots.db"));
    TSession session;
    session.SetSessionName(QStringLiteral("ShotsSession"));
    TDatabase db;
    db.SetAliasName(QStringLiteral("shots"));
    db.SetDatabaseName(QStringLiteral("shots"));
    db.SetSessionName(QStringLiteral("ShotsSession"));
    db.Open();
    db.Connection().Exec(QStringLiteral(
        "CREATE TABLE TagMain (\"Zazaza Site\" VARCHAR(255), \"Zazaza HTM File\" VARCHAR(255), Title VARCHAR(120), "
        "Hits INTEGER, \"Last Updated\" DATE);"
        "INSERT INTO TagMain VALUES ('www.example.org', '/var/www/index.html', 'Home', 120, '2026-01-12'),"
        "('www.example.org', '/var/www/about.html', 'About us', 14, '2026-02-03')"));
    TdaQuery files;
    files.SetSessionName(QStringLiteral("ShotsSession"));
    files.SetDatabaseName(QStringLiteral("shots"));
    files.SetSQLText(QStringLiteral("SELECT * FROM TagMain"));
    files.Open();
    files.FieldByName(QStringLiteral("Zazaza Site"))->SetDisplayLabel(QStringLiteral("Domain~Name"));
    TdaDataSource source;
    source.SetDataSet(&files);
    TdaFilterDialog dialog;
    dialog.SetDataSource(&source);
    dialog.Options |= fdShowNonMatching;
    dialog.OnInitDialog = [&](TdaFilterDlg* form) {
        QTimer::singleShot(0, form, [&, form] {
            Pick(form, QStringLiteral("Title"));
            form->FilterValueEdit->SetText(QStringLiteral("home or about"));
            Save(form, out + QStringLiteral("/filter_value_page.png"));
            Pick(form, QStringLiteral("Last Updated"));
            form->MinDateEdit->Model().Paste(DateToStr(EncodeDate(2026, 1, 1)));
            form->MaxDateEdit->Model().Paste(DateToStr(EncodeDate(2026, 3, 31)));
            Save(form, out + QStringLiteral("/filter_range_page.png"));
            QTimer::singleShot(0, form, [&, form] {
                if (TdaFilterDialogView* view = form->SummaryView()) {
                    Save(view, out + QStringLiteral("/filter_summary.png"));
                    view->accept();
                }
            });
            form->ViewButtonClick();
            form->reject();
        });
    };
    dialog.Execute();
    return 0;
}
