/*
 * Builds and runs the record-view window. Build sets up the navigator panel, the scrolling record
 * panel and the OK/Cancel panel. LayoutFields then creates or borrows one control per shown field
 * and places them from RecordViewLayout. Every way of closing ends in TryClose: buttons, Esc,
 * Ctrl+Enter, the close box, reject and a direct done. TryClose applies the close decision and
 * sets FClosing before calling done. ReturnBorrowed gives lent controls and a caller's navigator
 * back to their former parents, from done or from the destructor.
 */
#include "controls/recordview/RecordViewForm.h"

#include "controls/ControlFactory.h"
#include "controls/edits/DBCustomEdit.h"
#include "controls/edits/DBImage.h"
#include "controls/grid/SelectedLines.h"
#include "controls/navigator/DBNavigator.h"
#include "controls/recordview/RecordViewControls.h"
#include "controls/recordview/RecordViewDialog.h"
#include "data/DataSetHelpers.h"
#include "data/DialogButton.h"
#include "data/Intl.h"
#include "platform/Command.h"
#include "platform/Exception.h"
#include "platform/Services.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/widgets/CustomEdit.h"
#include "platform/widgets/Drawing.h"
#include "platform/widgets/FontMeasurer.h"
#include "platform/widgets/KeyPreview.h"
#include "platform/widgets/SystemColors.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// The platform edit a focus widget belongs to (its backend has the focus), or null.
template <class T>
T* ControlOf(QWidget* w, const QWidget* stop)
{
    // Walks from the focus widget up through its parents, stopping before stop. A focus on an
    // edit's inner widget therefore finds the edit itself.
    for (; w && w != stop; w = w->parentWidget())
        if (auto* t = dynamic_cast<T*>(w))
            return t;
    return nullptr;
}

// Used on the parent a lent control returns to, which decides whether its border comes back.
bool IsGrid(const QWidget* w) { return w && ClassNameInChain(w, QStringLiteral("TdaDBGrid")); }

} // namespace

TdaRecordViewForm::TdaRecordViewForm(TdaRecordViewDialog* Dialog, QWidget* Parent) : QDialog(Parent), FDialog(Dialog)
{
    setObjectName(QStringLiteral("RecordViewForm"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

// Lent controls go back even when the window is destroyed without done. ReturnBorrowed clears
// FLent and the navigator pointer, so a second call does nothing.
TdaRecordViewForm::~TdaRecordViewForm() { ReturnBorrowed(); }

QWidget* TdaRecordViewForm::ControlOfField(const QString& FieldName) const
{
    // Own controls are searched first, by the name recorded at creation. Lent controls are then
    // found by the field they are bound to at present.
    for (size_t i = 0; i < FCreatedFields.size(); ++i)
        if (FCreatedFields[i].compare(FieldName, Qt::CaseInsensitive) == 0)
            return FCreated[i];
    for (const TLent& l : FLent) {
        QString field;
        if (l.Control && GetControlDataField(l.Control, field) && field.compare(FieldName, Qt::CaseInsensitive) == 0)
            return l.Control;
    }
    return nullptr;
}

// ---- building -------------------------------------------------------------------------------

std::vector<TdaRecordViewForm::TShownField> TdaRecordViewForm::ShownFields(TDataSet* DataSet) const
{
    std::vector<TShownField> shown;
    const TdaRecordViewOptions o = FDialog->Options;
    auto keep = [&](const TShownField& f) {
        // A Selected line that names no field is kept. Its slot reaches LayoutFields as a Missing
        // entry.
        if (!f.Field)
            return true;
        if (o.Contains(rvoHideReadOnly) && f.ReadOnly)
            return false;
        if (o.Contains(rvoHideCalculated) && IsCalcOrLookupField(f.Field))
            return false;
        return true;
    };
    // When Selected has lines, they give the order, widths and labels. Otherwise every dataset
    // field is shown in order with its DisplayWidth, DisplayLabel and ReadOnly.
    if (FDialog->Selected.Count() > 0) {
        for (const QString& text : FDialog->Selected) {
            const TSelectedLine line = TSelectedLine::Parse(text);
            TShownField f;
            f.Field = DataSet->FindField(line.FieldName());
            if (f.Field) {
                f.Width = line.WidthChars();   // EConvertError for a width that is no number
                f.Label = line.HasTitle() ? line.PaintedTitle() : f.Field->DisplayLabel();
                // A line can only add read-only. A read-only field stays read-only whatever the
                // line says.
                f.ReadOnly = line.ReadOnly() || f.Field->ReadOnly();
            }
            // A tilde becomes a space in both branches: "Due~Date" is shown as "Due Date".
            f.Label.replace(QLatin1Char('~'), QLatin1Char(' '));
            if (keep(f))
                shown.push_back(f);
        }
    } else {
        for (int i = 0; i < DataSet->FieldCount(); ++i) {
            TShownField f;
            f.Field = DataSet->Fields(i);
            f.Width = f.Field->DisplayWidth();
            f.Label = f.Field->DisplayLabel().replace(QLatin1Char('~'), QLatin1Char(' '));
            f.ReadOnly = f.Field->ReadOnly();
            if (keep(f))
                shown.push_back(f);
        }
    }
    return shown;
}

void TdaRecordViewForm::Build()
{
    TDataSet* ds = FDialog->GetPrimaryDataSet();
    const std::vector<TShownField> fields = ShownFields(ds);   // a bad width fails before anything is built
    Q_UNUSED(fields);
    // Recorded so that Cancel knows whether the dialog began the edit. Browse state now means any
    // later edit state came from the window.
    FBrowsingAtStart = ds->State() == dsBrowse;
    const TdaRecordViewOptions o = FDialog->Options;

    setWindowTitle(FDialog->Caption);
    setFont(FDialog->Font);
    if (o.Contains(rvoStayOnTopForm))
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    FKeyPreview = new TKeyPreview(this, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A menu without actions is not attached. An attached menu is taken back from the window in
    // done.
    if (FDialog->Menu && !FDialog->Menu->actions().isEmpty())
        layout->setMenuBar(FDialog->Menu);

    if (!o.Contains(rvoHideNavigator)) {
        BuildNavigatorPanel();
        layout->addWidget(FNavPanel);
    }

    FRecordPanel = new QFrame(this);
    FRecordPanel->setObjectName(QStringLiteral("RecordPanel"));
    FRecordPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* recordLayout = new QVBoxLayout(FRecordPanel);
    recordLayout->setContentsMargins(4, 4, 4, 4);
    FScrollBox = new QScrollArea(FRecordPanel);
    FScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    FScrollBox->setFrameShape(QFrame::NoFrame);
    // The scroll area does not resize its widget. LayoutFields sets the contents' size itself, and
    // the scroll bars follow it.
    FScrollBox->setWidgetResizable(false);
    FContents = new QWidget;
    FContents->setObjectName(QStringLiteral("ScrollContents"));
    FScrollBox->setWidget(FContents);
    recordLayout->addWidget(FScrollBox);
    layout->addWidget(FRecordPanel, 1);

    if (FDialog->OKCancelOptions.Contains(rvokShowOKCancel)) {
        BuildUserPanel();
        layout->addWidget(FUserPanel);
    }

    LayoutFields(ds);
    // Created edits start unmodified, so the values loaded by binding are not counted as typed
    // changes by the close query.
    for (QWidget* c : FCreated)
        if (auto* edit = dynamic_cast<TCustomEdit*>(c))
            edit->SetModified(false);

    // Size and position come from RecordViewLayout. The navigator is then stretched to the client
    // width less 10.
    resize(FLayout.Client);
    move(FLayout.Window.topLeft());
    if (FNavigator && FNavPanel)
        FNavigator->resize(FLayout.Client.width() - 10, FNavigator->height());
    if (FOKButton) {
        FOKButton->move(FLayout.Buttons.OKLeft, FLayout.ButtonsTop);
        FCancelButton->move(FLayout.Buttons.CancelLeft, FLayout.ButtonsTop);
    }
    // FormResize acts only from here on, so resizes during Build are ignored.
    FResizeAttached = true;
}

void TdaRecordViewForm::BuildNavigatorPanel()
{
    FNavPanel = new QFrame(this);
    FNavPanel->setObjectName(QStringLiteral("NavigatorPanel"));
    // 41 is the framed panel's height. A flat navigator sits at y 1, and the panel becomes its
    // height plus 2, e.g. 27 for a 25-pixel navigator.
    int panelHeight = 41;
    if (TdaDBNavigator* given = FDialog->Navigator()) {
        FNavigator = given;
        // The former parent and bounds are kept so ReturnBorrowed can put the navigator back.
        FNavigatorFormerParent = given->parentWidget();
        FNavigatorFormerBounds = given->geometry();
        given->setParent(FNavPanel);
        given->show();
    } else {
        FNavigator = new TdaDBNavigator(FNavPanel);
        FNavigator->setObjectName(QStringLiteral("Navigator"));
        // Only a navigator made here is styled from the dialog's settings. A given one keeps its
        // own style.
        FOwnNavigator = true;
        FNavigator->SetAutosizeStyle(asNone);
        FNavigator->SetShowHint(true);
        FNavigator->SetFlat(FDialog->NavigatorFlat);
        FNavigator->SetNavButtonStyles(FDialog->NavigatorButtons);
    }
    // The navigator is placed at 8,8 with height 25, keeping its width.
    FNavigator->setGeometry(8, 8, FNavigator->width(), 25);
    FNavigator->SetDataSource(FDialog->DataSource());
    if (FNavigator->Flat()) {
        FNavigator->move(FNavigator->x(), 1);
        panelHeight = FNavigator->height() + 2;
    }
    FNavPanel->setFixedHeight(panelHeight);
}

void TdaRecordViewForm::BuildUserPanel()
{
    FUserPanel = new QFrame(this);
    FUserPanel->setObjectName(QStringLiteral("UserPanel"));
    const bool enterToTab = FDialog->Options.Contains(rvoEnterToTab);
    FOKButton = CreateDialogButton(this, dbkOK);
    FCancelButton = CreateDialogButton(this, dbkCancel);
    for (QPushButton* b : {FOKButton, FCancelButton}) {
        // The buttons run the dialog's own close steps; Cancel does not take Esc by itself.
        QObject::disconnect(b, nullptr, this, nullptr);
        for (QShortcut* s : b->findChildren<QShortcut*>())
            delete s;
        b->setParent(FUserPanel);
        b->setAutoDefault(false);
        b->show();
    }
    FOKButton->setObjectName(QStringLiteral("OKButton"));
    FCancelButton->setObjectName(QStringLiteral("CancelButton"));
    // With rvoEnterToTab, Return moves the focus instead, so OK must not be the default button.
    FOKButton->setDefault(!enterToTab);
    connect(FOKButton, &QPushButton::clicked, this, [this] { RunCommand([this] { FDialog->CloseWithOK(); }); });
    connect(FCancelButton, &QPushButton::clicked, this, [this] { RunCommand([this] { FDialog->CloseWithCancel(); }); });
    // The panel's fixed height also feeds LayoutFields as UserPanelHeight.
    FUserPanel->setFixedHeight(RecordViewUserPanelHeight(FOKButton->height(), SystemMetrics()));
}

QWidget* TdaRecordViewForm::FindLendable(const QString& Name) const
{
    auto* owner = qobject_cast<QWidget*>(GetOwnerForm(FDialog));
    if (!owner || Name.isEmpty())
        return nullptr;
    // Searches the owner's children by object name. It skips widgets already in this window,
    // widgets that are not edits, and controls already lent, so each control is lent at most once.
    for (QWidget* w : owner->findChildren<QWidget*>(Name)) {
        if (w->window() == this || !dynamic_cast<TCustomEdit*>(w))
            continue;
        bool lent = false;
        for (const TLent& l : FLent)
            lent = lent || l.Control == w;
        if (!lent)
            return w;
    }
    return nullptr;
}

QWidget* TdaRecordViewForm::LendControl(const QString& Name, TField* Field, TRvLayoutField& Info, bool RichText)
{
    QWidget* w = FindLendable(Name);
    if (!w)
        return nullptr;
    auto* edit = dynamic_cast<TCustomEdit*>(w);
    TLent rec;
    rec.Control = w;
    rec.FormerParent = w->parentWidget();
    rec.Bounds = w->geometry();
    // isHidden reads the control's own hidden flag, which stays true of a shown control even when
    // the owner window is not visible. That flag is what is restored on return.
    rec.WasVisible = !w->isHidden();
    rec.HadBorder = edit->HasBorder();
    if (auto* data = dynamic_cast<IDataControl*>(w)) {
        rec.FormerSource = data->DataSource();
        rec.FormerField = data->DataField();
    }
    // The record is stored before the reparenting, so ReturnBorrowed can restore the control from
    // it.
    FLent.push_back(rec);
    w->setParent(FContents);
    w->show();
    SetControlDataSource(w, FDialog->DataSource());
    SetControlDataField(w, Field->FieldName());
    // A lookup combo shows the display text of the value it now holds.
    if (!IsCalcOrLookupField(Field) && ClassNameInChain(w, QStringLiteral("TdaDBCustomLookupCombo")))
        QMetaObject::invokeMethod(w, "RefreshDisplay", Qt::DirectConnection);
    // The control always has a border inside the dialog. Its former border comes back on return.
    edit->SetBorder(true);
    Info.Lent = true;
    Info.Shape = edit->MultiLine() ? TRvShape::MultiLine : TRvShape::SingleLine;
    Info.OwnSize = w->size();
    // Only a lent rich edit grows to fill space. Other lent controls keep their own size.
    Info.Maximise = RichText;
    return w;
}

QWidget* TdaRecordViewForm::CreateFieldControl(const TShownField& Shown, const TRvControlChoice& Choice,
                                              TRvLayoutField& Info, QWidget*& Label)
{
    TField* field = Shown.Field;
    const TdaRecordViewOptions o = FDialog->Options;
    QWidget* w = nullptr;
    Label = nullptr;
    switch (Choice.Kind) {
    case TRvControlKind::CheckBox: {
        auto* label = new TdaLabel(FContents);
        auto* box = new TdaDBCheckBox(FContents);
        box->SetLabel(label);
        label->SetFocusControl(box);
        box->SetValueChecked(Choice.CheckedValue);
        box->SetValueUnchecked(Choice.UncheckedValue);
        // A read-only or calculated check box can still be clicked, but Tab skips it.
        if (Shown.ReadOnly || IsCalcOrLookupField(field))
            box->setFocusPolicy(Qt::ClickFocus);
        Info.Shape = TRvShape::Fixed;
        Info.CheckBox = true;
        // The box is just its 17-pixel square. The label beside it carries the caption.
        Info.OwnSize = QSize(17, box->sizeHint().height());
        Label = label;
        w = box;
        break;
    }
    case TRvControlKind::Lent: {
        w = LendControl(Choice.LentName, field, Info, Choice.LentKind == QLatin1String("RichEdit"));
        break;
    }
    case TRvControlKind::DateTimePicker: {
        w = CreateRegisteredControl(QStringLiteral("TdaDBDateTimePicker"), FContents);
        if (auto* e = dynamic_cast<TdaDBCustomEdit*>(w))
            Info.ExtraWidth = e->GetButtonWidth();
        else if (w)
            Info.ExtraWidth = w->property("ButtonWidth").toInt();   // the library's picker
        Info.Shape = TRvShape::SingleLine;
        break;
    }
    case TRvControlKind::RichEdit:
        w = CreateRegisteredControl(QStringLiteral("TdaDBRichEdit"), FContents);
        Info.Shape = TRvShape::MultiLine;
        Info.Maximise = true;
        break;
    case TRvControlKind::RichTextView:
        w = new TdaRichTextView(FContents);
        Info.Shape = TRvShape::MultiLine;
        Info.Maximise = true;
        break;
    case TRvControlKind::Memo: {
        auto* memo = new TdaDBMemo(FContents);
        if (o.Contains(rvoEnterToTab))
            memo->SetWantReturns(false);
        Info.Shape = TRvShape::MultiLine;
        Info.Maximise = true;
        w = memo;
        break;
    }
    case TRvControlKind::Image:
        w = new TDBImage(FContents);
        Info.Shape = TRvShape::MultiLine;
        Info.Maximise = true;
        break;
    case TRvControlKind::Edit: {
        auto* edit = new TdaDBEdit(FContents);
        Info.Shape = TRvShape::SingleLine;
        w = edit;
        break;
    }
    }
    if (!w)
        return nullptr;
    // Lent controls were already bound by LendControl, and none of the read-only styling below is
    // applied to them.
    if (Choice.Kind == TRvControlKind::Lent)
        return w;

    // Bind; a control that cannot be bound stays unplaced.
    bool bound = false;
    try {
        // Both the source and the field must be set. A throw while binding counts as not bound.
        bound = SetControlDataSource(w, FDialog->DataSource()) && SetControlDataField(w, field->FieldName());
    } catch (const std::exception&) {
        bound = false;
    }
    if (!bound) {
        // The control and any check-box label are deleted, and LayoutFields then drops the field.
        delete w;
        delete Label;
        Label = nullptr;
        return nullptr;
    }
    if (auto* edit = dynamic_cast<TdaDBEdit*>(w); edit && field->DataType() == ftString)
        edit->SetMaxLength(field->Size());
    if (Info.Shape == TRvShape::SingleLine)
        Info.OwnSize = w->sizeHint();
    if (Shown.ReadOnly || IsCalcOrLookupField(field)) {
        QPalette pal = w->palette();
        const QColor color = FDialog->ReadOnlyColor.isValid() ? FDialog->ReadOnlyColor
                                                               : SysColor(TSysColor::clInactiveCaptionText, pal);
        pal.setColor(QPalette::Base, color);
        w->setPalette(pal);
        w->setFocusPolicy(Qt::ClickFocus);
        // The inner edit widget gets click focus too, or Tab could still land in it.
        if (auto* edit = dynamic_cast<TCustomEdit*>(w))
            edit->EditWidget()->setFocusPolicy(Qt::ClickFocus);
        // Calculated and lookup fields stay enabled and clickable. Only fields shown read-only are
        // disabled.
        if (Shown.ReadOnly)
            w->setEnabled(false);
    }
    return w;
}

void TdaRecordViewForm::LayoutFields(TDataSet* DataSet)
{
    const std::vector<TShownField> shown = ShownFields(DataSet);
    const TdaRecordViewOptions o = FDialog->Options;
    const QFont font = FDialog->Font;
    const QFont labelFont = FDialog->LabelFont;
    // When the fonts are the same, labels need no font of their own and one measurement serves
    // both text widths.
    const bool sameFonts = labelFont == font && font == this->font();
    const TStringList* controlType = FDialog->ControlTypeList();

    TRvLayoutInput in;
    in.Style = FDialog->Style;
    in.Options = o;
    in.Spacing = FDialog->EditSpacing;
    in.Margin = FDialog->Margin;
    in.Position = FDialog->FormPosition;
    in.BorderStyle = FDialog->BorderStyle;
    in.LinesPerMemoControl = FDialog->LinesPerMemoControl;
    // The layout works only from measurements: the width of "0" and the line heights in the dialog
    // and label fonts.
    in.ZeroWidth = TextWidth(font, QStringLiteral("0"));
    in.ZeroHeight = TextHeight(font);
    in.LabelHeight = TextHeight(labelFont);
    in.NavigatorWidth = FNavPanel && FNavigator ? FNavigator->width() : 0;
    in.NavPanelHeight = FNavPanel ? FNavPanel->maximumHeight() : 0;
    in.UserPanelHeight = FUserPanel ? FUserPanel->maximumHeight() : 0;
    in.OKWidth = FOKButton ? FOKButton->width() : 0;
    in.CancelWidth = FCancelButton ? FCancelButton->width() : 0;
    in.HasMenu = FDialog->Menu != nullptr;
    in.Metrics = SystemMetrics();

    struct Placed {
        QWidget* Label = nullptr;
        QWidget* Control = nullptr;
        QString Text;
    };
    std::vector<Placed> placed;
    for (const TShownField& f : shown) {
        TRvLayoutField info;
        // A missing field keeps a slot in both in.Fields and placed. Index i therefore matches
        // FLayout.Labels[i] and FLayout.Controls[i].
        if (!f.Field) {
            info.Missing = true;
            in.Fields.push_back(info);
            placed.push_back({});
            continue;
        }
        bool accept = true;
        FDialog->DoBeforeCreateControl(this, f.Field, accept);
        // A field refused here, or one whose control could not be built, is left out of both lists
        // together, so they stay aligned.
        if (!accept)
            continue;
        TRvControlChoiceInput ci;
        ci.Options = o;
        ci.FieldName = f.Field->FieldName();
        ci.DataType = f.Field->DataType();
        ci.RichText = IsRecordViewRichText(f.Field, controlType);
        ci.ControlType = controlType;
        ci.CanLend = [this](const QString& name) { return FindLendable(name) != nullptr; };
        ci.PickerRegistered = IsControlClassRegistered(QStringLiteral("TdaDBDateTimePicker"));
        ci.RichEditRegistered = IsControlClassRegistered(QStringLiteral("TdaDBRichEdit"));
        const TRvControlChoice choice = RecordViewControlChoice(ci);
        QWidget* label = nullptr;
        QWidget* control = CreateFieldControl(f, choice, info, label);
        if (!control)
            continue;
        // Only own controls go into FCreated and FCreatedFields. Lent ones are reached through
        // FLent.
        if (choice.Kind != TRvControlKind::Lent) {
            if (control->objectName().isEmpty())
                control->setObjectName(f.Field->FieldName());
            FCreated.push_back(control);
            FCreatedFields.push_back(f.Field->FieldName());
        }
        // A field with no label of its own gets a plain QLabel.
        if (!label)
            label = new QLabel(FContents);
        auto* ql = static_cast<QLabel*>(label);
        ql->setObjectName(f.Field->FieldName() + QStringLiteral("Label"));
        ql->setText(f.Label);
        // The window has the dialog's font: only what differs from it is set (setting a font
        // on a widget costs a round of change events).
        if (!sameFonts)
            ql->setFont(labelFont);
        // A lent control arrives with the owner's font, so it is given the dialog's font.
        if (choice.Kind == TRvControlKind::Lent)
            control->setFont(font);
        info.LabelWidth = TextWidth(labelFont, f.Label);
        // When the fonts differ, the label text is measured once more in the dialog's font.
        info.LabelTextWidth = sameFonts ? info.LabelWidth : TextWidth(font, f.Label);
        info.DisplayWidth = f.Width;
        in.Fields.push_back(info);
        placed.push_back({label, control, f.Label});
        // The after-create event sees the control already bound and named, but not yet placed.
        FDialog->DoAfterCreateControl(this, f.Field, control);
    }

    FLayout = RecordViewLayout(in);
    int right = 0;
    for (size_t i = 0; i < placed.size(); ++i) {
        // Missing slots have no control and are skipped, so their rectangles go unused.
        if (!placed[i].Control)
            continue;
        auto* label = static_cast<QLabel*>(placed[i].Label);
        label->setGeometry(FLayout.Labels[i]);
        label->setAlignment((FLayout.LabelsRightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
        placed[i].Control->setGeometry(FLayout.Controls[i]);
        right = std::max({right, RectRight(FLayout.Controls[i]), RectRight(FLayout.Labels[i])});
    }
    // The contents width is the rightmost placed edge plus the right margin, but never less than
    // HRange. With right 300, RightOffset 8 and HRange 280 it is 308.
    FContents->resize(std::max(right + FDialog->Margin.RightOffset, FLayout.HRange), FLayout.VRange);
    // The step is at least 1, so a zero increment still scrolls.
    FScrollBox->verticalScrollBar()->setSingleStep(std::max(1, FLayout.VIncrement));
}

// ---- keys -----------------------------------------------------------------------------------

void TdaRecordViewForm::KeyDown(int& Key, TShiftState Shift)
{
    // No key combination that includes Alt is handled here.
    if (Shift & ssAlt)
        return;
    const TdaRecordViewOptions o = FDialog->Options;
    QWidget* focus = focusWidget();
    // Ctrl+Enter closes as neither OK nor Cancel, and only in a modal window without
    // rvoEnterToTab. The close query treats that as OK unless rvoCloseIsCancel is set.
    if (Key == VK_RETURN && (Shift & ssCtrl) && o.Contains(rvoModalForm) && !o.Contains(rvoEnterToTab)) {
        Key = 0;
        TryClose(rvcmNone, mrOk);
        return;
    }
    if (Key == VK_ESCAPE) {
        Key = 0;
        // First the focused control: a control that uses Esc (a list that closes) keeps it.
        auto* edit = ControlOf<TCustomEdit>(focus, this);
        // The focused edit is used as its key handler. With no edit in focus the handler is null
        // and only the close path runs.
        auto* handler = static_cast<TKeyHandler*>(edit);
        int key = VK_ESCAPE;
        if (handler)
            handler->KeyDown(key, Shift);
        // The edit changed the key, so it used Esc itself and the window stays open.
        if (key != VK_ESCAPE)
            return;
        // An edit with unsaved changes gives back the field's value instead of closing.
        if (edit && edit->Modified()) {
            // Esc is sent to the edit as character 27, and the window stays open.
            QChar ch(27);
            handler->KeyPress(ch);
            return;
        }
        TryClose(rvcmNone, mrCancel);
        return;
    }
    if (Key == VK_RETURN && o.Contains(rvoEnterToTab)) {
        auto* edit = ControlOf<TCustomEdit>(focus, this);
        // A multi-line edit that wants returns keeps Return. Every other control moves the focus:
        // forwards, or backwards with Shift.
        const bool takesReturns = edit && edit->MultiLine() && edit->WantReturns();
        if (!takesReturns) {
            Key = 0;
            focusNextPrevChild(!(Shift & ssShift));
        }
    }
}

// ---- closing --------------------------------------------------------------------------------

bool TdaRecordViewForm::AnyEditModified() const
{
    // Only the dialog's own edits are checked. Lent controls and non-edit controls such as check
    // boxes do not count.
    for (QWidget* c : FCreated)
        if (auto* edit = dynamic_cast<TCustomEdit*>(c); edit && edit->Modified())
            return true;
    return false;
}

bool TdaRecordViewForm::CommitFocusedEdit()
{
    QWidget* focus = focusWidget();
    try {
        // Only the focused control's pending value is written. A throw shows the error and returns
        // false, so the window stays open.
        if (auto* edit = ControlOf<TdaDBCustomEdit>(focus, this))
            edit->CommitToField();
        else if (auto* memo = ControlOf<TDBMemo>(focus, this))
            memo->DataLink()->UpdateRecord();
        else if (auto* box = ControlOf<TDBCheckBox>(focus, this))
            box->DataLink()->UpdateRecord();
    } catch (const std::exception& e) {
        Services().ErrorBox(ExceptionText(e));
        return false;
    }
    return true;
}

void TdaRecordViewForm::TryClose(TRvCloseMode Mode, int RequestedResult)
{
    Q_UNUSED(RequestedResult);
    // FClosing stops a second close once one is under way, since done itself routes back here
    // until it is set.
    if (FClosing)
        return;
    FCloseMode = Mode;
    TDataSet* ds = FDialog->GetPrimaryDataSet();
    auto editing = [ds] { return ds && (ds->State() == dsEdit || ds->State() == dsInsert); };
    const TRvCloseDecision decision = RecordViewCloseQuery(Mode, FDialog->Options, FDialog->OKCancelOptions,
                                                           AnyEditModified(), !ds || ds->State() == dsBrowse);
    bool asOK = decision == TRvCloseDecision::CloseAsOK;
    if (decision == TRvCloseDecision::Ask) {
        if (FDialog->OnCancelWarning) {
            bool canClose = true;
            FDialog->DoCancelWarning(this, canClose);
            if (!canClose)
                return;
            // OnCancelWarning can only allow or stop the close. A close it allows always counts as
            // a cancel.
            asOK = false;
        } else {
            const TRvAnswerOutcome outcome = RecordViewAnswer(Services().MessageDlg(
                GlobalIntl()->UserMessages()->RecordViewExitWarning, TMsgDlgType::mtConfirmation, mbYesNoCancel));
            if (outcome == TRvAnswerOutcome::KeepOpen)
                return;
            // Yes takes the OK path below, with commit and, under rvokAutoPostRec, a post of an
            // edit in progress.
            asOK = outcome == TRvAnswerOutcome::CloseAsOK;
        }
    }
    if (asOK) {
        // A refused commit leaves FClosing false, so the user can correct the value and close
        // again.
        if (!CommitFocusedEdit())
            return;
        const TRvCloseActions actions = RecordViewCloseActions(true, FDialog->OKCancelOptions, FBrowsingAtStart, editing());
        if (actions.PostPendingEdit) {
            try {
                // This runs only when the dataset is in dsEdit or dsInsert with rvokAutoPostRec
                // set.
                ds->CheckBrowseMode();
            } catch (const std::exception& e) {
                // The database refused the values: they stay in the window to be corrected.
                Services().ErrorBox(ExceptionText(e));
                return;
            }
        }
    } else {
        const TRvCloseActions actions = RecordViewCloseActions(false, FDialog->OKCancelOptions, FBrowsingAtStart, editing());
        if (actions.CancelPendingEdit)
            ds->Cancel();
    }
    // FClosing is set before done, so done finishes the close instead of going back into TryClose.
    FClosing = true;
    done(asOK ? mrOk : mrCancel);
}

void TdaRecordViewForm::done(int Result)
{
    // A direct done call, from Qt or elsewhere, is sent through the close query first.
    if (!FClosing) {
        TryClose(rvcmNone, Result);
        return;
    }
    // FFinished makes the close event, the menu release and the return of borrowed controls happen
    // only once.
    if (!FFinished) {
        FFinished = true;
        FDialog->DoCloseDialog(this);
        if (FDialog->Menu && FDialog->Menu->parentWidget() == this)
            FDialog->Menu->setParent(nullptr);
        ReturnBorrowed();
    }
    QDialog::done(Result);
    // A non-modal window deletes itself later. A modal one is deleted by Execute after exec
    // returns.
    if (testAttribute(Qt::WA_DeleteOnClose))
        deleteLater();
}

// Rejects, including Esc handled by QDialog, go through TryClose as neither OK nor Cancel.
void TdaRecordViewForm::reject() { TryClose(rvcmNone, mrCancel); }

void TdaRecordViewForm::closeEvent(QCloseEvent* event)
{
    if (FClosing) {
        event->accept();
        return;
    }
    // The close is ignored and retried through TryClose. A close event is accepted only once
    // FClosing is set.
    event->ignore();
    RunCommand([this] { TryClose(rvcmNone, mrCancel); });
}

void TdaRecordViewForm::ReturnBorrowed()
{
    auto* owner = qobject_cast<QWidget*>(GetOwnerForm(FDialog));
    for (TLent& l : FLent) {
        if (!l.Control)
            continue;
        // If the former parent has gone since the lend, the owner window takes the control.
        QWidget* parent = l.FormerParent ? l.FormerParent.data() : owner;
        // The control is hidden while it is moved and rebound, then given back its former
        // visibility.
        l.Control->hide();
        l.Control->setParent(parent);
        l.Control->setGeometry(l.Bounds);
        SetControlDataSource(l.Control, l.FormerSource);
        SetControlDataField(l.Control, l.FormerField);
        if (auto* edit = dynamic_cast<TCustomEdit*>(l.Control.data()))
            edit->SetBorder(IsGrid(parent) ? false : l.HadBorder);
        l.Control->setVisible(l.WasVisible);
    }
    FLent.clear();
    // Only a navigator of the caller's goes back. One made here is a child of the panel and goes
    // with it.
    if (FNavigator && !FOwnNavigator) {
        FNavigator->hide();
        FNavigator->setParent(FNavigatorFormerParent);
        FNavigator->setGeometry(FNavigatorFormerBounds);
        FNavigator = nullptr;
    }
}

// ---- window events --------------------------------------------------------------------------

void TdaRecordViewForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // OnInitDialog fires once, on the first show, when the window is already built and sized.
    if (!FInitDone) {
        FInitDone = true;
        FDialog->DoInitDialog(this);
    }
}

int TdaRecordViewForm::OuterWidth() const
{
    // The frame width is added on both sides of the client width.
    return width() + 2 * RecordViewFrameWidth(FDialog->BorderStyle, SystemMetrics());
}

int TdaRecordViewForm::OuterHeight() const
{
    const TSystemMetrics& m = SystemMetrics();
    // The caption height is added, plus the frame width at top and bottom.
    return height() + RecordViewCaptionHeight(FDialog->BorderStyle, m) + 2 * RecordViewFrameWidth(FDialog->BorderStyle, m);
}

void TdaRecordViewForm::FormResize()
{
    if (!FResizeAttached)
        return;
    const TdaRecordViewOptions o = FDialog->Options;
    const int outer = OuterWidth();
    if (o.Contains(rvoConsistentEditWidth) && FDialog->Style == rvsVertical) {
        // Controls stretch with the window. With outer width 500, EditColumn 120 and RightOffset 8
        // the width is 352. The scroll-bar thumb width comes off as well when the window is
        // shorter than the full layout.
        int w = outer - FLayout.EditColumn - FDialog->Margin.RightOffset - 20;
        if (OuterHeight() < FLayout.FullHeight)
            w -= SystemMetrics().CXHThumb;
        // Every own control gets this width. Lent controls keep theirs.
        for (QWidget* c : FCreated)
            c->resize(w, c->height());
    }
    if (FOKButton) {
        // The buttons are moved only horizontally for the new width. Their y stays where Build put
        // it.
        const TRvButtonPlaces p = RecordViewButtonPlaces(outer, FOKButton->width(), FCancelButton->width(), true);
        FOKButton->move(p.OKLeft, FOKButton->y());
        FCancelButton->move(p.CancelLeft, FCancelButton->y());
    }
}

void TdaRecordViewForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

void TdaRecordViewForm::FormActivate() {}

void TdaRecordViewForm::FormDeactivate()
{
    // The focused control repaints when the window loses activation.
    if (QWidget* focus = focusWidget())
        focus->update();
}

void TdaRecordViewForm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        isActiveWindow() ? FormActivate() : FormDeactivate();
}
