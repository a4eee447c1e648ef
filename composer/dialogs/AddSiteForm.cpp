/*
 * The add-site dialog: it takes a domain name, owner, description and image choice, and on Add
 * creates the domain's two folders and its database rows. The Add button stays disabled until the
 * name has non-blank text. A focus-out filter rejects quotes in the name as soon as the user
 * leaves the box. AddSite validates in stages (name rules, folder clashes, path containment, an
 * existing row) before it touches the disk. The folders are made first, then the three rows are
 * written in one transaction, and the dialog is accepted only after the commit.
 */
#include "composer/dialogs/AddSiteForm.h"
#include "composer/dialogs/SitePropertyControls.h"
#include "composer/MainData.h"
#include "composer/sites/DomainName.h"
#include "composer/sites/StoredDomain.h"
#include "controls/RadioGroup.h"
#include "platform/Command.h"
#include "platform/DateTime.h"
#include "platform/Services.h"
#include "platform/db/Sqlite.h"

#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Makes one folder of a new domain; reports an existing folder or a failure and goes on.
void MakeSiteFolder(const QString& folder, const QString& what, const QString& failHint)
{
    // An existing folder is reported but not made again, and the add goes on. A failed mkdir is
    // reported the same way, so folder problems never stop the domain from being added.
    if (QFileInfo::exists(folder)) {
        Services().ShowMessage(QStringLiteral("Unable to create %1 directory: %2\nDirectory already exists!").arg(what, folder));
        return;
    }
    if (!QDir().mkdir(folder))
        Services().ShowMessage(QStringLiteral("Unable to create %1 directory: %2\n%3").arg(what, folder, failHint));
}
}

TForm2::TForm2(TMainData* data, const QString& programDir, QWidget* parent)
    : QDialog(parent), FData(data), FProgramDir(programDir)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Add a new site"));
    const TSitePropertyControls c = BuildSitePropertyControls(this, QStringLiteral("Date Created"), QStringLiteral("Add"), 16);
    Edit1 = c.Edit1;
    Edit2 = c.Edit2;
    Memo1 = c.Memo1;
    Edit4 = c.Edit4;
    RadioGroup1 = c.RadioGroup1;
    // The first image choice is selected by default; AddSite maps only index 1 to a different
    // value.
    RadioGroup1->SetItemIndex(0);

    Button1 = c.Button1;
    Button1->setEnabled(false);
    Button2 = c.Button2;
    Button3 = c.Button3;

    // The Add button follows the name box, so a name of blanks alone cannot be submitted by the
    // button. Pressing Return in Edit4 still calls Button1Click, and AddSite then checks the name
    // itself.
    connect(Edit1, &QLineEdit::textChanged, this,
            [this](const QString& t) { Button1->setEnabled(!t.trimmed().isEmpty()); });
    Edit1->installEventFilter(this);
    connect(Button1, &QPushButton::clicked, this, [this] { RunCommand([this] { Button1Click(); }); });
    connect(Edit4, &QLineEdit::returnPressed, this, [this] { RunCommand([this] { Button1Click(); }); });
}

bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    // Only while the dialog is shown, so focus lost as it hides raises no box. The event is always
    // passed on, even when a quote was found.
    if (watched == Edit1 && event->type() == QEvent::FocusOut && isVisible())
        Edit1Exit();
    return QDialog::eventFilter(watched, event);
}

bool TForm2::Edit1Exit()
{
    for (QChar quote : {QLatin1Char('\''), QLatin1Char('"')}) {
        if (Edit1->text().contains(quote)) {
            Services().ErrorBox(QStringLiteral("Invalid Character in Domain Name ( %1 ), please reenter").arg(quote));
            // The focus is given back through a zero timer, so it returns after the current focus
            // change has finished.
            QTimer::singleShot(0, Edit1, [e = Edit1] { e->setFocus(); });
            return false;
        }
    }
    return true;
}

void TForm2::Button1Click()
{
    if (AddSite())
        accept();
}

bool TForm2::AddSite()
{
    // 1. The name, trimmed, and checked the same way on every path.
    const QString name = Edit1->text().trimmed();
    // The trimmed name is written back, so the box shows what will be stored.
    Edit1->setText(name);
    const QString problem = DomainNameError(name);
    if (!problem.isEmpty()) {
        Services().ErrorBox(problem);
        Edit1->setFocus();
        return false;
    }
    FData->RequireOpen();
    // The callback lets the clash test ask whether another name is already a stored domain.
    const QString clash = DomainFolderClash(name, true, [this](const QString& other) {
        return DomainIsStored(FData->Connection(), other);
    });
    if (!clash.isEmpty()) {
        Services().ErrorBox(clash);
        Edit1->setFocus();
        return false;
    }
    QString home = FProgramDir;
    if (!home.endsWith(QLatin1Char('/')))
        home += QLatin1Char('/');
    // The checked name cannot leave the program home; make sure of it before any folder.
    const QString backup = QDir::cleanPath(home + name);
    const QString pointer = QDir::cleanPath(home + QStringLiteral("P.") + name);
    const QString root = QDir::cleanPath(home) + QLatin1Char('/');
    // cleanPath resolves any ".." in the name, so a name that escapes the home fails the prefix
    // test. A name with a '/' would make the backup folder a nested path and is refused as well.
    // Example: "../x" cleans to the home's parent and throws.
    if (!backup.startsWith(root) || !pointer.startsWith(root) || backup.mid(root.size()).contains(QLatin1Char('/')))
        throw Exception(QStringLiteral("Invalid Domain Name ( %1 ), please reenter").arg(name));

    // A domain that is already managed is refused with one message, before any folder.
    {
        if (!FData->OpenSelection(*FData->dsite, QStringLiteral("SELECT 1 FROM TagSite WHERE \"Zazaza Site\" = :site"),
                                  {{QStringLiteral("site"), name}}))
            return false;
        // The row is only tested for existence, and the selection is closed straight away so dsite
        // can run the inserts below.
        const bool exists = !FData->dsite->IsEmpty();
        FData->dsite->Close();
        if (exists) {
            Services().ErrorBox(QStringLiteral("The Domain %1 already exists, please enter another name").arg(name));
            Edit1->setFocus();
            return false;
        }
    }

    // The wait cursor lasts until AddSite returns, on every path out.
    TWaitCursor wait;
    // 2-3. The backup folder and the pointer folder ("P." + name, one spelling everywhere).
    MakeSiteFolder(backup, QStringLiteral("backup"), QStringLiteral("Please create it on your own to support Backup of files"));
    MakeSiteFolder(pointer, QStringLiteral("Pointer"), QStringLiteral("Pointer Records may not function"));

    // 4-6. The domain row and its two default rows.
    QString description;
    if (!Memo1->toPlainText().isEmpty())
        for (const QString& line : Memo1->toPlainText().split(QLatin1Char('\n')))
            description += line + QLatin1Char('\n');
    const int image = RadioGroup1->ItemIndex() == 1 ? 2 : 0;
    // The domain row and its two default rows go together or not at all: a refused row
    // (a key already present, a value longer than its field) leaves no partial domain, and
    // the dialog stays open with what was typed.
    TTransaction transaction(FData->Connection());
    // The && chain stops at the first refused statement. The early return then skips Commit and
    // leaves the transaction uncommitted, while the folders made above stay on disk.
    const bool added =
        FData->RunStatement(*FData->dsite,
                            QStringLiteral("INSERT INTO TagSite (\"Zazaza Site\", Description, Owner, Added, Image) "
                                           "VALUES (:site, :description, :owner, :added, :image)"),
                            {{QStringLiteral("site"), name},
                             {QStringLiteral("description"), description},
                             {QStringLiteral("owner"), Edit2->text()},
                             {QStringLiteral("added"), DateToIso(Services().Now())},
                             {QStringLiteral("image"), image}})
        && FData->RunStatement(*FData->dsite,
                               QStringLiteral("INSERT INTO DefaultTagSettings (\"Zazaza Site\") VALUES (:site)"),
                               {{QStringLiteral("site"), name}})
        && FData->RunStatement(*FData->dsite,
                               QStringLiteral("INSERT INTO DefaultKeySettings (\"Zazaza Site\") VALUES (:site)"),
                               {{QStringLiteral("site"), name}});
    if (!added)
        return false;
    transaction.Commit();
    return true;
}
