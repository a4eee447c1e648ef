#pragma once
// The index chooser's item list and the index an item stands for, without a window: one
// item per index, named by the display label of the index's first field (" - Desc" added
// for a descending index), or by the index names (ShowAllIndexes; the unnamed primary
// index shows as PrimaryKeyName).
#include <QString>
#include <QStringList>
#include <vector>

struct TKeyComboIndex {
    QString Name;      // '' for the primary index
    QString Fields;    // "A;B"
    bool Descending = false;
    bool CaseInsensitive = false;
    QString FirstField() const { return Fields.section(QLatin1Char(';'), 0, 0); }
};

struct TKeyComboField {
    QString Name;
    QString DisplayLabel;
    bool Visible = true;   // shown (the dialog's grid lines, else the field's own Visible)
};

struct TKeyComboListInput {
    std::vector<TKeyComboIndex> Indexes;
    std::vector<TKeyComboField> Fields;
    bool ShowAllIndexes = false;
    QString PrimaryKeyName = QStringLiteral("PrimaryKey");
    QString IndexName;         // the dataset's IndexName
    QString IndexFieldNames;   // the dataset's IndexFieldNames
    bool HasMasterSource = false;
    bool Refreshing = false;   // rebuilt after a change of the dataset
    QStringList Items;         // the list as it stands
    int ItemIndex = -1;
};

struct TKeyComboList {
    QStringList Items;
    int ItemIndex = -1;
};

// The name shown for the unnamed index: PrimaryKeyName, "PrimaryKey" when that is empty.
QString KeyComboPrimaryName(const QString& PrimaryKeyName);
// A display label as the list shows it: '~' read as a blank.
QString KeyComboLabel(const QString& DisplayLabel);
// The list after a rebuild. A detail dataset (with a master source) keeps its list.
TKeyComboList BuildKeyComboList(const TKeyComboListInput& Input);

// What choosing an item does to the dataset.
struct TKeyComboChoice {
    bool Found = false;          // an index was chosen
    bool ByName = false;         // ShowAllIndexes: set IndexName to Name
    QString IndexName;           // ByName: the name ('' for the primary index)
    int IndexPosition = -1;      // otherwise: the index (in Indexes) to make active
};
// Resolves the chosen text: by name with ShowAllIndexes; otherwise the first index (in
// definition order) whose first field exists and whose item text is the text exactly,
// looked for among the case-insensitive indexes first and then among all.
TKeyComboChoice ResolveKeyComboChoice(const TKeyComboListInput& Input, const QString& ChosenText);
