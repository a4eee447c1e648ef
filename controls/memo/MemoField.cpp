/*
 * Converts between a field's value and the memo's text. Reading turns CR LF into LF. A pre-check
 * converts the text the way the field would store it and returns any refusal as a message. Writing
 * puts the dataset into editing and stores the text, blob fields through a string list.
 */
#include "controls/memo/MemoField.h"
#include "platform/Exception.h"
#include "platform/StringList.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace {
// The value a blob field is given: the memo's lines joined as memos keep them.
QString BlobText(const QString& Text)
{
    QString t = Text;
    // CR LF is reduced first so existing pairs do not become CR CR LF; e.g. "a\r\nb\nc" becomes
    // "a\r\nb\r\nc".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}
}

QString MemoTextOfField(const TField* Field)
{
    if (!Field)
        return QString();
    QString text = Field->AsString();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QString MemoWriteBackError(const TField* Field, const QString& Text)
{
    if (!Field)
        return QString();
    TDataSet* ds = Field->DataSet();
    if (!ds || !ds->Active())
        return QStringLiteral("Cannot perform this operation on a closed dataset");
    // A dataset already editing or inserting passes here even when CanModify is false.
    if (ds->State() != dsEdit && ds->State() != dsInsert && !ds->CanModify())
        return QStringLiteral("Cannot modify a read-only dataset");
    if (Field->FieldKind() != fkData || Field->ReadOnly())
        return QStringLiteral("Field '%1' cannot be modified").arg(Field->FieldName());
    try {
        // A conversion failure comes back as an exception and is returned as its message, not
        // rethrown.
        Field->ToStorage(QVariant(Field->IsBlob() ? BlobText(Text) : Text));
    } catch (const std::exception& e) {
        return ExceptionText(e);
    }
    return QString();
}

void WriteMemoToField(TField* Field, const QString& Text)
{
    TDataSet* ds = Field->DataSet();
    if (!ds)
        throw EDatabaseError(QStringLiteral("Field '%1' has no dataset").arg(Field->FieldName()));
    ds->Edit();
    if (auto* blob = dynamic_cast<TBlobField*>(Field)) {
        TStringList lines;
        // The string list splits the text into lines before the blob field takes it.
        lines.SetText(Text);
        blob->Assign(lines);
    } else {
        Field->SetAsString(Text);
    }
}
