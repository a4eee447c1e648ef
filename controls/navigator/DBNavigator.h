#pragma once
// TdaDBNavigator: a panel of image buttons that moves through and edits the records of the
// dataset behind a data source, keeps one bookmark per dataset and opens the library's
// dialogs (record view, locate, search, filter) for it. Each button is a TdaNavButton with a
// style; the buttons are reached through Buttons() (TdaNavButtons) in their order. Buttons
// enable themselves from the dataset's state; holding a movement button repeats it.
//
// A navigator without buttons creates the 14 navigation buttons when it is first shown (or
// when SetNavButtonStyles is called). The platform's navigator of the table editors is this
// one with the ten standard buttons (StandardNavStyles).
#include "controls/navigator/NavButton.h"
#include "controls/navigator/NavRules.h"
#include "controls/navigator/NavTypes.h"
#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbTypes.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

class TDataSet;
class TDataSource;
class TImageList;
class TdaDBNavigator;

// Hold-to-repeat timing in milliseconds.
struct TdaNavRepeatInterval {
    int InitialDelay = 500;
    int Interval = 100;
};

// The navigator's link: active, data set and editing changes go to the navigator.
class TdaNavDataLink : public TDataLink {
public:
    explicit TdaNavDataLink(TdaDBNavigator* Navigator) : FNavigator(Navigator) {}
    ~TdaNavDataLink() override;

protected:
    void ActiveChanged() override;
    void DataSetChanged() override;
    void EditingChanged() override;

private:
    TdaDBNavigator* FNavigator;
};

// One saved bookmark of a dataset; giving it up hands the bookmark back to the dataset.
struct TdaNavBookmark {
    TDataSet* Id = nullptr;            // identity of the dataset, also once it is gone
    QPointer<TDataSet> DataSet;
    TBookmark Bookmark;
    ~TdaNavBookmark();
};

// The navigator's buttons, in order. They are the navigator's child controls; this object
// keeps no list of its own.
class TdaNavButtons {
public:
    explicit TdaNavButtons(TdaDBNavigator* Navigator) : FNavigator(Navigator) {}

    TdaDBNavigator* GetNavigator() const { return FNavigator; }
    int GetCount() const;
    // EInvalidOperation "Index of Buttons[] out of range".
    TdaNavButton* GetButton(int Index) const;
    // A hidden button does not take part in positioning and sizing.
    bool IsHidden(const TdaNavButton* Button) const;
    int GetVisibleCount() const;
    // EInvalidOperation "Index of VisibleButtons[] out of range".
    TdaNavButton* GetVisibleButton(int Index) const;
    void BeginUpdate() { ++FUpdateLock; }
    void EndUpdate() { --FUpdateLock; }
    bool Updating() const { return FUpdateLock > 0; }

    TdaNavButton* RightMostButton() const;
    TdaNavButton* BottomMostButton() const;
    // The first shown button other than Button holding the point (negative coordinates
    // count as 0); else Button, or null when the point lies beyond the last button.
    TdaNavButton* ButtonAtPoint(TdaNavButton* Button, int X, int Y) const;

    // Makes the first button of Style visible, or adds one at the style's position.
    void ShowStyle(TdaNavButtonStyle Style);
    void HideStyle(TdaNavButtonStyle Style);
    // A new button of Style at the end (Dialog for a dialog style, null allowed).
    TdaNavButton* AddButton(TdaNavButtonStyle Style, TdaCustomDialog* Dialog = nullptr);
    // The 14 navigation buttons: First, PriorPage, Prior, Next, NextPage, Last, Insert,
    // Delete, Edit, Post, Cancel, Refresh, SaveBookmark, RestoreBookmark.
    void AddDefaultButtons();
    // Filter, record view, locate and search.
    void AddDialogButtons();
    // Frees every button, last first.
    void Clear();
    // Sizes and places the buttons by the navigator's AutosizeStyle.
    void Arrange();
    void PositionButtons();
    void UpdateStates(TdaUpdateCause Cause);

    virtual void ButtonInserted(TdaNavButton*) {}
    virtual void ButtonRemoved(TdaNavButton*) {}
    virtual ~TdaNavButtons() = default;

private:
    std::vector<TNavButtonPlace> VisiblePlaces() const;
    TdaDBNavigator* FNavigator;
    int FUpdateLock = 0;
};

enum TdaPanelBevel { bvNone, bvLowered, bvRaised };

class TdaDBNavigator : public QWidget {
    Q_OBJECT
public:
    explicit TdaDBNavigator(QWidget* Parent = nullptr);
    ~TdaDBNavigator() override;

    TdaNavButtons* Buttons() const { return FButtons.get(); }
    // The buttons in order (the child controls' order).
    const std::vector<TdaNavButton*>& ButtonList() const { return FButtonList; }

    TDataSource* DataSource() const { return FDataSource; }
    // Binds the navigator; without a source it is disabled.
    virtual void SetDataSource(TDataSource* Value);
    // The dataset's own DataSource (when it has one, or Force) becomes the navigator's.
    virtual void SetDataSourceFromDataSet(TDataSet* DataSet, bool Force);
    // The data source's dataset. MustExist: EInvalidOperation "Error, DataSource not
    // assigned" / "Error, DataSource has no DataSet assigned" instead of null.
    virtual TDataSet* GetDataSet(bool MustExist) const;
    TdaNavDataLink* DataLink() const { return FDataLink.get(); }

    TdaNavAutoSizeStyle AutosizeStyle() const { return FAutosizeStyle; }
    virtual void SetAutosizeStyle(TdaNavAutoSizeStyle Value);
    bool Flat() const { return FFlat; }
    virtual void SetFlat(bool Value);
    TImageList* ImageList() const { return FImageList; }
    virtual void SetImageList(TImageList* List);
    TdaNavLayout Layout() const { return FLayout; }
    virtual void SetLayout(TdaNavLayout Value);
    int MoveBy() const { return FMoveBy; }
    // Stores the distance and builds the page buttons' hints again.
    virtual void SetMoveBy(int Value);
    TdaNavOptions Options() const { return FOptions; }
    virtual void SetOptions(TdaNavOptions Value) { FOptions = Value; }
    bool ShowHint() const { return FShowHint; }
    virtual void SetShowHint(bool Value);
    TdaNavRepeatInterval& RepeatInterval() { return FRepeatInterval; }
    const TdaNavRepeatInterval& RepeatInterval() const { return FRepeatInterval; }
    TdaPanelBevel BevelInner() const { return FBevelInner; }
    TdaPanelBevel BevelOuter() const { return FBevelOuter; }
    void SetBevelInner(TdaPanelBevel Value);
    void SetBevelOuter(TdaPanelBevel Value);
    // The name; buttons whose names begin with the old name are renamed with it.
    void SetName(const QString& NewName);

    // The styles (navigation styles only) of all buttons, shown or not.
    virtual TdaNavButtonStyles GetNavButtonStyles() const;
    // Shows the buttons of the styles in Set and hides the others; creates the default
    // buttons first when there are none.
    virtual void SetNavButtonStyles(TdaNavButtonStyles Set);
    // 1 for each of BevelInner and BevelOuter that is not none.
    virtual int BorderIndent() const;
    // The summed widths of the shown buttons.
    virtual int ButtonsWidth() const;
    virtual void ApplyAutosize();
    // Creates the default buttons when there are none and takes their size (first show).
    void EnsureDefaultButtons();

    // ---- bookmarks, one per dataset ----
    // Save: replaces the dataset's bookmark with one of the current record. Answers the
    // dataset's valid bookmark ('' when none; always one after Save).
    TBookmark FindBookmark(TDataSet* DataSet, bool Save);
    void ForgetBookmarks(TDataSet* DataSet);
    int BookmarkCount() const { return int(FBookmarks.size()); }

    // The data link's notifications.
    virtual void DataSetChanged();
    virtual void EditingChanged();
    virtual void ActiveChanged();
    // A control joins (Inserting) or leaves the navigator; only TdaNavButtons may join
    // (EInvalidOperation otherwise).
    virtual void ControlListChanged(QWidget* Control, bool Inserting);
    // Re-applies Flat and ImageList (after the owner has set the navigator up).
    void Loaded();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void childEvent(QChildEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend class TdaNavButtons;
    friend class TdaNavButton;
    void RemoveButton(QObject* Button);
    void MoveButton(TdaNavButton* Button, int NewIndex);
    void DataSetDestroyed(QObject* DataSet);
    void TakeButtonsSize();
    void FreeBookmarkAt(size_t Index);

    std::unique_ptr<TdaNavButtons> FButtons;
    std::unique_ptr<TdaNavDataLink> FDataLink;
    std::vector<std::unique_ptr<TdaNavBookmark>> FBookmarks;
    std::vector<TdaNavButton*> FButtonList;
    TdaNavAutoSizeStyle FAutosizeStyle = asSizeNavigator;
    QPointer<TDataSource> FDataSource;
    bool FFlat = true;
    QPointer<TImageList> FImageList;
    TdaNavLayout FLayout = nlHorizontal;
    int FMoveBy = 10;
    TdaNavOptions FOptions{noConfirmDelete};
    bool FShowHint = false;
    TdaNavRepeatInterval FRepeatInterval;
    TdaPanelBevel FBevelInner = bvNone;
    TdaPanelBevel FBevelOuter = bvNone;
    bool FCreatingDefaults = false;
    bool FArranging = false;
    bool FDestroying = false;
};
