#pragma once
// TdaKeyCombo: a drop-down list of the orders a table can be shown in (its indexes, by the
// display label of each index's first field, or by name with ShowAllIndexes), which makes
// the chosen index the table's active one. Only tables carry index definitions here; a
// data source over another dataset is refused with a warning.
#include "controls/lookupdialog/KeyComboList.h"
#include "platform/db/DataLink.h"
#include "platform/db/DataSource.h"

#include <QComboBox>

class TDataSource;
class TTable;
class TdaDBGrid;
class TdaKeyCombo;

class TdaKeyDataLink : public TDataLink {
public:
    explicit TdaKeyDataLink(TdaKeyCombo* Combo) : FCombo(Combo) {}

protected:
    void ActiveChanged() override;
    void DataSetChanged() override;

private:
    TdaKeyCombo* FCombo;
};

class TdaKeyCombo : public QComboBox {
    Q_OBJECT
public:
    explicit TdaKeyCombo(QWidget* parent = nullptr);
    ~TdaKeyCombo() override;

    TDataSource* DataSource() const { return FDataLink.DataSource(); }
    // Refused (warning, nothing changes) unless the source is null, has no dataset, or its
    // dataset is a table.
    void SetDataSource(TDataSource* Source);
    bool ShowAllIndexes() const { return FShowAllIndexes; }
    void SetShowAllIndexes(bool Value);
    QString PrimaryKeyName = QStringLiteral("PrimaryKey");

    // Fills the list; Grid's Selected lines decide which fields count as shown (null: the
    // fields' own Visible).
    void RebuildList(TdaDBGrid* Grid = nullptr);
    // After a change of the dataset: the list follows it while the dataset browses.
    void DataChanged();
    // The user chose an item: the chosen index becomes active.
    virtual void Change();
    // Whether the list is open.
    bool DroppedDown() const { return FDroppedDown; }

    void showPopup() override;
    void hidePopup() override;

private:
    TTable* Table() const;
    TKeyComboListInput ListInput(TdaDBGrid* Grid) const;

    TdaKeyDataLink FDataLink{this};
    bool FShowAllIndexes = false;
    bool FRefreshing = false;
    bool FDroppedDown = false;
    bool FSettingIndex = false;
};
