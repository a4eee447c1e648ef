/*
 * Moves "Selected" lines (name, width, title joined by TABs) between a string list and a dataset's
 * fields: applying hides all fields, then shows and orders the named ones, reading back writes one
 * line per visible field, and the lookup matches a line's name part.
 */
#include "data/SelectedLists.h"
#include "platform/db/DataSet.h"
#include "platform/StringList.h"

namespace {

int WidthOf(const QString& text)
{
    bool ok = false;
    const int w = text.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return w;
}

}  // namespace

void ApplySelectedToFields(TDataSet* DataSet, const TStringList& Selected)
{
    if (!DataSet)
        return;
    DataSet->DisableControls();
    // The guard re-enables controls on every exit, including when WidthOf throws.
    struct TEnable {
        TDataSet* Ds;
        ~TEnable() { Ds->EnableControls(); }
    } enable{DataSet};
    for (int i = 0; i < DataSet->FieldCount(); ++i)
        DataSet->Fields(i)->SetVisible(false);
    for (int i = 0; i < Selected.Count(); ++i) {
        const QStringList items = Selected[i].split(QLatin1Char('\t'));
        // Lines naming no field are skipped; missing items read as empty text, so a line without a
        // width raises EConvertError.
        TField* f = DataSet->FindField(items.value(0));
        if (!f)
            continue;
        f->SetDisplayWidth(WidthOf(items.value(1)));
        f->SetDisplayLabel(items.value(2));
        // The line's position i becomes the field's index.
        f->SetIndex(i);
        f->SetVisible(true);
    }
}

void SelectedFromFields(TDataSet* DataSet, TStringList& List)
{
    List.Clear();
    if (!DataSet)
        return;
    for (int i = 0; i < DataSet->FieldCount(); ++i) {
        const TField* f = DataSet->Fields(i);
        if (f->Visible())
            List.Add(f->FieldName() + QLatin1Char('\t') + QString::number(f->DisplayWidth()) + QLatin1Char('\t')
                     + f->DisplayLabel());
    }
}

bool FindSelectedLine(const TStringList* List, const QString& FieldName, int& Index)
{
    Index = -1;
    if (!List)
        return false;
    for (int i = 0; i < List->Count(); ++i) {
        const QString& line = (*List)[i];
        const int tab = line.indexOf(QLatin1Char('\t'));
        // A line without a TAB is compared whole.
        if ((tab < 0 ? line : line.left(tab)).compare(FieldName, Qt::CaseInsensitive) == 0) {
            Index = i;
            return true;
        }
    }
    return false;
}
