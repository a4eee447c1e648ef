#pragma once
// TdaDBPicture: the picture settings of a masked edit. While the edit is bound to a field of
// an extended dataset they are the field's line in the dataset's PictureMasks list (the
// table's own picture first): reads come from the line and writes go into it, so the edit,
// the grid and the dataset's check before post share one picture.
#include <QString>

class TDataSet;

// What the picture asks of its edit.
class IPictureOwner {
public:
    virtual ~IPictureOwner() = default;
    // The dataset and field the edit is bound to; null when it is not field-bound.
    virtual TDataSet* PictureDataSet() const = 0;
    virtual QString PictureFieldName() const = 0;
};

class TdaDBPicture {
public:
    explicit TdaDBPicture(IPictureOwner* owner) : FOwner(owner) {}

    // Copies PictureMask and AutoFill as `source`'s getters answer them.
    void Assign(const TdaDBPicture& source);

    // The field's mask (table picture included) when field-bound, else the own value.
    QString PictureMask() const;
    // Refuses (warning, nothing changed) when the field's table defines a picture; else
    // stores the mask and, field-bound, writes it into the field's line.
    void SetPictureMask(const QString& mask);
    // The line's AutoFill when field-bound and the dataset has a line for the field.
    bool AutoFill() const;
    void SetAutoFill(bool on);
    // Never for a field-bound edit.
    bool AllowInvalidExit() const;
    void SetAllowInvalidExit(bool on);

    // Reloads mask and AutoFill from the field's line (AllowInvalidExit off).
    void ReloadFromDataSet();
    // The own values, whatever the binding.
    QString OwnMask() const { return FPictureMask; }
    bool OwnAutoFill() const { return FAutoFill; }

private:
    bool Bound() const;

    IPictureOwner* FOwner;
    QString FPictureMask;
    bool FAutoFill = true;
    bool FAllowInvalidExit = false;
};
