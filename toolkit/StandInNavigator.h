#pragma once
// STAND-IN until the library's record navigator (`TdaDBNavigator`) exists: a row of buttons
// over a data source — first, prior, next, last, insert, delete (asking first), edit, post,
// cancel and refresh — enabled as the dataset's state allows, with the navigator's hints
// and delete question from the library's settings. Replace it with `TdaDBNavigator` once
// that control has landed.
#include <QWidget>
#include <memory>

class QToolButton;
class TDataSource;

class TStandInNavigator : public QWidget {
    Q_OBJECT
public:
    enum TButton { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };
    static constexpr int ButtonCount = 10;

    explicit TStandInNavigator(QWidget* parent = nullptr);
    ~TStandInNavigator() override;

    void SetDataSource(TDataSource* source);
    QToolButton* Button(TButton which) const { return FButtons[which]; }
    // What a press of the button does (also when called directly).
    void BtnClick(TButton which);
    // Enables the buttons for the dataset's present state.
    void UpdateButtons();

private:
    class TLink;
    std::unique_ptr<TLink> FLink;
    QToolButton* FButtons[ButtonCount] = {};
};
