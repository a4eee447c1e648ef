/*
 * Keeps one global TdaIntl, created on first use, and lets other instances push their texts and
 * settings into it. Holder() keeps a QPointer to the global. GlobalIntl() creates the global
 * whenever that pointer is null. ApplyToGlobal and SetCheckBoxInGridStyle write into the object
 * GlobalIntl() returns, and SetConnected and FinishLoading reach it through ApplyToGlobal.
 * IsGlobal stops the global from copying into itself.
 */
#include "data/Intl.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// Holds the global instance; frees it at exit unless its owner already has.
struct TGlobalIntlHolder {
    // QPointer turns null once the object is deleted elsewhere, for example by its parent, so the
    // destructor's delete then does nothing.
    QPointer<TdaIntl> Instance;
    ~TGlobalIntlHolder() { delete Instance.data(); }
};

TGlobalIntlHolder& Holder()
{
    static TGlobalIntlHolder holder;
    return holder;
}

bool IsGlobal(const TdaIntl* intl)
{
    return Holder().Instance.data() == intl;
}

} // namespace

TdaIntl* GlobalIntl()
{
    TGlobalIntlHolder& h = Holder();
    if (!h.Instance) {
        // With no application object the parent is null, and only the holder's destructor frees
        // the instance.
        auto* intl = new TdaIntl(QCoreApplication::instance());
        intl->setObjectName(QStringLiteral("GlobalIntl"));
        h.Instance = intl;
    }
    return h.Instance.data();
}

int GetFilterMemoSize()
{
    return qMax(1, GlobalIntl()->FilterMemoSize);
}

TdaIntl::TdaIntl(QObject* Owner)
    : TComponent(Owner),
      FFilterDialog(new TdaFilterDialogIntl(this)),
      FRichEdit(new TdaDBRichEditIntl(this)),
      FNavigator(new TdaDBNavigatorIntl(this)),
      FMonthCalendar(new TdaMonthCalendarIntl(this)),
      FSearchDialog(new TdaSearchDialogIntl(this)),
      FLocateDialog(new TdaLocateDialogIntl(this)),
      FUserMessages(new TdaUserMessagesIntl(this))
{
}

// The holders are children and go with this object; the global reference reads null
// afterwards by itself.
TdaIntl::~TdaIntl() = default;

void TdaIntl::SetCheckBoxInGridStyle(TdaCheckBoxInGridStyle Value)
{
    FCheckBoxInGridStyle = Value;
    // The IsGlobal check stops a connected global from calling its own setter without end.
    if (FConnected && !IsGlobal(this))
        GlobalIntl()->SetCheckBoxInGridStyle(Value);
}

void TdaIntl::SetConnected(bool Value)
{
    // Switching Connected off leaves the values already copied into the global as they are.
    FConnected = Value;
    if (Value)
        ApplyToGlobal();
}

void TdaIntl::Loaded()
{
    FinishLoading();
}

void TdaIntl::FinishLoading()
{
    TComponent::Loaded();
    if (FConnected)
        ApplyToGlobal();
}

void TdaIntl::ApplyToGlobal()
{
    if (IsGlobal(this))
        return;
    TdaIntl* g = GlobalIntl();
    g->FFilterDialog->AssignTexts(*FFilterDialog);
    g->FRichEdit->AssignTexts(*FRichEdit);
    g->FSearchDialog->AssignTexts(*FSearchDialog);
    g->FMonthCalendar->AssignTexts(*FMonthCalendar);
    g->FLocateDialog->AssignTexts(*FLocateDialog);
    g->FNavigator->AssignTexts(*FNavigator);
    g->FUserMessages->AssignTexts(*FUserMessages);

    g->OKCancelBitmapped = OKCancelBitmapped;
    g->BtnOKCaption = BtnOKCaption;
    g->BtnCancelCaption = BtnCancelCaption;
    // On the global this setter only stores the value, because IsGlobal is true there.
    g->SetCheckBoxInGridStyle(FCheckBoxInGridStyle);
    g->DialogFontStyle = DialogFontStyle;
    g->UseLocateMethodForSearch = UseLocateMethodForSearch;
    g->SQLRangeReopen = SQLRangeReopen;
    g->DefaultEpochYear = DefaultEpochYear;
    g->FilterMemoSize = FilterMemoSize;
}
