/*
 * Declares TdaIntlTexts, the base of every text holder, and the holders for the navigator, search,
 * locate, month calendar and filter dialog and for user messages. The base works by reflection
 * over the Qt meta-object. Each holder declares its texts as QString fields with MEMBER
 * properties, and pointer properties to another TdaIntlTexts, such as TdaDBNavigatorIntl::Hints,
 * are followed as sub-holders. AssignTexts copies between holders of the same class, TextNames
 * lists every name it can reach, and ReadText and WriteText look texts up by those names. All four
 * ignore QObject's own properties.
 */
#pragma once
// The text holders of the data-aware library's settings object: every caption, hint and
// message its dialogs and controls show, each a QString property of its holder, with the
// library's default texts ("&" marks the accelerator). Holders own their sub-holders.
#include <QObject>
#include <QString>

// A subclass must carry Q_OBJECT and declare each text as a Q_PROPERTY. Without Q_OBJECT,
// metaObject() returns the base's meta-object, so the subclass's texts are invisible and
// AssignTexts treats any two such subclasses as the same kind.
class TdaIntlTexts : public QObject {
    Q_OBJECT
public:
    // The parent becomes the QObject parent, which deletes this holder along with itself.
    explicit TdaIntlTexts(QObject* parent = nullptr) : QObject(parent) {}
    // Copies every text property of Source, and of Source's sub-holders into this holder's
    // sub-holders; the holder objects themselves stay this holder's own.
    void AssignTexts(const TdaIntlTexts& Source);
    // The names of every text property, sub-holders' as "Sub.Name", in declaration order.
    QStringList TextNames() const;
    // Reads / writes a text by such a name; false when there is none.
    bool ReadText(const QString& Name, QString& Value) const;
    // Names are the property names as declared, so renaming a property changes the key that
    // callers must use.
    bool WriteText(const QString& Name, const QString& Value);
};

// "%d" stands for the number of records of a page.
class TdaDBNavigatorIntlHints : public TdaIntlTexts {
    Q_OBJECT
    Q_PROPERTY(QString FirstHint MEMBER FirstHint)
    Q_PROPERTY(QString PriorHint MEMBER PriorHint)
    Q_PROPERTY(QString NextHint MEMBER NextHint)
    Q_PROPERTY(QString LastHint MEMBER LastHint)
    Q_PROPERTY(QString InsertHint MEMBER InsertHint)
    Q_PROPERTY(QString DeleteHint MEMBER DeleteHint)
    Q_PROPERTY(QString EditHint MEMBER EditHint)
    Q_PROPERTY(QString PostHint MEMBER PostHint)
    Q_PROPERTY(QString CancelHint MEMBER CancelHint)
    Q_PROPERTY(QString RefreshHint MEMBER RefreshHint)
    Q_PROPERTY(QString PriorPageHint MEMBER PriorPageHint)
    Q_PROPERTY(QString NextPageHint MEMBER NextPageHint)
    Q_PROPERTY(QString SaveBookmarkHint MEMBER SaveBookmarkHint)
    Q_PROPERTY(QString RestoreBookmarkHint MEMBER RestoreBookmarkHint)
    Q_PROPERTY(QString RecordViewDialogHint MEMBER RecordViewDialogHint)
    Q_PROPERTY(QString LocateDialogHint MEMBER LocateDialogHint)
    Q_PROPERTY(QString FilterDialogHint MEMBER FilterDialogHint)
    Q_PROPERTY(QString SearchDialogHint MEMBER SearchDialogHint)
public:
    // TdaDBNavigatorIntl creates this holder as its child and hands it out through its constant
    // Hints property.
    explicit TdaDBNavigatorIntlHints(QObject* parent = nullptr) : TdaIntlTexts(parent) {}
    // Each hint is one plain sentence; unlike the rich editor's hints, none has a "short | long"
    // bar.
    QString FirstHint = QStringLiteral("Move to first record");
    QString PriorHint = QStringLiteral("Move to prior record");
    QString NextHint = QStringLiteral("Move to next record");
    QString LastHint = QStringLiteral("Move to last record");
    QString InsertHint = QStringLiteral("Insert new record");
    QString DeleteHint = QStringLiteral("Delete current record");
    QString EditHint = QStringLiteral("Edit current record");
    QString PostHint = QStringLiteral("Post changes of current record");
    QString CancelHint = QStringLiteral("Cancel changes made to current record");
    QString RefreshHint = QStringLiteral("Refresh the contents of the dataset");
    // Keep the "%d" in any translation of PriorPageHint or NextPageHint, because it stands for the
    // page's record count.
    QString PriorPageHint = QStringLiteral("Move backward %d records");
    QString NextPageHint = QStringLiteral("Move forward %d records");
    QString SaveBookmarkHint = QStringLiteral("Bookmark current record");
    QString RestoreBookmarkHint = QStringLiteral("Go back to saved bookmark");
    QString RecordViewDialogHint = QStringLiteral("View current record");
    QString LocateDialogHint = QStringLiteral("Locate a specific record");
    QString FilterDialogHint = QStringLiteral("Filter the dataset");
    QString SearchDialogHint = QStringLiteral("Search the dataset");
};

// Navigator texts: the delete confirmation sits here directly and the button hints sit in the
// Hints sub-holder. TextNames lists them as "ConfirmDeleteMessage", then "Hints.FirstHint" and so
// on.
class TdaDBNavigatorIntl : public TdaIntlTexts {
    Q_OBJECT
    Q_PROPERTY(QString ConfirmDeleteMessage MEMBER ConfirmDeleteMessage)
    Q_PROPERTY(TdaDBNavigatorIntlHints* Hints READ Hints CONSTANT)
public:
    explicit TdaDBNavigatorIntl(QObject* parent = nullptr);
    // The pointer is fixed for the object's life (CONSTANT, no WRITE), so AssignTexts copies texts
    // into the existing holder instead of replacing it.
    TdaDBNavigatorIntlHints* Hints() const { return FHints; }
    QString ConfirmDeleteMessage = QStringLiteral("Delete record?");
private:
    // Deleted with this object as its QObject child; no shown member reassigns it.
    TdaDBNavigatorIntlHints* FHints;   // owned
};

// Incremental search dialog texts, going by the defaults' wording.
class TdaSearchDialogIntl : public TdaIntlTexts {
    Q_OBJECT
    Q_PROPERTY(QString SearchCharLabel MEMBER SearchCharLabel)
    Q_PROPERTY(QString SearchCharShortLabel MEMBER SearchCharShortLabel)
    Q_PROPERTY(QString SearchByLabel MEMBER SearchByLabel)
    Q_PROPERTY(QString StatusRecLabel MEMBER StatusRecLabel)
    Q_PROPERTY(QString StatusOfLabel MEMBER StatusOfLabel)
    Q_PROPERTY(QString SearchCharHint MEMBER SearchCharHint)
    Q_PROPERTY(QString SearchByHint MEMBER SearchByHint)
public:
    // This holder has no sub-holders, so AssignTexts copies exactly its seven texts.
    explicit TdaSearchDialogIntl(QObject* parent = nullptr) : TdaIntlTexts(parent) {}
    // SearchCharShortLabel is a shorter form of the same label and keeps the same &S accelerator.
    QString SearchCharLabel = QStringLiteral("&Search Characters");
    QString SearchCharShortLabel = QStringLiteral("&Search Char");
    QString SearchByLabel = QStringLiteral("Search &By");
    QString StatusRecLabel = QStringLiteral("Rec #");
    QString StatusOfLabel = QStringLiteral("of");
    QString SearchCharHint = QStringLiteral("Enter characters for incremental search");
    QString SearchByHint = QStringLiteral("Incremental searching and sorting order");
};

// Locate dialog texts. Several names match TdaFilterDialogIntl's, such as FieldValueLabel,
// MatchExactLabel and CaseSensitiveLabel, but they are separate properties. AssignTexts only
// copies between holders of the same class, so each dialog's texts are set on their own.
class TdaLocateDialogIntl : public TdaIntlTexts {
    Q_OBJECT
    Q_PROPERTY(QString FieldValueLabel MEMBER FieldValueLabel)
    Q_PROPERTY(QString SearchTypeLabel MEMBER SearchTypeLabel)
    Q_PROPERTY(QString CaseSensitiveLabel MEMBER CaseSensitiveLabel)
    Q_PROPERTY(QString MatchExactLabel MEMBER MatchExactLabel)
    Q_PROPERTY(QString MatchStartLabel MEMBER MatchStartLabel)
    Q_PROPERTY(QString MatchAnyLabel MEMBER MatchAnyLabel)
    Q_PROPERTY(QString FieldsLabel MEMBER FieldsLabel)
    Q_PROPERTY(QString BtnFirst MEMBER BtnFirst)
    Q_PROPERTY(QString BtnNext MEMBER BtnNext)
    Q_PROPERTY(QString BtnCancel MEMBER BtnCancel)
    Q_PROPERTY(QString FieldValueHint MEMBER FieldValueHint)
    Q_PROPERTY(QString CaseSensitiveHint MEMBER CaseSensitiveHint)
    Q_PROPERTY(QString MatchExactHint MEMBER MatchExactHint)
    Q_PROPERTY(QString MatchStartHint MEMBER MatchStartHint)
    Q_PROPERTY(QString MatchAnyHint MEMBER MatchAnyHint)
    Q_PROPERTY(QString BtnFirstHint MEMBER BtnFirstHint)
    Q_PROPERTY(QString BtnNextHint MEMBER BtnNextHint)
    Q_PROPERTY(QString FieldNameHint MEMBER FieldNameHint)
public:
    // Eighteen texts and no sub-holders.
    explicit TdaLocateDialogIntl(QObject* parent = nullptr) : TdaIntlTexts(parent) {}
    QString FieldValueLabel = QStringLiteral("Field &Value");
    QString SearchTypeLabel = QStringLiteral("&Search Type");
    QString CaseSensitiveLabel = QStringLiteral("&Case-sensitive");
    QString MatchExactLabel = QStringLiteral("&Exact Match");
    QString MatchStartLabel = QStringLiteral("&Partial Match at Beginning");
    QString MatchAnyLabel = QStringLiteral("Partial Match &Anywhere");
    QString FieldsLabel = QStringLiteral("&Fields");
    // BtnFirst marks r, while &F belongs to FieldsLabel in this holder; keep the holder's
    // accelerators apart when translating.
    QString BtnFirst = QStringLiteral("Fi&rst");
    QString BtnNext = QStringLiteral("&Next");
    // Unlike BtnFirst and BtnNext, BtnCancel carries no accelerator.
    QString BtnCancel = QStringLiteral("Cancel");
    QString FieldValueHint = QStringLiteral("Enter field's search value");
    QString CaseSensitiveHint = QStringLiteral("Searching is case-sensitive");
    QString MatchExactHint = QStringLiteral("Match occurs only if there is an exact match");
    QString MatchStartHint = QStringLiteral("Match occurs if the start of the field's value matches");
    QString MatchAnyHint = QStringLiteral("Match occurs if any part of the field matches");
    QString BtnFirstHint = QStringLiteral("Find first match");
    QString BtnNextHint = QStringLiteral("Find next match from current record");
    QString FieldNameHint = QStringLiteral("Select the field to search on");
};

class TdaMonthCalendarIntl : public TdaIntlTexts {
    Q_OBJECT
    Q_PROPERTY(QString PopupYearLabel MEMBER PopupYearLabel)
    Q_PROPERTY(QString EnterYearPrompt MEMBER EnterYearPrompt)
public:
    // Two texts only; TextNames on this holder gives PopupYearLabel, then EnterYearPrompt.
    explicit TdaMonthCalendarIntl(QObject* parent = nullptr) : TdaIntlTexts(parent) {}
    QString PopupYearLabel = QStringLiteral("Edit Year");
    QString EnterYearPrompt = QStringLiteral("Enter Valid Year");
};

// Filter dialog texts: buttons, range and value entries, match types, the summary view and the
// field list, with most labels paired with a ...Hint text.
class TdaFilterDialogIntl : public TdaIntlTexts {
    Q_OBJECT
    Q_PROPERTY(QString BtnViewSummary MEMBER BtnViewSummary)
    Q_PROPERTY(QString BtnViewSummaryHint MEMBER BtnViewSummaryHint)
    Q_PROPERTY(QString ViewSummaryNotText MEMBER ViewSummaryNotText)
    Q_PROPERTY(QString BtnNewSearch MEMBER BtnNewSearch)
    Q_PROPERTY(QString BtnNewSearchHint MEMBER BtnNewSearchHint)
    Q_PROPERTY(QString FieldOrderLabel MEMBER FieldOrderLabel)
    Q_PROPERTY(QString FieldOrderHint MEMBER FieldOrderHint)
    Q_PROPERTY(QString AlphabeticLabel MEMBER AlphabeticLabel)
    Q_PROPERTY(QString LogicalLabel MEMBER LogicalLabel)
    Q_PROPERTY(QString AllFieldsLabel MEMBER AllFieldsLabel)
    Q_PROPERTY(QString SearchedFieldsLabel MEMBER SearchedFieldsLabel)
    Q_PROPERTY(QString StartingRangeLabel MEMBER StartingRangeLabel)
    Q_PROPERTY(QString EndingRangeLabel MEMBER EndingRangeLabel)
    Q_PROPERTY(QString StartingRangeHint MEMBER StartingRangeHint)
    Q_PROPERTY(QString EndingRangeHint MEMBER EndingRangeHint)
    Q_PROPERTY(QString BtnClearMin MEMBER BtnClearMin)
    Q_PROPERTY(QString BtnClearMax MEMBER BtnClearMax)
    Q_PROPERTY(QString BtnClearFilterValue MEMBER BtnClearFilterValue)
    Q_PROPERTY(QString BtnClearMinHint MEMBER BtnClearMinHint)
    Q_PROPERTY(QString BtnClearMaxHint MEMBER BtnClearMaxHint)
    Q_PROPERTY(QString BtnClearFilterValueHint MEMBER BtnClearFilterValueHint)
    Q_PROPERTY(QString ByValueLabel MEMBER ByValueLabel)
    Q_PROPERTY(QString ByRangeLabel MEMBER ByRangeLabel)
    Q_PROPERTY(QString FieldValueLabel MEMBER FieldValueLabel)
    Q_PROPERTY(QString FieldValueHint MEMBER FieldValueHint)
    Q_PROPERTY(QString SearchTypeLabel MEMBER SearchTypeLabel)
    Q_PROPERTY(QString SearchTypeHint MEMBER SearchTypeHint)
    Q_PROPERTY(QString MatchExactLabel MEMBER MatchExactLabel)
    Q_PROPERTY(QString MatchStartLabel MEMBER MatchStartLabel)
    Q_PROPERTY(QString MatchAnyLabel MEMBER MatchAnyLabel)
    Q_PROPERTY(QString CaseSensitiveLabel MEMBER CaseSensitiveLabel)
    Q_PROPERTY(QString CaseSensitiveHint MEMBER CaseSensitiveHint)
    Q_PROPERTY(QString NonMatchingLabel MEMBER NonMatchingLabel)
    Q_PROPERTY(QString NonMatchingHint MEMBER NonMatchingHint)
    Q_PROPERTY(QString SummaryFieldLabel MEMBER SummaryFieldLabel)
    Q_PROPERTY(QString SummarySearchLabel MEMBER SummarySearchLabel)
    Q_PROPERTY(QString SummaryValueLabel MEMBER SummaryValueLabel)
    Q_PROPERTY(QString SummaryCaption MEMBER SummaryCaption)
    Q_PROPERTY(QString FieldsLabel MEMBER FieldsLabel)
    Q_PROPERTY(QString ValueRangeTabHint MEMBER ValueRangeTabHint)
    Q_PROPERTY(QString AllSearchedTabHint MEMBER AllSearchedTabHint)
public:
    // As in the other leaf holders, the constructor only sets the parent, and the texts come from
    // the member initialisers.
    explicit TdaFilterDialogIntl(QObject* parent = nullptr) : TdaIntlTexts(parent) {}
    QString BtnViewSummary = QStringLiteral("View Su&mmary");
    QString BtnViewSummaryHint = QStringLiteral("View summary of current search criteria");
    QString ViewSummaryNotText = QStringLiteral("NOT");
    QString BtnNewSearch = QStringLiteral("&New Search");
    QString BtnNewSearchHint = QStringLiteral("Start a new search");
    QString FieldOrderLabel = QStringLiteral("Field Order");
    QString FieldOrderHint = QStringLiteral("Sort field list alphabetically or in their natural logical order");
    QString AlphabeticLabel = QStringLiteral("Alpha&betic");
    QString LogicalLabel = QStringLiteral("&Logical");
    QString AllFieldsLabel = QStringLiteral("&All");
    QString SearchedFieldsLabel = QStringLiteral("&Searched");
    QString StartingRangeLabel = QStringLiteral("&Starting Range");
    QString EndingRangeLabel = QStringLiteral("En&ding Range");
    QString StartingRangeHint = QStringLiteral("Enter starting range for field");
    QString EndingRangeHint = QStringLiteral("Enter ending range for field");
    // BtnClearMin and BtnClearMax share the word but not the accelerator (C and e), while
    // BtnClearFilterValue also marks C.
    QString BtnClearMin = QStringLiteral("&Clear");
    QString BtnClearMax = QStringLiteral("Cl&ear");
    QString BtnClearFilterValue = QStringLiteral("&Clear");
    QString BtnClearMinHint = QStringLiteral("Clear starting range for field");
    QString BtnClearMaxHint = QStringLiteral("Clear ending range for field");
    QString BtnClearFilterValueHint = QStringLiteral("Clear the current field's search value");
    QString ByValueLabel = QStringLiteral("By &Value");
    QString ByRangeLabel = QStringLiteral("By &Range");
    QString FieldValueLabel = QStringLiteral("Field &Value");
    QString FieldValueHint = QStringLiteral("Enter field's search value");
    // The filter dialog's SearchTypeLabel has no accelerator, while the locate dialog's marks S.
    QString SearchTypeLabel = QStringLiteral("Search Type");
    QString SearchTypeHint = QStringLiteral("Specify how the Field Value should be compared");
    QString MatchExactLabel = QStringLiteral("&Exact Match");
    QString MatchStartLabel = QStringLiteral("&Partial Match at Beginning");
    // Here &A already belongs to AllFieldsLabel, so MatchAnyLabel marks w; the locate dialog's
    // label of the same name marks A.
    QString MatchAnyLabel = QStringLiteral("Partial Match Any&where");
    QString CaseSensitiveLabel = QStringLiteral("Case Sensi&tive");
    QString CaseSensitiveHint = QStringLiteral("Searching is case-sensitive");
    QString NonMatchingLabel = QStringLiteral("N&on-matching records");
    QString NonMatchingHint = QStringLiteral("Show records that do not match the field value criteria");
    QString SummaryFieldLabel = QStringLiteral("Field");
    QString SummarySearchLabel = QStringLiteral("Search Type");
    QString SummaryValueLabel = QStringLiteral("Value");
    // SummaryCaption has no default text, and the Summary...Label texts above carry no accelerator
    // marks.
    QString SummaryCaption;
    QString FieldsLabel = QStringLiteral("&Fields");
    QString ValueRangeTabHint = QStringLiteral("Search fields by value or by range");
    QString AllSearchedTabHint = QStringLiteral("Show all fields or only currently searched fields");
};

// PictureValidateError is followed by the field's display name.
class TdaUserMessagesIntl : public TdaIntlTexts {
    Q_OBJECT
    Q_PROPERTY(QString daDBGridDiscardChanges MEMBER daDBGridDiscardChanges)
    Q_PROPERTY(QString PictureValidateError MEMBER PictureValidateError)
    Q_PROPERTY(QString LocateNoMatches MEMBER LocateNoMatches)
    Q_PROPERTY(QString LocateNoMoreMatches MEMBER LocateNoMoreMatches)
    Q_PROPERTY(QString MemoChangesWarning MEMBER MemoChangesWarning)
    Q_PROPERTY(QString RichEditExitWarning MEMBER RichEditExitWarning)
    Q_PROPERTY(QString RichEditClearWarning MEMBER RichEditClearWarning)
    Q_PROPERTY(QString FilterDlgNoCriteria MEMBER FilterDlgNoCriteria)
    Q_PROPERTY(QString RecordViewExitWarning MEMBER RecordViewExitWarning)
public:
    // No sub-holders; each message is a single text.
    explicit TdaUserMessagesIntl(QObject* parent = nullptr) : TdaIntlTexts(parent) {}
    QString daDBGridDiscardChanges = QStringLiteral("Discard changes to this record?");
    // The trailing space after the colon separates the message from the field name appended after
    // it.
    QString PictureValidateError = QStringLiteral("Invalid characters. Field : ");
    QString LocateNoMatches = QStringLiteral("No matches found");
    QString LocateNoMoreMatches = QStringLiteral("No more matches found");
    // MemoChangesWarning asks about cancelling, while RichEditExitWarning and
    // RecordViewExitWarning ask about saving and share one wording; each is still set on its own.
    QString MemoChangesWarning = QStringLiteral("Changes have been made!  Are you sure you wish to cancel?");
    QString RichEditExitWarning = QStringLiteral("Changes have been made!  Do you wish to save your changes?");
    QString RichEditClearWarning = QStringLiteral("Clear entire text?");
    QString FilterDlgNoCriteria = QStringLiteral("You have not selected any search criteria");
    QString RecordViewExitWarning = QStringLiteral("Changes have been made!  Do you wish to save your changes?");
};
