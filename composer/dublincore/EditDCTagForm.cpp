/*
 * An editor for one Dublin Core entry: it builds its widgets in code and opens five lookup
 * queries. Each query's after-open handler copies one field into a drop-down list and closes the
 * query again. For Type and Format elements the memo is swapped for a content list. The mode must
 * be set before SetElement, which reads it: in view mode SetElement only disables and colours the
 * controls and opens no query. OK goes through accept, which keeps the dialog open while
 * FormCloseQuery refuses.
 */
#include "composer/dublincore/EditDCTagForm.h"
#include "composer/dublincore/DcElements.h"
#include "composer/dublincore/DcLookups.h"
#include "platform/Command.h"
#include "platform/Exception.h"
#include "platform/Services.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "spell/SpellDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// The tooltip is set only for a non-empty hint; the spell check button passes none.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption, const QString& hint)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

// Editable so a value not in the lookup table can be typed; NoInsert keeps typed text from being
// added as an item, so the items stay those the table supplied.
QComboBox* DropDown(QWidget* parent, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// Case-insensitive, so "type" or "FORMAT" also take their content from the list.
bool IsTypeOrFormat(const QString& element)
{
    return element.compare(QLatin1String("Type"), Qt::CaseInsensitive) == 0
        || element.compare(QLatin1String("Format"), Qt::CaseInsensitive) == 0;
}
}

// The same text is shown in the note under the lists and in the message FormCloseQuery gives for a
// web link that cannot be written.
QString TEditDCTagForm::WebLinkRule() { return QStringLiteral("Web link must be entered as follows:  REL=SCHEMA.DC HREF=\"URL\""); }

TEditDCTagForm::TEditDCTagForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EditDCTagForm"));
    setWindowTitle(QStringLiteral("Edit Dublin Core Tag Values"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    layout->addWidget(GroupBox1, 1);
    auto* grid = new QGridLayout(GroupBox1);

    Memo1 = new QPlainTextEdit(GroupBox1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setTabChangesFocus(true);
    // Routes the memo's keys through eventFilter, where Enter is taken for the OK button.
    Memo1->installEventFilter(this);
    Memo1->setMinimumHeight(90);
    grid->addWidget(Memo1, 0, 0, 1, 2);

    AltContentPanel = new QWidget(GroupBox1);
    AltContentPanel->setObjectName(QStringLiteral("AltContentPanel"));
    auto* alt = new QHBoxLayout(AltContentPanel);
    alt->setContentsMargins(0, 0, 0, 0);
    auto* contentLabel = new QLabel(QStringLiteral("Content"), AltContentPanel);
    ComboBoxC = DropDown(AltContentPanel, "ComboBoxC");
    contentLabel->setBuddy(ComboBoxC);
    alt->addWidget(contentLabel);
    alt->addWidget(ComboBoxC, 1);
    grid->addWidget(AltContentPanel, 1, 0, 1, 2);
    // Rows 0 and 1 hold the memo and this panel; ApplyContentControl shows one or the other.
    AltContentPanel->hide();

    ComboBoxM = DropDown(GroupBox1, "ComboBoxM");
    ComboBoxS = DropDown(GroupBox1, "ComboBoxS");
    ComboBoxW = DropDown(GroupBox1, "ComboBoxW");
    // The lists fill rows 2 to 4, and the web-link note lands on row 5 after the loop.
    int row = 2;
    for (auto [list, caption] : {std::pair{ComboBoxM, "Modifier"}, std::pair{ComboBoxS, "Scheme"}, std::pair{ComboBoxW, "Web Link"}}) {
        auto* label = new QLabel(QLatin1String(caption), GroupBox1);
        label->setBuddy(list);
        grid->addWidget(label, row, 0);
        grid->addWidget(list, row, 1);
        ++row;
    }
    WebLinkNote = new QLabel(WebLinkRule(), GroupBox1);
    WebLinkNote->setObjectName(QStringLiteral("WebLinkNote"));
    grid->addWidget(WebLinkNote, row, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout();
    OkButton = Button(this, "OkButton", QStringLiteral("&Ok"), QStringLiteral("Commit Add/Change"));
    OkButton->setDefault(true);
    CancelButton = Button(this, "CancelButton", QStringLiteral("&Cancel"), QStringLiteral("Close this window"));
    HelpButton = Button(this, "HelpButton", QStringLiteral("&Help"), QStringLiteral("Help with this function"));
    Button1 = Button(this, "Button1", QStringLiteral("&Spell Check"), QString());
    buttons->addWidget(Button1);
    buttons->addStretch(1);
    for (QPushButton* b : {OkButton, CancelButton, HelpButton})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    resize(520, 330);

    TagSpellDlg = new TSpellDlg(this);
    TagSpellDlg->SetName(QStringLiteral("TagSpellDlg"));
    TagSpellDlg->SetDictionaryPath(QStringLiteral("APPLICATIONPATH"));
    TagSpellDlg->SetDictionaryName(QStringLiteral("brevin.dct"));
    TagSpellDlg->SetUserDictionary(QStringLiteral("CUSTOM.DCT"));
    TagSpellDlg->SetAutoCorrectList(QStringLiteral("autofix.txt"));
    TagSpellDlg->SetSuggestions(15);
    TagSpellDlg->SetSupportHTML(true);
    TagSpellDlg->SetDictionaryType(lgEnglish);
    TagSpellDlg->SetLabelLanguage(lgEnglish);
    TagSpellDlg->SetDialogStyle(dtWordPerfect);

    QModifiers = NewDcLookupQuery(dlModifiers, this, false);
    QSchemes = NewDcLookupQuery(dlSchemes, this, false);
    QWebLinks = NewDcLookupQuery(dlWebLinks, this, false);
    QDCTypeVals = NewDcLookupQuery(dlTypeVals, this, false);
    QDCFormatVals = NewDcLookupQuery(dlFormatVals, this, false);
    // Opening a query runs its handler, which fills the matching list and closes the query.
    QModifiers->AfterOpen = [this](TDataSet* ds) { QModifiersAfterOpen(ds); };
    QSchemes->AfterOpen = [this](TDataSet* ds) { QSchemesAfterOpen(ds); };
    QWebLinks->AfterOpen = [this](TDataSet* ds) { QWebLinksAfterOpen(ds); };
    QDCTypeVals->AfterOpen = [this](TDataSet* ds) { QDCTypeValsAfterOpen(ds); };
    QDCFormatVals->AfterOpen = [this](TDataSet* ds) { QDCFormatValsAfterOpen(ds); };

    connect(OkButton, &QPushButton::clicked, this, &TEditDCTagForm::accept);
    connect(CancelButton, &QPushButton::clicked, this, &TEditDCTagForm::reject);
    connect(HelpButton, &QPushButton::clicked, this, [this] { HelpButtonClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { RunCommand([this] { Button1Click(); }); });
    FormCreate();
}

TEditDCTagForm::~TEditDCTagForm()
{
    // The handlers capture this; clearing them means no query calls back into this dialog once its
    // destructor has run.
    for (TQuery* q : {QModifiers, QSchemes, QWebLinks, QDCTypeVals, QDCFormatVals})
        q->AfterOpen = nullptr;
}

// FMode starts at -1, so this first call is never skipped by SetEditMode's equality check and the
// caption and button text are always set.
void TEditDCTagForm::FormCreate() { SetEditMode(emView); }

void TEditDCTagForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred on the screen.
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

bool TEditDCTagForm::eventFilter(QObject* watched, QEvent* event)
{
    // The memo takes no line breaks: Enter is the default button's.
    if (watched == Memo1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Both Return and the keypad Enter are caught, with or without modifiers. Returning true
        // consumes the key, so no line break reaches the memo.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            OkButton->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TEditDCTagForm::ApplyCaption()
{
    switch (FMode) {
    case emAdd:
        setWindowTitle(QStringLiteral("Adding DC.") + FElement + QStringLiteral(" Element"));
        break;
    case emEdit:
        setWindowTitle(QStringLiteral("Editing DC.") + FElement + QStringLiteral(" Element"));
        break;
    // Any mode other than add or edit gets the viewing caption.
    default:
        setWindowTitle(QStringLiteral("Viewing DC.") + FElement + QStringLiteral(" Element"));
        break;
    }
}

void TEditDCTagForm::SetEditMode(int mode)
{
    if (mode == FMode)
        return;
    FMode = mode;
    ApplyCaption();
    OkButton->setText(mode == emAdd ? QStringLiteral("&Add") : mode == emEdit ? QStringLiteral("&Update") : QStringLiteral("&Ok"));
    // Only view mode disables the spell check here; SetElement later decides it again from whether
    // the memo is in use.
    Button1->setEnabled(mode != emView);
}

void TEditDCTagForm::SetListColour(QComboBox* list, bool window)
{
    // Window colour where the list can be used (or is only shown), button face where not.
    QPalette pal = list->palette();
    // The colour comes from the application palette, not the list's own. Setting it in the
    // Disabled group as well is what keeps view mode's disabled lists in the window colour.
    const QColor colour = QGuiApplication::palette().color(window ? QPalette::Base : QPalette::Button);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(g, QPalette::Base, colour);
    list->setPalette(pal);
    // An editable combo box paints through its line edit, which needs the same palette.
    if (QLineEdit* edit = list->lineEdit())
        edit->setPalette(pal);
}

void TEditDCTagForm::ApplyContentControl(bool lookupContent)
{
    Memo1->setVisible(!lookupContent);
    AltContentPanel->setVisible(lookupContent);
    if (lookupContent)
        AltContentPanel->raise();
}

bool TEditDCTagForm::ContentFromList() const { return IsTypeOrFormat(FElement); }

void TEditDCTagForm::SetElement(const QString& element)
{
    // An unchanged element returns at once, even if the mode changed since it was set.
    if (element == FElement)
        return;
    FElement = element;
    GroupBox1->setTitle(element);
    ApplyCaption();
    const int index = DcElementIndex(element);

    // In view mode no query is opened, so the lists keep whatever items they already had. They get
    // the window colour even though they are disabled.
    if (FMode == emView) {
        for (QComboBox* list : {ComboBoxM, ComboBoxS, ComboBoxW}) {
            list->setEnabled(false);
            SetListColour(list, true);
        }
        ComboBoxC->setEnabled(false);
        Memo1->setEnabled(false);
        Button1->setEnabled(false);
        // The content is shown where it is kept: the drop-down list for Type and Format.
        ApplyContentControl(ContentFromList());
        return;
    }

    // All five are closed first, so that each Open below runs again with the new pTagName and
    // fires its handler again.
    for (TQuery* q : {QModifiers, QSchemes, QWebLinks, QDCTypeVals, QDCFormatVals})
        q->Close();
    for (TQuery* q : {QModifiers, QSchemes, QWebLinks}) {
        q->ParamByName(QStringLiteral("pTagName")).SetAsString(element);
        try {
            q->Open();
        } catch (const EDatabaseError&) {
            // Without its lookup table the list keeps what it had; typed values still work.
        }
    }
    // The three queries are opened whatever the element; DcElementHasLookup decides only whether
    // each list can be used.
    ComboBoxM->setEnabled(DcElementHasLookup(index, dlModifiers));
    ComboBoxS->setEnabled(DcElementHasLookup(index, dlSchemes));
    ComboBoxW->setEnabled(DcElementHasLookup(index, dlWebLinks));
    const bool lookupContent = ContentFromList();
    ApplyContentControl(lookupContent);
    if (lookupContent) {
        // An element with no type lookup is taken to be Format.
        TQuery* content = DcElementHasLookup(index, dlTypeVals) ? QDCTypeVals : QDCFormatVals;
        try {
            content->Open();
        } catch (const EDatabaseError&) {
        }
    }
    // Colour follows the enabled state set just above: window colour where usable, button face
    // where not.
    for (QComboBox* list : {ComboBoxM, ComboBoxS, ComboBoxW})
        SetListColour(list, list->isEnabled());
    // The spell check works only on the memo, so it is off while content comes from the list.
    Button1->setEnabled(!lookupContent);
    ComboBoxC->setEnabled(lookupContent);
    Memo1->setEnabled(true);
}

void TEditDCTagForm::FillList(QComboBox* list, TDataSet* ds, const char* field)
{
    list->clear();
    // A blank first item lets the user pick "no value"; setCurrentIndex(0) below selects it.
    list->addItem(QString());
    TField* value = ds->FindField(QLatin1String(field));
    // A table holding one row with a null value, or lacking the field, is treated as empty. For
    // example, one null row yields a list with only the blank item.
    const bool onlyNull = ds->RecordCount() == 1 && (!value || value->IsNull());
    if (value && !ds->IsEmpty() && !onlyNull) {
        for (ds->First(); !ds->Eof(); ds->Next()) {
            try {
                list->addItem(value->AsString());
            } catch (const Exception&) {
                // A value that cannot be read is left out.
            }
        }
    }
    // The list keeps its own copies of the values, so the dataset is closed here.
    ds->Close();
    list->setCurrentIndex(0);
}

void TEditDCTagForm::QModifiersAfterOpen(TDataSet* ds) { FillList(ComboBoxM, ds, "DCTagModifier"); }
void TEditDCTagForm::QSchemesAfterOpen(TDataSet* ds) { FillList(ComboBoxS, ds, "DCTagScheme"); }
void TEditDCTagForm::QWebLinksAfterOpen(TDataSet* ds) { FillList(ComboBoxW, ds, "DCTagWebLink"); }
void TEditDCTagForm::QDCTypeValsAfterOpen(TDataSet* ds) { FillList(ComboBoxC, ds, "DCTypeVal"); }
void TEditDCTagForm::QDCFormatValsAfterOpen(TDataSet* ds) { FillList(ComboBoxC, ds, "DCFormatVal"); }

// The element, not which control is visible, decides where the content is read from.
QString TEditDCTagForm::GetContent() const { return ContentFromList() ? ComboBoxC->currentText() : Memo1->toPlainText(); }

void TEditDCTagForm::SetContent(const QString& text)
{
    if (ContentFromList()) {
        ComboBoxC->setEditText(text);
    } else {
        Memo1->setPlainText(text);
        // Marks the loaded text as unchanged, so only the user's edits count as modifications.
        Memo1->document()->setModified(false);
    }
}

QString TEditDCTagForm::GetModifier() const { return ComboBoxM->currentText(); }
QString TEditDCTagForm::GetScheme() const { return ComboBoxS->currentText(); }
QString TEditDCTagForm::GetWebLink() const { return ComboBoxW->currentText(); }

void TEditDCTagForm::SetModifier(const QString& text)
{
    // Text that is already shown is left untouched, so a picked item keeps its index.
    if (ComboBoxM->currentText() != text)
        ComboBoxM->setEditText(text);
}

void TEditDCTagForm::SetScheme(const QString& text)
{
    if (ComboBoxS->currentText() != text)
        ComboBoxS->setEditText(text);
}

void TEditDCTagForm::SetWebLink(const QString& text)
{
    if (ComboBoxW->currentText() != text)
        ComboBoxW->setEditText(text);
}

bool TEditDCTagForm::FormCloseQuery()
{
    // A view closes with no checks.
    if (FMode == emView)
        return true;
    // Content of only spaces counts as empty.
    if (GetContent().trimmed().isEmpty()) {
        Services().ErrorBox(QStringLiteral("Element Content cannot be empty ."));
        return false;
    }
    // A web link the block cannot write would be dropped without a word: refuse it here.
    if (ComboBoxW->isEnabled() && !GetWebLink().trimmed().isEmpty() && ComposeDCLinkLine(GetWebLink()) == QLatin1String("Error")) {
        Services().ErrorBox(WebLinkRule());
        return false;
    }
    return true;
}

void TEditDCTagForm::accept()
{
    // Cancel is wired straight to reject, so only OK passes through these checks.
    if (FormCloseQuery())
        QDialog::accept();
}

void TEditDCTagForm::HelpButtonClick() { Services().ShowHelp(19); }

void TEditDCTagForm::Button1Click()
{
    // For Type and Format the memo is hidden, and the spell check returns without a message.
    // isVisibleTo(this) works even before the dialog is shown.
    if (!Memo1->isVisibleTo(this))
        return;
    if (Memo1->toPlainText().trimmed().isEmpty()) {
        Services().ShowMessage(QStringLiteral("Nothing to Spell Check"));
        return;
    }
    TagSpellDlg->CheckEdit(Memo1);
}
