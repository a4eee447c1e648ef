#pragma once
// TDBEdit: the platform's data-aware edit. It is the library's data-aware edit core with
// the library's additions off: no picture (even when the field has a PictureMasks line),
// no space completion of dates. Descendants (the spelling-aware enter edit) build on it.
#include "controls/edits/DBCustomEdit.h"

class TDBEdit : public TdaDBCustomEdit {
    Q_OBJECT
public:
    explicit TDBEdit(QWidget* parent = nullptr) : TdaDBCustomEdit(parent)
    {
        SetUsePictureMask(false);
        SetAutoFillDate(false);
    }
    // No picture at all: the field's PictureMasks line is not this edit's.
    TDataSet* PictureDataSet() const override { return nullptr; }
};
