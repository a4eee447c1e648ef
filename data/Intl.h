#pragma once
// TdaIntl: every caption, hint and message the data-aware library shows, and the library's
// global settings. The one GlobalIntl is what the library reads; an instance placed on a
// window copies its texts and settings into GlobalIntl when it is connected.
#include "data/IntlRichEditTexts.h"
#include "data/IntlTexts.h"
#include "platform/Component.h"

enum TdaCheckBoxInGridStyle { cbStyleAuto, cbStyleCheckmark, cbStyleXmark };

// Font styles as a set of bits.
enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

class TdaIntl : public TComponent {
    Q_OBJECT
public:
    explicit TdaIntl(QObject* Owner = nullptr);
    ~TdaIntl() override;

    TdaDBNavigatorIntl* Navigator() const { return FNavigator; }
    TdaSearchDialogIntl* SearchDialog() const { return FSearchDialog; }
    TdaLocateDialogIntl* LocateDialog() const { return FLocateDialog; }
    TdaMonthCalendarIntl* MonthCalendar() const { return FMonthCalendar; }
    TdaFilterDialogIntl* FilterDialog() const { return FFilterDialog; }
    TdaDBRichEditIntl* RichEdit() const { return FRichEdit; }
    TdaUserMessagesIntl* UserMessages() const { return FUserMessages; }

    bool OKCancelBitmapped = true;                  // glyph buttons from CreateDialogButton
    QString BtnOKCaption = QStringLiteral("&OK");
    QString BtnCancelCaption = QStringLiteral("Cancel");
    int FilterMemoSize = 65536;                     // bytes of the filter value buffer
    bool UseLocateMethodForSearch = true;
    TFontStyles DialogFontStyle = 0;
    int DefaultEpochYear = 1950;                    // two-digit years of the date-time picker
    bool SQLRangeReopen = true;

    TdaCheckBoxInGridStyle CheckBoxInGridStyle() const { return FCheckBoxInGridStyle; }
    // Stores the style; a connected instance other than GlobalIntl passes it on at once.
    void SetCheckBoxInGridStyle(TdaCheckBoxInGridStyle Value);
    bool Connected() const { return FConnected; }
    // Stores the flag; switching it on copies everything into GlobalIntl at once.
    void SetConnected(bool Value);

    // After the owner has set all values: a connected instance copies them into GlobalIntl.
    void Loaded() override;
    void FinishLoading();
    // Copies every text of every holder and the settings (not Connected) into GlobalIntl;
    // nothing when this is GlobalIntl.
    void ApplyToGlobal();

private:
    TdaFilterDialogIntl* FFilterDialog;
    TdaDBRichEditIntl* FRichEdit;
    TdaDBNavigatorIntl* FNavigator;
    TdaMonthCalendarIntl* FMonthCalendar;
    TdaSearchDialogIntl* FSearchDialog;
    TdaLocateDialogIntl* FLocateDialog;
    TdaUserMessagesIntl* FUserMessages;
    TdaCheckBoxInGridStyle FCheckBoxInGridStyle = cbStyleAuto;
    bool FConnected = false;
};

// The library's one settings object, created at first use (owned by the application when
// one exists); after it is destroyed the next call creates a fresh one with the defaults.
TdaIntl* GlobalIntl();
// GlobalIntl's FilterMemoSize (at least 1: the buffer always holds the closing zero byte).
int GetFilterMemoSize();
