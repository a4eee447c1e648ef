// Renders the locate dialog over a small table to PNG files, as a user sees it when it
// opens and after picking a field and typing a value: locate_shots <folder>.
#include "controls/LocateDialog.h"
#include "data/DaDataSource.h"
#include "data/DaQuery.h"
#include "platform/ProgramHome.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {
// Five rounds of event processing let events posted while earlier ones were handled take effect
// before the widget is drawn into the file.
void Save(QWidget* w, const QString& file)
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    w->grab().save(file);
    std::printf("%s\n", qPrintable(file));
}
}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QTemporaryDir home;
    // The program home is the temporary folder, which also holds the database file named below.
    ProgramHome::SetPath(home.path());
    TDatabase::SetAliasPath(QStringLiteral("shots"), home.path() + QStringLiteral("/shots.db"));
    TSession session;
    session.SetSessionName(QStringLiteral("ShotsSession"));
    TDatabase db;
    db.SetAliasName(QStringLiteral("shots"));
    db.SetDatabaseName(QStringLiteral("shots"));
    db.SetSessionName(QStringLiteral("ShotsSession"));
    db.Open();
    // The create and the insert go through the opened database's own connection, as one string of
    // two statements split by a semicolon.
    db.Connection().Exec(QStringLiteral(
        "CREATE TABLE TagSite (\"Zazaza Site\" VARCHAR(255), Description VARCHAR(255), Owner VARCHAR(60), Added DATE);"
        "INSERT INTO TagSite VALUES ('www.example.org', 'Company pages', 'Ann Lee', '2026-01-12'),"
        "('shop.example.org', 'Online shop', 'Bob Stone', '2026-02-03')"));
    TdaQuery sites;
    sites.SetSessionName(QStringLiteral("ShotsSession"));
    sites.SetDatabaseName(QStringLiteral("shots"));
    sites.SetSQLText(QStringLiteral("SELECT * FROM TagSite"));
    sites.Open();
    // Below, the field is looked up as "Domain Name". It is found only if the combo lists this
    // label with the tilde shown as a space; otherwise findText gives -1 and the combo is left
    // with no choice.
    sites.FieldByName(QStringLiteral("Zazaza Site"))->SetDisplayLabel(QStringLiteral("Domain~Name"));
    TdaDataSource source;
    source.SetDataSet(&sites);
    TdaLocateDialog dialog;
    dialog.SetDataSource(&source);
    // A zero-delay timer defers the work until the dialog's event loop is running and the form is
    // on screen. out is captured by reference, which holds because main's locals outlive Execute.
    dialog.OnInitDialog = [&](TdaLocateDlg* form) {
        QTimer::singleShot(0, form, [&, form] {
            Save(form, out + QStringLiteral("/locate_open.png"));
            form->FieldNameComboBox->setCurrentIndex(form->FieldNameComboBox->findText(QStringLiteral("Domain Name")));
            form->SearchValue->setText(QStringLiteral("shop"));
            form->PartialMatchAnyBtn->setChecked(true);
            Save(form, out + QStringLiteral("/locate_filled.png"));
            // Cancel ends the dialog, so Execute returns without waiting for a user.
            form->CancelButton->click();
        });
    };
    dialog.Execute();
    return 0;
}
