#pragma once
// TdaCustomMaskEdit: the platform edit with the library's picture masks. Each typed key is
// checked against the picture (auto-filling its literals), the text is rated on request
// (IsValidPictureText, reported through OnCheckValue), and the focus cannot leave while a
// modified text fails the picture (unless AllowInvalidExit). Word wrap and returns switch
// the edit to several lines.
#include "controls/edits/DBPicture.h"
#include "platform/widgets/CustomEdit.h"

#include <functional>
#include <memory>

class IHostGrid;

// OnCheckValue(Sender, PassesPictureTest).
using TdaValidateEvent = std::function<void(QObject* Sender, bool PassesPictureTest)>;

class TdaCustomMaskEdit : public TCustomEdit, public IPictureOwner {
    Q_OBJECT
public:
    explicit TdaCustomMaskEdit(QWidget* parent = nullptr);
    ~TdaCustomMaskEdit() override;

    // The picture object itself (no reload from the dataset).
    TdaDBPicture* PictureObject() const { return FPicture.get(); }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool on);
    bool WantReturns() const { return FWantReturns; }
    void SetWantReturns(bool on);
    bool ShowVertScrollBar() const { return FShowVertScrollBar; }
    void SetShowVertScrollBar(bool on);
    bool UsePictureMask() const { return FUsePictureMask; }
    void SetUsePictureMask(bool on) { FUsePictureMask = on; }
    TdaValidateEvent OnCheckValue;

    // UsePictureMask is on and the picture's mask is not empty.
    bool UsesPictureMask() const;
    // True for an empty text or no mask; else whether the picture rates Text complete (no
    // auto-fill). Always reports the answer through DoCheckValue.
    bool IsValidPictureText(const QString& Text);
    // Rates the current text with auto-fill and keeps the result (Modified unchanged).
    // Answers whether the text changed.
    bool ApplyPictureToText();
    virtual void DoCheckValue(bool Passed);
    // The text's inset from the edit's frame: 0 with a border; without one 1, or 2 inside a grid.
    virtual void SetEditRect();
    int EditRectInset() const;
    // Puts the edit into editing; answers whether it may be edited (here: always).
    virtual bool StartEdit() { return true; }
    // The last exit was refused for a text that fails the picture.
    bool InvalidExit() const { return FInvalidExit; }

    // IPictureOwner: not bound here.
    TDataSet* PictureDataSet() const override { return nullptr; }
    QString PictureFieldName() const override { return QString(); }

protected:
    void KeyPress(QChar& Key) override;
    void KeyUp(int& Key, TShiftState Shift) override;
    void DoExit() override;
    void Resized() override { SetEditRect(); }
    void changeEvent(QEvent* event) override;
    IHostGrid* HostGrid() const;
    // The key-accepted flag: the picture check of the last key set the text itself.
    bool FKeyAccepted = false;
    bool FInvalidExit = false;

private:
    void UpdateWindowStyle();

    std::unique_ptr<TdaDBPicture> FPicture;
    bool FWordWrap = false;
    bool FWantReturns = false;
    bool FShowVertScrollBar = false;
    bool FUsePictureMask = true;
    QObject* FScrollWatched = nullptr;   // the multi-line backend whose scrolling is watched
};
