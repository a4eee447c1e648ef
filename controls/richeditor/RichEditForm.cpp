/*
 * Builds the modal rich-text editor window: a menu bar over a body widget that holds the toolbar,
 * format bar, bevels, status bar, inner editing control and ruler. Each menu item, separator,
 * submenu and button is registered by its object name in FItems, FMenus or FButtons, and Item,
 * Menu and Button look them up there; ApplyEditorTexts depends on those names to set captions and
 * hints from the global text tables. The inner control takes its settings from the caller's
 * control, but no text is copied here. The colour popup keeps each colour in its actions' data,
 * and PrepareColorMenu retints the last entry to the editor's text colour.
 */
#include "controls/richeditor/RichEditForm.h"

#include "controls/PanelStatusBar.h"
#include "controls/combo/DBComboBox.h"
#include "controls/richeditor/EditorButton.h"
#include "controls/richeditor/EditorGlyphs.h"
#include "controls/richeditor/RulerPanel.h"
#include "data/Intl.h"
#include "layout/LxPanel.h"
#include "platform/widgets/KeyPreview.h"
#include "platform/widgets/SystemMetrics.h"

#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The window's body under the menu bar; the form lays its parts out in it.
class TRichEditBody : public QWidget {
public:
    TRichEditBody(TdaRichEditForm* Form) : QWidget(Form), FForm(Form) { setObjectName(QStringLiteral("ClientArea")); }

protected:
    // Layout follows the body's size, not the dialog's, so the menu bar's height is already taken
    // off.
    void resizeEvent(QResizeEvent*) override { FForm->FormResize(); }

private:
    // The form is the body's Qt parent and so outlives it.
    TdaRichEditForm* FForm;
};

// A menu item's colour: a framed rectangle filling most of the icon.
QPixmap ColorSwatch(const QColor& Color)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(Color);
    // With a one-pixel pen this outline covers columns 0 to 15 and rows 2 to 13, leaving two
    // transparent rows above and below.
    p.drawRect(0, 2, 15, 11);
    return pm;
}

}  // namespace

TdaRichEditForm::TdaRichEditForm(TdaCustomRichEdit* Control, QWidget* Parent) : QDialog(Parent), FControl(Control)
{
    setObjectName(QStringLiteral("daRichEditForm"));
    setWindowTitle(QStringLiteral("Edit Rich Text"));
    setSizeGripEnabled(false);
    // Without a control the screen's own pixels per inch are used.
    FPixelsPerInch = Control ? Control->ScreenPixelsPerInch() : ScreenPixelsPerInch();
    resize(kEditorDesignWidth - 8, kEditorDesignHeight - 27);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FMainMenu = new QMenuBar(this);
    FMainMenu->setObjectName(QStringLiteral("MainMenu1"));
    // Keeps the menu bar inside the dialog even on platforms that offer a global menu bar.
    FMainMenu->setNativeMenuBar(false);
    layout->setMenuBar(FMainMenu);
    auto* body = new TRichEditBody(this);
    layout->addWidget(body);

    // The menus must exist before ApplyEditorTexts runs, because it looks up every item by name
    // and does not check for misses.
    BuildMenus();
    FToolbar = new TLxPanel(body);
    FToolbar->setObjectName(QStringLiteral("Toolbar"));
    FToolbar->SetBorderOuter(fsNone);
    FToolBarBevel = AddBevel(body, "ToolBarBevel");
    FFormatBar = new TLxPanel(body);
    FFormatBar->setObjectName(QStringLiteral("FormatBar"));
    FFormatBar->SetBorderOuter(fsNone);
    FFormatBarBevel = AddBevel(body, "FormatBarBevel");
    FRulerBevel = AddBevel(body, "RulerBevel");
    BuildToolbar();
    BuildFormatBar();
    BuildColorMenu();
    FStatusBar = new TPanelStatusBar({300, 32, 32, 18}, body);
    FStatusBar->setObjectName(QStringLiteral("StatusBar"));
    FStatusBar->setSizeGripEnabled(false);
    // BuildRichEdit and BuildRuler find the body through FToolbar's parent, so they must follow
    // the toolbar's creation, and the ruler needs FRichEdit, so it comes last of the two.
    BuildRichEdit();
    BuildRuler();
    FKeyPreview = new TKeyPreview(this, this);
}

TdaRichEditForm::~TdaRichEditForm()
{
    if (!FClosed)
        FormClose();
    // Ends the wait cursor that ExecuteRichEditor switched on and handed over through
    // FWaitCursorOn.
    if (FWaitCursorOn)
        Services().SetWaitCursor(false);
}

// ---- components ---------------------------------------------------------------------------------

QAction* TdaRichEditForm::AddItem(QMenu* Menu, const char* Name, const QString& Caption, const QKeySequence& Shortcut,
                                  void (TdaRichEditForm::*Handler)())
{
    QAction* a = Menu->addAction(Caption);
    a->setObjectName(QLatin1String(Name));
    a->setShortcut(Shortcut);
    // A window-wide context lets the item's key work from any widget in the dialog; BuildMenus
    // narrows this for the editing keys.
    a->setShortcutContext(Qt::WindowShortcut);
    // Items built with a null handler, such as Options1 and InsertObject1, are created and named
    // but trigger nothing.
    if (Handler)
        connect(a, &QAction::triggered, this, [this, Handler] { (this->*Handler)(); });
    // A repeated name would replace the map entry while the earlier action stayed in its menu.
    FItems[QLatin1String(Name)] = a;
    return a;
}

QAction* TdaRichEditForm::AddSeparator(QMenu* Menu, const char* Name)
{
    QAction* a = Menu->addSeparator();
    a->setObjectName(QLatin1String(Name));
    FItems[QLatin1String(Name)] = a;
    return a;
}

void TdaRichEditForm::BuildMenus()
{
    auto menu = [this](const char* Name, const QString& Caption) {
        QMenu* m = FMainMenu->addMenu(Caption);
        m->setObjectName(QLatin1String(Name));
        // The submenu's action carries the name too; Item reaches submenus through FMenus, for
        // example Help1 when its caption is set.
        m->menuAction()->setObjectName(QLatin1String(Name));
        FMenus[QLatin1String(Name)] = m;
        return m;
    };
    using F = TdaRichEditForm;
    QMenu* file = menu("File1", QStringLiteral("&File"));
    AddItem(file, "Load1", QStringLiteral("&Load"), {}, &F::Load1Click);
    AddItem(file, "SaveAs1", QStringLiteral("Save &As"), {}, &F::SaveAs1Click);
    AddItem(file, "SaveExit1", QStringLiteral("&Save and Exit"), QKeySequence(Qt::CTRL | Qt::Key_S), &F::SaveExit1Click);
    AddSeparator(file, "FileSep1");
    AddItem(file, "Print1", QStringLiteral("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P), &F::Print1Click);
    AddItem(file, "PageSetup1", QStringLiteral("Page Set&up"), {}, &F::PageSetup1Click);
    AddSeparator(file, "FileSep2");
    AddItem(file, "Exit1", QStringLiteral("E&xit"), {}, &F::Exit1Click);

    QMenu* edit = menu("Edit1", QStringLiteral("&Edit"));
    // Enabled states are refreshed each time the Edit menu opens, so they match the current
    // selection and undo history.
    connect(edit, &QMenu::aboutToShow, this, [this] { UpdateControls(); });
    AddItem(edit, "Undo1", QStringLiteral("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z), &F::Undo1Click);
    AddItem(edit, "Redo1", QStringLiteral("&Redo"), QKeySequence(Qt::CTRL | Qt::Key_Y), &F::Redo1Click);
    AddSeparator(edit, "N1");
    AddItem(edit, "Cut1", QStringLiteral("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X), &F::Cut1Click);
    AddItem(edit, "Copy1", QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), &F::Copy1Click);
    AddItem(edit, "Paste1", QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V), &F::Paste1Click);
    AddItem(edit, "Clear1", QStringLiteral("Cle&ar"), {}, &F::Clear1Click);
    AddItem(edit, "SelectAll1", QStringLiteral("Select A&ll"), QKeySequence(Qt::CTRL | Qt::Key_A), &F::SelectAll1Click);
    AddSeparator(edit, "N2");
    AddItem(edit, "Find1", QStringLiteral("&Find"), QKeySequence(Qt::CTRL | Qt::Key_F), &F::Find1Click);
    AddItem(edit, "FindNext1", QStringLiteral("Find &Next"), QKeySequence(Qt::Key_F3), &F::FindNext1Click);
    AddItem(edit, "Replace1", QStringLiteral("R&eplace"), QKeySequence(Qt::CTRL | Qt::Key_H), &F::Replace1Click);
    // The editing control handles its own clipboard and undo keys; the items show them.
    for (const char* name : {"Undo1", "Redo1", "Cut1", "Copy1", "Paste1", "SelectAll1"})
        FItems[QLatin1String(name)]->setShortcutContext(Qt::WidgetShortcut);

    QMenu* view = menu("View1", QStringLiteral("&View"));
    AddItem(view, "Toolbar1", QStringLiteral("&Toolbar"), {}, &F::Toolbar1Click)->setCheckable(true);
    AddItem(view, "FormatBar1", QStringLiteral("&Format Bar"), {}, &F::FormatBar1Click)->setCheckable(true);
    AddItem(view, "StatusBar1", QStringLiteral("&Status Bar"), {}, &F::StatusBar1Click)->setCheckable(true);
    AddItem(view, "Ruler1", QStringLiteral("&Ruler"), {}, &F::Ruler1Click)->setCheckable(true);
    // The separator and Options1 stay registered but hidden, so their captions and hints can still
    // be set.
    AddSeparator(view, "N3")->setVisible(false);
    AddItem(view, "Options1", QStringLiteral("&Options"), {}, nullptr)->setVisible(false);

    QMenu* insert = menu("Insert1", QStringLiteral("&Insert"));
    AddItem(insert, "DateandTime1", QStringLiteral("Date and Time"), {}, nullptr)->setVisible(false);
    AddItem(insert, "InsertObject1", QStringLiteral("&Object..."), {}, nullptr);

    QMenu* format = menu("Format1", QStringLiteral("F&ormat"));
    AddItem(format, "Font1", QStringLiteral("&Font"), {}, &F::Font1Click);
    AddItem(format, "BulletStyle1", QStringLiteral("&Bullet Style"), {}, &F::BulletStyle1Click)->setCheckable(true);
    AddItem(format, "Paragraph1", QStringLiteral("&Paragraph"), {}, &F::Paragraph1Click);
    AddItem(format, "Tabs1", QStringLiteral("&Tabs"), {}, &F::Tabs1Click);

    // Hiding the menu action hides the whole Help menu in the bar.
    menu("Help1", QStringLiteral("Help"))->menuAction()->setVisible(false);
}

TLxPanel* TdaRichEditForm::AddBevel(QWidget* Parent, const char* Name)
{
    auto* bevel = new TLxPanel(Parent);
    bevel->setObjectName(QLatin1String(Name));
    bevel->SetBorderOuter(fsLowered);
    bevel->SetBorderInner(fsNone);
    // Callers set the real size, such as 2 x 20 for a bar separator.
    bevel->resize(2, 2);
    return bevel;
}

TdaEditorButton* TdaRichEditForm::AddButton(QWidget* Bar, const char* Name, int Glyph, int Left, int Width,
                                            void (TdaRichEditForm::*Handler)())
{
    auto* b = new TdaEditorButton(Bar);
    b->setObjectName(QLatin1String(Name));
    // Every button shares the one glyph list, and Glyph is an index into it.
    b->SetImageList(EditorGlyphs());
    b->SetImageIndex(Glyph);
    b->SetFlat(true);
    // Top 1 and height 22 are fixed; only Left and Width vary.
    b->setGeometry(Left, 1, Width, 22);
    if (Handler)
        b->OnClick = [this, Handler](TdaSpeedButton*) { (this->*Handler)(); };
    // ApplyEditorTexts dereferences Button(name) unchecked, so each name in its hint table must be
    // registered here.
    FButtons[QLatin1String(Name)] = b;
    return b;
}

void TdaRichEditForm::BuildToolbar()
{
    using F = TdaRichEditForm;
    // Every toolbar button is created at left 0, unlike the format bar, which spaces its buttons
    // with next.
    AddButton(FToolbar, "NewButton", egNew, 0, 23, &F::NewButtonClick);
    // The load and save-as buttons are hidden but stay registered, because ApplyEditorTexts sets
    // hints on them.
    AddButton(FToolbar, "LoadButton1", egLoad, 0, 22, &F::Load1Click)->hide();
    AddButton(FToolbar, "SaveAsButton", egSaveAs, 0, 22, &F::SaveAs1Click)->hide();
    AddButton(FToolbar, "PrintButton", egPrint, 0, 23, &F::Print1Click);
    AddButton(FToolbar, "FindButton", egFind, 0, 23, &F::Find1Click);
    AddButton(FToolbar, "CutButton", egCut, 0, 23, &F::Cut1Click);
    AddButton(FToolbar, "CopyButton", egCopy, 0, 23, &F::Copy1Click);
    AddButton(FToolbar, "PasteButton", egPaste, 0, 23, &F::Paste1Click);
    AddButton(FToolbar, "UndoButton", egUndo, 0, 23, &F::Undo1Click);
    AddButton(FToolbar, "RedoButton", egRedo, 0, 23, &F::Redo1Click);
    for (const char* name : {"Bevel1", "Bevel2", "Bevel3", "Bevel4"}) {
        TLxPanel* bevel = AddBevel(FToolbar, name);
        bevel->resize(2, 20);
    }
    FUserButtonBevel = AddBevel(FToolbar, "UserButtonBevel");
    FUserButtonBevel->resize(2, 20);
    FUserButtonBevel->hide();
}

void TdaRichEditForm::BuildFormatBar()
{
    FFontNameCombo = new TdaDBComboBox(FFormatBar);
    FFontNameCombo->setObjectName(QStringLiteral("FontNameCombo"));
    FFontNameCombo->SetStyle(TComboBoxStyles::csDropDown);
    FFontNameCombo->setGeometry(4, 2, 241, 22);
    // Only a closing that selects an entry changes the font, so a cancelled drop-down leaves the
    // selection alone.
    FFontNameCombo->OnCloseUp = [this](TdaDBComboBox*, bool Select) {
        if (Select)
            FontNameComboCloseUp();
    };
    FFontNameCombo->OnDropDown = [this](QObject*) { FontNameComboDropDown(); };
    FFontSizeCombo = new TdaDBComboBox(FFormatBar);
    FFontSizeCombo->setObjectName(QStringLiteral("FontSizeCombo"));
    FFontSizeCombo->SetStyle(TComboBoxStyles::csDropDown);
    FFontSizeCombo->setGeometry(249, 2, 50, 22);
    TStringList sizes;
    for (const QString& s : FontSizeItems())
        sizes.Add(s);
    FFontSizeCombo->SetItems(sizes);
    FFontSizeCombo->OnCloseUp = [this](TdaDBComboBox*, bool Select) {
        if (Select)
            FontSizeComboCloseUp();
    };

    using F = TdaRichEditForm;
    int x = 304;
    // Each call returns the left edge after an optional gap and moves x past one 23-pixel button:
    // bold 304, underline 327, italic 350, left next(8) = 381, centre 404, right 427, bullet
    // next(8) = 458, colour next(8) = 489.
    auto next = [&x](int gap = 0) {
        const int left = x + gap;
        x = left + 23;
        return left;
    };
    // Each style button gets its own group with AllowAllUp, so it toggles on its own and may be
    // up; a left press reaches BoldButtonMouseDown before the click handler.
    auto styleButton = [this](TdaEditorButton* b, int Group) {
        b->SetGroupIndex(Group);
        b->SetAllowAllUp(true);
        b->OnMouseDown = [this](TdaSpeedButton* Sender, Qt::MouseButton Button, QPoint) {
            if (Button == Qt::LeftButton)
                BoldButtonMouseDown(static_cast<TdaEditorButton*>(Sender));
        };
    };
    styleButton(AddButton(FFormatBar, "BoldButton", egBold, next(), 23, &F::BoldButtonClick), 1);
    styleButton(AddButton(FFormatBar, "UnderlineButton", egUnderline, next(), 23, &F::UnderlineButtonClick), 2);
    styleButton(AddButton(FFormatBar, "ItalicButton", egItalic, next(), 23, &F::ItalicButtonClick), 3);
    // The three alignment buttons share group 4 and, unlike the style buttons, are not set to
    // allow all up.
    AddButton(FFormatBar, "LeftButton", egLeft, next(8), 23, &F::LeftButtonClick)->SetGroupIndex(4);
    AddButton(FFormatBar, "CenterButton", egCenter, next(), 23, &F::CenterButtonClick)->SetGroupIndex(4);
    AddButton(FFormatBar, "RightButton", egRight, next(), 23, &F::RightButtonClick)->SetGroupIndex(4);
    styleButton(AddButton(FFormatBar, "BulletButton", egBullet, next(8), 23, &F::BulletButtonClick), 5);
    AddButton(FFormatBar, "SpeedButton1", egColor, next(8), 23, &F::SpeedButton1Click);
    for (const auto& [name, left] : {std::pair{"Bevel5", 302}, std::pair{"Bevel6", 375}, std::pair{"Bevel7", 448},
                                     std::pair{"Bevel8", 479}}) {
        TLxPanel* bevel = AddBevel(FFormatBar, name);
        bevel->setGeometry(left, 3, 2, 20);
        // These four format bar bevels are created hidden at fixed lefts.
        bevel->hide();
    }
}

void TdaRichEditForm::BuildColorMenu()
{
    FPopupMenu1 = new QMenu(this);
    FPopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    for (const TRichEditorColor& c : RichEditorColors()) {
        QAction* a = FPopupMenu1->addAction(QIcon(ColorSwatch(ColorFromColorRef(c.ColorRef))), c.Caption);
        a->setObjectName(c.Caption);
        // The triggered handler reads the colour from the action's data, not from the loop
        // variable, so changing the data alone retargets an entry, as PrepareColorMenu does for
        // the last one.
        a->setData(c.ColorRef);
        connect(a, &QAction::triggered, this,
                [this, a] { SetSelectionColor(ColorFromColorRef(a->data().toUInt())); });
    }
}

void TdaRichEditForm::BuildRichEdit()
{
    TdaCustomRichEdit* c = FControl;
    // The toolbar's parent is the body widget made in the constructor.
    auto* body = FToolbar->parentWidget();
    FRichEdit = new TdaCustomRichEdit(body);
    FRichEdit->setObjectName(QStringLiteral("RichEdit1"));
    FRichEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FRichEdit->setGeometry(0, 62 + 25, 595, 330);
    FRichEdit->setTabChangesFocus(false);
    FRichEdit->SetPopupOptions(rpoPopupCut | rpoPopupCopy | rpoPopupPaste | rpoPopupFont | rpoPopupBullet |
                               rpoPopupParagraph);
    FRichEdit->SetEditorCaption(QStringLiteral("Edit Rich Text"));
    // Without a control the inner editor keeps its defaults and the window keeps the title "Edit
    // Rich Text".
    if (c) {
        FRichEdit->SetOleOptions(c->OleOptions());
        FRichEdit->SetWordWrap(c->WordWrap());
        setWindowTitle(c->EditorCaption());
        FRichEdit->setFont(c->font());
        FRichEdit->document()->setDefaultFont(c->document()->defaultFont());
        FRichEdit->SetMeasurementUnits(c->MeasurementUnits());
        // The handlers are copied as values, so the inner editor calls the same callbacks as the
        // caller's control.
        FRichEdit->OnInitDialog = c->OnInitDialog;
        FRichEdit->PrintMargins() = c->PrintMargins();
        FRichEdit->SetPageSizeInches(c->PageWidthInches(), c->PageHeightInches());
        FRichEdit->SetPaperSize(c->PaperSize());
        FRichEdit->SetEditWidth(c->EditWidth());
        FRichEdit->SetEditorOptions(c->EditorOptions());
        // A read-only control makes the inner editor read-only as well.
        FRichEdit->SetReadOnly(c->GetReadOnly());
        FRichEdit->SetPrintJobName(c->PrintJobName());
        FRichEdit->SetAutoURLDetect(c->AutoURLDetect());
        FRichEdit->OnURLOpen = c->OnURLOpen;
        FRichEdit->SetLastSearchText(c->LastSearchText());
        FRichEdit->SetLeftTextMargin(c->LeftTextMargin());
    }
    // Selection changes and changes in undo or redo availability keep the buttons and items in
    // step.
    FRichEdit->OnSelectionChange = [this](QObject*) { RichEdit1SelectionChange(); };
    connect(FRichEdit, &QTextEdit::undoAvailable, this, [this] { UpdateControls(); });
    connect(FRichEdit, &QTextEdit::redoAvailable, this, [this] { UpdateControls(); });
    FRichEdit->setFocus();
}

void TdaRichEditForm::BuildRuler()
{
    auto* body = FToolbar->parentWidget();
    FRuler = new TdaRulerPanel(body);
    FRuler->SetEditor(FRichEdit);
    // The ruler spans the body's width; its height follows the window's pixels per inch.
    FRuler->resize(body->width(), RulerHeight(FPixelsPerInch));
    // Only a printer-sized edit width fits the ruler to the page; otherwise it keeps its own
    // scale.
    if (FRichEdit->EditWidth() == rewPrinterSize)
        FRuler->FitRulerToPage();
    FRuler->ComputeDrawRect();
    FRuler->UpdateRulerMarkers();
}

// ---- component lookup ---------------------------------------------------------------------------

QAction* TdaRichEditForm::Item(const QString& Name) const
{
    // Items are searched before submenus, so a name present in both maps resolves to the item.
    const auto it = FItems.find(Name);
    if (it != FItems.end())
        return it->second;
    const auto menu = FMenus.find(Name);
    // Unknown names give nullptr; ApplyEditorTexts calls through the result without checking, so
    // its tables may list only registered names.
    return menu != FMenus.end() ? menu->second->menuAction() : nullptr;
}

QMenu* TdaRichEditForm::Menu(const QString& Name) const
{
    const auto it = FMenus.find(Name);
    // A miss gives nullptr.
    return it != FMenus.end() ? it->second : nullptr;
}

TdaEditorButton* TdaRichEditForm::Button(const QString& Name) const
{
    const auto it = FButtons.find(Name);
    // A miss gives nullptr.
    return it != FButtons.end() ? it->second : nullptr;
}

// ---- captions, hints, colour menu ---------------------------------------------------------------

void TdaRichEditForm::ApplyEditorTexts()
{
    const TdaDBRichEditIntl* t = GlobalIntl()->RichEdit();
    const TdaRichEditMenuLabels* m = t->MenuLabels();
    // With hints off, every tooltip and status tip below is set to an empty string, which clears
    // texts set earlier.
    const bool hints = FRichEdit->EditorOptions() & reoShowHints;
    QString redoHint = t->RedoButtonHint;
    // An empty redo hint from the text table falls back to this built-in text, used for both the
    // button and the menu item.
    if (redoHint.isEmpty())
        redoHint = QStringLiteral("Redo | Reverses the last undo action");
    const std::pair<const char*, QString> buttonHints[] = {
        {"NewButton", t->NewButtonHint},         {"LoadButton1", t->LoadButtonHint},
        {"SaveAsButton", t->SaveAsButtonHint},   {"PrintButton", t->PrintButtonHint},
        {"FindButton", t->FindButtonHint},       {"CutButton", t->CutButtonHint},
        {"CopyButton", t->CopyButtonHint},       {"UndoButton", t->UndoButtonHint},
        {"RedoButton", redoHint},                {"PasteButton", t->PasteButtonHint},
        {"BoldButton", t->BoldButtonHint},       {"UnderlineButton", t->UnderlineButtonHint},
        {"ItalicButton", t->ItalicButtonHint},   {"LeftButton", t->LeftButtonHint},
        {"CenterButton", t->CenterButtonHint},   {"RightButton", t->RightButtonHint},
        {"BulletButton", t->BulletButtonHint},
    };
    for (const auto& [name, hint] : buttonHints) {
        TdaEditorButton* b = Button(QLatin1String(name));
        // The short part becomes the button's hint and the long part its status-bar tip.
        b->SetHint(hints ? ShortHint(hint) : QString());
        b->SetShowHint(hints);
        b->setStatusTip(hints ? LongHint(hint) : QString());
    }
    for (auto [combo, hint] : {std::pair{FFontNameCombo, t->FontNameComboHint}, std::pair{FFontSizeCombo, t->FontSizeComboHint}}) {
        // The combos take their hints as plain tooltips and status tips.
        combo->setToolTip(hints ? ShortHint(hint) : QString());
        combo->setStatusTip(hints ? LongHint(hint) : QString());
    }
    // Menu items: their own hint, else their button's.
    const std::pair<const char*, QString> itemHints[] = {
        {"Load1", t->LoadButtonHint},       {"SaveAs1", t->SaveAsButtonHint},    {"SaveExit1", t->SaveExitHint},
        {"Print1", t->PrintButtonHint},     {"PageSetup1", t->PageSetupHint},    {"Exit1", t->ExitHint},
        {"Undo1", t->UndoButtonHint},       {"Redo1", redoHint},                 {"Cut1", t->CutButtonHint},
        {"Copy1", t->CopyButtonHint},       {"Paste1", t->PasteButtonHint},      {"Clear1", t->ClearHint},
        {"SelectAll1", t->SelectAllHint},   {"Find1", t->FindButtonHint},        {"FindNext1", t->FindNextHint},
        {"Replace1", t->ReplaceHint},       {"InsertObject1", t->InsertObjectHint}, {"Toolbar1", t->ToolbarHint},
        {"FormatBar1", t->FormatBarHint},   {"StatusBar1", t->ViewStatusBarHint}, {"Options1", t->OptionsHint},
        {"Font1", t->FontHint},             {"BulletStyle1", t->BulletButtonHint}, {"Paragraph1", t->ParagraphHint},
        {"Tabs1", t->TabsHint},
    };
    for (const auto& [name, hint] : itemHints)
        Item(QLatin1String(name))->setStatusTip(hints ? LongHint(hint) : QString());

    // The fallback applies only where this lambda is used (Insert1, Ruler1, Redo1); every other
    // caption is set as given, even when empty.
    auto caption = [](const QString& Text, const char* Fallback) {
        return Text.isEmpty() ? QString::fromLatin1(Fallback) : Text;
    };
    const std::pair<const char*, QString> captions[] = {
        {"File1", m->FileCaption},           {"Load1", m->LoadCaption},
        {"SaveAs1", m->SaveAsCaption},       {"SaveExit1", m->SaveExitCaption},
        {"Print1", m->PrintCaption},         {"PageSetup1", m->PageSetupCaption},
        {"Exit1", m->ExitCaption},           {"Edit1", m->EditCaption},
        {"Undo1", m->UndoCaption},           {"Cut1", m->CutCaption},
        {"Copy1", m->CopyCaption},           {"Paste1", m->PasteCaption},
        {"Clear1", m->ClearCaption},         {"SelectAll1", m->SelectallCaption},
        {"Find1", m->FindCaption},           {"FindNext1", m->FindNextCaption},
        {"Replace1", m->ReplaceCaption},     {"InsertObject1", m->InsertObjectCaption},
        {"Insert1", caption(m->InsertCaption, "&Insert")}, {"Ruler1", caption(m->RulerCaption, "&Ruler")},
        {"Redo1", caption(m->RedoCaption, "&Redo")},       {"View1", m->ViewCaption},
        {"Toolbar1", m->ToolbarCaption},     {"FormatBar1", m->FormatBarCaption},
        {"StatusBar1", m->ViewStatusBarCaption}, {"Options1", m->OptionsCaption},
        {"Format1", m->FormatCaption},       {"Font1", m->FontCaption},
        {"BulletStyle1", m->BulletStyleCaption}, {"Paragraph1", m->ParagraphCaption},
        {"Tabs1", m->TabsCaption},           {"Help1", m->HelpCaption},
    };
    for (const auto& [name, text] : captions)
        Item(QLatin1String(name))->setText(text);
}

void TdaRichEditForm::PrepareColorMenu()
{
    // The automatic colour is read from the editor's palette each time, so it follows the current
    // text colour.
    const QColor automatic = FRichEdit->palette().color(QPalette::Text);
    // The colour menu must not be empty, and its last entry is the automatic one; the new data is
    // what its triggered handler will apply.
    QAction* a = FPopupMenu1->actions().back();
    a->setData(ColorRefFromColor(automatic));
    a->setIcon(QIcon(ColorSwatch(automatic)));
}
