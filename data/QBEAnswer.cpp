/*
 * Resolves answer-table names to file paths and copies a dataset's rows into such a table.
 * AnswerTablePath turns the alias part of a name into the folder of that alias's database through
 * GetAliasPath. PrepareQBEAnswer then opens a file table there in the dataset's own session and
 * batch-copies the rows into it, reporting each failure in a message dialog.
 */
#include "data/QBEAnswer.h"
#include "platform/db/BatchMove.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/Services.h"

#include <QFileInfo>

QString GetAliasPath(const QString& Alias)
{
    const QString file = TDatabase::AliasPath(Alias);
    if (file.isEmpty())
        return QString();
    return QFileInfo(file).absolutePath();
}

QString AnswerTablePath(const QString& AnswerName)
{
    if (AnswerName.isEmpty())
        return QString();
    if (!AnswerName.startsWith(QLatin1Char(':')))
        return AnswerName;
    // The search starts at 1 so the leading colon is skipped. For ":Work:ans" second is 5, the
    // alias is "Work" and the rest is "ans". Without a second colon the alias is empty and the
    // answer is ''.
    const int second = AnswerName.indexOf(QLatin1Char(':'), 1);
    const QString alias = second < 0 ? QString() : AnswerName.mid(1, second - 1);
    if (alias.isEmpty())
        return QString();
    const QString path = GetAliasPath(alias);
    if (path.isEmpty())
        return QString();
    const QString rest = AnswerName.mid(second + 1);
    if (rest.isEmpty())
        return path;
    // Only one "/" is added, and only when neither side brings one; with both sides bringing one,
    // the path keeps both.
    if (path.endsWith(QLatin1Char('/')) || rest.startsWith(QLatin1Char('/')))
        return path + rest;
    return path + QLatin1Char('/') + rest;
}

bool PrepareQBEAnswer(TDataSet* DataSet, const QString& AnswerName)
{
    if (AnswerName.isEmpty() || !DataSet)
        return false;
    const QString path = AnswerTablePath(AnswerName);
    if (path.isEmpty()) {
        Services().MessageDlg(QStringLiteral("Invalid Alias in QBE"), TMsgDlgType::mtError, mbOK);
        return false;
    }
    try {
        const QFileInfo info(path);
        QString file = info.fileName();
        // "ans" becomes "ans.db", while "ans.dbf" is kept as it is.
        if (info.suffix().isEmpty())
            file += QStringLiteral(".db");
        TTable answer;
        answer.SetSessionName(DataSet->SessionName());
        answer.SetDatabaseName(info.absolutePath());
        answer.SetTableName(file);
        TBatchMove move;
        move.SetSource(DataSet);
        move.SetDestination(&answer);
        move.SetMode(batCopy);
        move.Execute();
        return true;
    } catch (const Exception&) {
        Services().MessageDlg(QStringLiteral("Unable to create answer table %1").arg(AnswerName), TMsgDlgType::mtWarning,
                              mbOK);
        return false;
    }
}
