/*
 * Edits the TagSitePtrs rows of one domain. A read-only list of file types sits over a live query,
 * and the query's current row fills the path edit, the two body-tag radio buttons and the tag
 * edit. Data goes from the query to the widgets through ShowRecord, which is guarded by FShowing.
 * It goes back through WriteField and the radio handlers, which put the row into edit state as
 * needed. ShowForSite must run first, since it opens the query filtered by the site. Closing by
 * button, Escape or close box posts a row that has a file type and cancels one that has none.
 */
#include "composer/dialogs/PtrConfigForm.h"
#include "composer/MainData.h"
#include "layout/DBListView.h"
#include "layout/LxToolbar.h"
#include "platform/Command.h"
#include "platform/Exception.h"
#include "platform/Services.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The value of BodyTextTag that means "use the description". ShowRecord compares against it
// exactly, so any other value, including an empty one, selects "Use Another Tag".
const QString DescriptionTag = QStringLiteral("Description");

// A file type names a folder and an extension: short, and no path parts.
QString FileTypeError(const QString& type)
{
    // Counts UTF-16 code units: an 11-character type such as "abcdefghijk" is rejected, and one of
    // 10 is accepted.
    if (type.size() > 10)
        return QStringLiteral("File Type is longer than 10 characters, please reenter");
    // The first offending character is named in the message; for example "htm.x" fails at '.'. The
    // type becomes a folder name under P.<site>/ in Button1Click, so separators, dots and wildcard
    // or quote characters are kept out of it.
    for (QChar c : type)
        if (c == u'/' || c == u'\\' || c == u'.' || c == u'\'' || c == u'"' || c == u'*' || c == u'?' || c == u'|'
            || c == u';' || c.unicode() < 0x20 || c.category() == QChar::Other_Control || c.isSpace())
            return QStringLiteral("Invalid Character in File Type ( %1 ), please reenter").arg(c);
    // An empty result means the type is acceptable; callers test it with isEmpty.
    return {};
}
}

TPtrConfigForm::TPtrConfigForm(TMainData* data, const QString& programDir, QWidget* parent)
    : QDialog(parent), FData(data), FProgramDir(programDir)
{
    setObjectName(QStringLiteral("PtrConfigForm"));
    setWindowTitle(QStringLiteral("File Pointer Configuration"));
    resize(560, 320);

    // The SQL set here is only a default: ShowForSite replaces it with the site-filtered text
    // before the query is opened for editing.
    qptr = new TQuery(this);
    qptr->SetName(QStringLiteral("qptr"));
    qptr->SetSessionName(QStringLiteral("ZazazaSession"));
    qptr->SetDatabaseName(QStringLiteral("zazaza"));
    qptr->SQL().Add(QStringLiteral("Select * from TagSitePtrs"));
    // A live result lets the current row be edited and posted from the widgets.
    qptr->SetRequestLive(true);
    // Every post (closing, or moving to another type in the list) follows one rule:
    // "Use Another Tag" without a tag falls back to the description.
    qptr->BeforePost = [this](TDataSet*) {
        // Checks the radio button rather than the field. With "Use Another Tag" chosen and the tag
        // edit blank or only spaces, for example "  ", the row is stored as "Description".
        if (RadioButton2->isChecked() && DBEdit2->text().trimmed().isEmpty())
            qptr->FieldByName(QStringLiteral("BodyTextTag"))->SetAsString(DescriptionTag);
    };
    DataSource1 = new TDataSource(this);
    DataSource1->SetDataSet(qptr);
    // A null field marks a change of the whole record rather than an edit to one field. Only then
    // are the widgets refilled, so the text being typed is not reset on each keystroke.
    DataSource1->OnDataChange = [this](TDataSource*, TField* field) {
        if (!field)
            ShowRecord();
    };

    // The list is read-only: types are added only through Button1Click's prompt and removed by
    // Button2Click.
    DBGrid1 = new TDBListView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetViewStyle(vsReport);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetLoadAllRecords(true);
    DBGrid1->SetHideSelection(false);
    DBGrid1->SetRowSelect(true);
    DBGrid1->SetDataField(QStringLiteral("FileType"));
    TDBListColumn* col = DBGrid1->DBColumns().Add();
    col->SetDataField(QStringLiteral("FileType"));
    col->SetCaption(QStringLiteral("File Type"));
    col->SetWidth(120);
    DBGrid1->SetColumnClick(false);
    DBGrid1->SetDataSource(DataSource1);
    DBGrid1->setMinimumWidth(150);

    auto* pathGroup = new QGroupBox(QStringLiteral(" Default (Server) File Directory Path (must end in '/') "), this);
    DBEdit1 = new QLineEdit(pathGroup);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setMaxLength(255);
    (new QVBoxLayout(pathGroup))->addWidget(DBEdit1);

    auto* tagGroup = new QGroupBox(QStringLiteral(" Define Meta Tag to use as Body Text "), this);
    RadioButton1 = new QRadioButton(QStringLiteral("Use Description Tag (Default)"), tagGroup);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("Use Another Tag"), tagGroup);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    DBEdit2 = new QLineEdit(tagGroup);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->setMaxLength(255);
    auto* tagLayout = new QVBoxLayout(tagGroup);
    tagLayout->addWidget(RadioButton1);
    tagLayout->addWidget(RadioButton2);
    tagLayout->addWidget(DBEdit2);

    auto* right = new QWidget(this);
    right->setObjectName(QStringLiteral("Panel2"));
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(pathGroup);
    rightLayout->addWidget(tagGroup);
    rightLayout->addStretch(1);

    auto* toolbar = new TLxToolbar(this);
    toolbar->setObjectName(QStringLiteral("Toolbar"));
    // The toolbar buttons are not auto-default, so Enter in either edit does not press Close or
    // Add.
    const auto button = [toolbar](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, toolbar);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        b->resize(b->sizeHint());
        return b;
    };
    BitBtn1 = button("BitBtn1", QStringLiteral("&Close"));
    BitBtn2 = button("BitBtn2", QStringLiteral("&Help"));
    Button1 = button("Button1", QStringLiteral("Add File Type"));
    Button2 = button("Button2", QStringLiteral("Delete File Type"));

    auto* body = new QHBoxLayout();
    body->addWidget(DBGrid1, 1);
    body->addWidget(right, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addLayout(body, 1);

    // The filter watches for focus loss, so the trailing-slash rule is checked when the user
    // leaves the path edit.
    DBEdit1->installEventFilter(this);
    // textEdited fires only for user typing, not for setText, so ShowRecord filling the edits does
    // not write back to the row.
    connect(DBEdit1, &QLineEdit::textEdited, this, [this](const QString& t) {
        RunCommand([this, t] { WriteField(QStringLiteral("HTTPPath"), t); });
    });
    connect(DBEdit2, &QLineEdit::textEdited, this, [this](const QString& t) {
        RunCommand([this, t] { WriteField(QStringLiteral("BodyTextTag"), t); });
    });
    // These connect clicked, not toggled, so the setChecked calls in ShowRecord do not run the
    // click handlers.
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { RunCommand([this] { RadioButton1Click(); }); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { RunCommand([this] { RadioButton2Click(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { RunCommand([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { RunCommand([this] { Button2Click(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { RunCommand([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [] { Services().ShowHelp(17); });
}

// Detaches the list before the query closes. A pending edit is dropped here; posting happens in
// BitBtn1Click and reject.
TPtrConfigForm::~TPtrConfigForm()
{
    DBGrid1->SetDataSource(nullptr);
    if (qptr->Active() && (qptr->State() == dsEdit || qptr->State() == dsInsert))
        qptr->Cancel();
    qptr->Close();
}

// True only for an open query with at least one row. Every write path checks it, so nothing is
// written to an empty or closed set.
bool TPtrConfigForm::HasRows() const { return qptr->Active() && !qptr->IsEmpty(); }

// Reopens the query with the site as a parameter, so the list holds that domain's rows only. On a
// database error the message is shown, and ShowRecord then disables the editors because the query
// stays closed.
void TPtrConfigForm::ShowForSite(const QString& site)
{
    FSite = site;
    FData->RequireOpen();
    qptr->Close();
    qptr->SQL().Clear();
    qptr->SQL().Add(QStringLiteral("SELECT * FROM TagSitePtrs WHERE \"Zazaza Site\" = :site"));
    qptr->ParamByName(QStringLiteral("site")).SetValue(site);
    try {
        qptr->Open();
        if (HasRows()) {
            // The current row enters edit state at once, so on close it is posted even if
            // untouched. An empty tag is replaced by the sentinel, so it is stored as
            // "Description".
            qptr->Edit();
            if (qptr->FieldByName(QStringLiteral("BodyTextTag"))->AsString().isEmpty()) {
                qptr->FieldByName(QStringLiteral("BodyTextTag"))->SetAsString(DescriptionTag);
                RadioButton1->setChecked(true);
            }
        }
    } catch (const EDatabaseError& e) {
        Services().ErrorBox(e.Message() + QStringLiteral("\nContact System Support"));
    }
    ShowRecord();
}

// FShowing blocks re-entry and makes WriteField ignore writes while the widgets are being filled.
// With no rows, both edits are blanked, "Use Description Tag" is checked, and the path edit, both
// radio buttons and Delete are disabled.
void TPtrConfigForm::ShowRecord()
{
    if (FShowing)
        return;
    FShowing = true;
    const bool rows = HasRows();
    const QString path = rows ? qptr->FieldByName(QStringLiteral("HTTPPath"))->AsString() : QString();
    const QString tag = rows ? qptr->FieldByName(QStringLiteral("BodyTextTag"))->AsString() : QString();
    DBEdit1->setText(path);
    DBEdit2->setText(tag);
    // For example, a tag of "Keywords" gives other = true, so the tag edit is enabled;
    // "Description" gives false.
    const bool other = rows && tag != DescriptionTag;
    RadioButton2->setChecked(other);
    RadioButton1->setChecked(!other);
    DBEdit2->setEnabled(other);
    for (QWidget* w : {static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(RadioButton1),
                       static_cast<QWidget*>(RadioButton2)})
        w->setEnabled(rows);
    Button2->setEnabled(rows);
    FShowing = false;
}

// Only a browsing row is switched to edit; a row already in edit or insert state is left as it is.
void TPtrConfigForm::EnsureEditing()
{
    if (qptr->State() == dsBrowse)
        qptr->Edit();
}

void TPtrConfigForm::WriteField(const QString& name, const QString& value)
{
    if (!HasRows() || FShowing)
        return;
    EnsureEditing();
    qptr->FieldByName(name)->SetAsString(value);
}

// Restores the sentinel in both the field and the edit. The edit is disabled even with no rows, so
// nothing can be typed into it.
void TPtrConfigForm::RadioButton1Click()
{
    if (HasRows()) {
        EnsureEditing();
        qptr->FieldByName(QStringLiteral("BodyTextTag"))->SetAsString(DescriptionTag);
        DBEdit2->setText(DescriptionTag);
    }
    DBEdit2->setEnabled(false);
}

// Clears the field only while it holds the sentinel, so switching back and forth keeps a custom
// tag. "Keywords" stays, while "Description" becomes empty and is shown as a blank edit for
// typing.
void TPtrConfigForm::RadioButton2Click()
{
    DBEdit2->setEnabled(true);
    if (HasRows()) {
        EnsureEditing();
        if (qptr->FieldByName(QStringLiteral("BodyTextTag"))->AsString() == DescriptionTag) {
            qptr->FieldByName(QStringLiteral("BodyTextTag"))->SetAsString(QString());
            DBEdit2->clear();
        }
    }
}

// Acts only while the dialog is visible, so focus moves during hiding do not raise the error. The
// event is always passed on, so the edit still loses focus normally.
bool TPtrConfigForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBEdit1 && event->type() == QEvent::FocusOut && isVisible())
        DBEdit1Exit();
    return QDialog::eventFilter(watched, event);
}

// An empty path passes. "/files/" passes, while "/files" shows the error. The refocus is queued to
// the event loop, so it runs after the current focus change has finished.
bool TPtrConfigForm::DBEdit1Exit()
{
    const QString path = DBEdit1->text();
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/'))) {
        Services().ErrorBox(QStringLiteral("HTTP Path must end in '/'."));
        QTimer::singleShot(0, DBEdit1, [e = DBEdit1] { e->setFocus(); });
        return false;
    }
    return true;
}

// Does nothing unless an edit or insert is pending. A row without a file type is cancelled rather
// than posted. An exception from Post reaches the caller.
void TPtrConfigForm::PostOrCancel()
{
    if (!qptr->Active() || (qptr->State() != dsEdit && qptr->State() != dsInsert))
        return;
    if (qptr->FieldByName(QStringLiteral("FileType"))->AsString().isEmpty()) {
        qptr->Cancel();
        return;
    }
    qptr->Post();   // BeforePost applies the body tag's fallback
}

// Checks the path first, then prompts for the type and validates it. The current row is posted
// before the insert because ShowForSite reopens the query afterwards. The new row goes in through
// FData's statement with the sentinel tag.
void TPtrConfigForm::Button1Click()
{
    if (!DBEdit1Exit())
        return;
    QString value;
    if (!Services().InputQuery(QStringLiteral("New Extension"), QStringLiteral("Enter Name for the New Extension"), value))
        return;
    const QString type = value.trimmed();
    // Input that is blank or only spaces is ignored without a message.
    if (type.isEmpty())
        return;
    const QString problem = FileTypeError(type);
    if (!problem.isEmpty()) {
        Services().ErrorBox(problem);
        return;
    }
    PostOrCancel();
    FData->RunStatement(*FData->qafile,
                        QStringLiteral("INSERT INTO TagSitePtrs (\"Zazaza Site\", FileType, BodyTextTag) "
                                       "VALUES (:site, :type, :tag)"),
                        {{QStringLiteral("site"), FSite}, {QStringLiteral("type"), type},
                         {QStringLiteral("tag"), DescriptionTag}});
    QString home = FProgramDir;
    // The slash is added only when missing, so "/opt/app" and "/opt/app/" with site "shop" and
    // type "pdf" both give "/opt/app/P.shop/pdf".
    if (!home.endsWith(QLatin1Char('/')))
        home += QLatin1Char('/');
    const QString folder = home + QStringLiteral("P.") + FSite + QLatin1Char('/') + type;
    // An existing folder or a failed mkpath is only reported; the inserted row stays in either
    // case.
    if (QFileInfo::exists(folder))
        Services().ShowMessage(QStringLiteral("Unable to create Pointer Extension directory: Directory already exists!"));
    else if (!QDir().mkpath(folder))
        Services().ShowMessage(QStringLiteral("Unable to create Pointer Extension directory: ") + folder
                               + QStringLiteral("\nPointer Records may not function"));
    // Reopening shows the new type and puts the current row into edit state again.
    ShowForSite(FSite);
}

// A pending edit is cancelled before Delete. ShowRecord then runs so that deleting the last row
// disables the editors.
void TPtrConfigForm::Button2Click()
{
    if (!HasRows())
        return;
    if (Services().MessageDlg(QStringLiteral("Delete File Type?"), TMsgDlgType::mtConfirmation, mbYesNo) != mrYes)
        return;
    if (qptr->State() == dsEdit || qptr->State() == dsInsert)
        qptr->Cancel();
    qptr->Delete();
    ShowRecord();
}

// A bad path keeps the dialog open. If the post throws, Close and accept are skipped and the
// dialog stays open.
void TPtrConfigForm::BitBtn1Click()
{
    if (!DBEdit1Exit())
        return;
    PostOrCancel();
    qptr->Close();
    accept();
}

// With the query closed there is nothing to post. Otherwise the "&Close" path is tried first. If
// it fails, the user may still close; a pending edit is then cancelled before the window goes.
void TPtrConfigForm::reject()
{
    if (!qptr->Active()) {
        QDialog::reject();
        return;
    }
    if (RunCommand([this] { BitBtn1Click(); }))
        return;
    // The row could not be stored (the error was shown): the window still lets the user go.
    if (Services().MessageDlg(QStringLiteral("The changes could not be saved. Close anyway?"), TMsgDlgType::mtConfirmation,
                              mbYesNo)
        != mrYes)
        return;
    RunCommand([this] {
        if (qptr->State() == dsEdit || qptr->State() == dsInsert)
            qptr->Cancel();
    });
    QDialog::reject();
}
