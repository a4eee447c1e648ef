/*
 * Holds the services in force. Services() returns the installed object, or a TQtServices built on
 * first use when none is installed. TServicesScope installs one and restores the previous one on
 * destruction, so nested scopes must end in reverse order.
 */
#include "platform/Services.h"
#include "platform/QtServices.h"

#include <QRegularExpression>

namespace {
IServices* gCurrent = nullptr;
}

IServices& Services()
{
    if (!gCurrent) {
        static TQtServices defaults;
        return defaults;
    }
    return *gCurrent;
}

TServicesScope::TServicesScope(IServices* services) : FPrevious(gCurrent) { gCurrent = services; }
TServicesScope::~TServicesScope() { gCurrent = FPrevious; }

QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue)
{
    QString v = defaultValue;
    if (!Services().InputQuery(caption, prompt, v))
        return defaultValue;
    return v;
}

QString QtFileFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Parts come in label and pattern pairs, and an odd last part is dropped. "Text
    // (*.txt)|*.txt;*.log" gives "Text (*.txt *.TXT *.log *.LOG)": the label's own bracketed list
    // is removed before the patterns are added again.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            patterns << p.trimmed();
            const QString up = p.trimmed().toUpper();
            if (up != p.trimmed())
                patterns << up;
        }
        QString label = parts[i];
        label.remove(QRegularExpression(QStringLiteral("\\s*\\(.*\\)$")));
        out << QStringLiteral("%1 (%2)").arg(label, patterns.join(QLatin1Char(' ')));
    }
    return out.join(QStringLiteral(";;"));
}
