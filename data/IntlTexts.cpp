/*
 * Implements the reflection behind every text holder. Texts are the QString properties that come
 * after QObject's own. Sub-holders are QObject-pointer properties that point to a TdaIntlTexts. A
 * dotted name is resolved one holder for each segment.
 */
#include "data/IntlRichEditTexts.h"

#include <QMetaProperty>

namespace {

// The holder a sub-holder property points to, or nullptr for a text property.
TdaIntlTexts* SubHolder(const QMetaProperty& p, const QObject* owner)
{
    // Checking the flag first means only object-pointer properties are read and cast.
    if (!(p.metaType().flags() & QMetaType::PointerToQObject))
        return nullptr;
    return qobject_cast<TdaIntlTexts*>(qvariant_cast<QObject*>(p.read(owner)));
}

bool IsText(const QMetaProperty& p) { return p.metaType() == QMetaType::fromType<QString>(); }

} // namespace

void TdaIntlTexts::AssignTexts(const TdaIntlTexts& Source)
{
    const QMetaObject* mo = metaObject();
    // Comparing meta-objects means both sides are exactly the same class, so each property index
    // names the same property on both.
    if (Source.metaObject() != mo)
        return;   // only holders of the same kind exchange texts
    // Starting at QObject's property count skips objectName, which would otherwise be treated as a
    // text.
    for (int i = QObject::staticMetaObject.propertyCount(); i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        if (IsText(p)) {
            p.write(this, p.read(&Source));
        } else if (TdaIntlTexts* mine = SubHolder(p, this)) {
            // A sub-holder pointer that is null on either side is skipped, not copied.
            if (TdaIntlTexts* theirs = SubHolder(p, &Source))
                mine->AssignTexts(*theirs);
        }
    }
}

QStringList TdaIntlTexts::TextNames() const
{
    QStringList names;
    const QMetaObject* mo = metaObject();
    for (int i = QObject::staticMetaObject.propertyCount(); i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        if (IsText(p)) {
            names << QString::fromLatin1(p.name());
        } else if (TdaIntlTexts* sub = SubHolder(p, this)) {
            for (const QString& n : sub->TextNames())
                names << QString::fromLatin1(p.name()) + QLatin1Char('.') + n;
        }
    }
    return names;
}

namespace {

// Splits "Sub.Name" into the holder that has Name and the property name itself.
const TdaIntlTexts* Resolve(const TdaIntlTexts* holder, QString& name)
{
    // Only the first dot splits the name; the rest stays in name for the recursive call, so deeper
    // nesting resolves one level at a time.
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return holder;
    const QByteArray sub = name.left(dot).toLatin1();
    const int index = holder->metaObject()->indexOfProperty(sub.constData());
    // Catches both a missing name (index -1) and objectName, so "objectName.x" fails.
    if (index < QObject::staticMetaObject.propertyCount())
        return nullptr;
    const TdaIntlTexts* next = SubHolder(holder->metaObject()->property(index), holder);
    if (!next)
        return nullptr;
    // For example, with "MenuLabels.FileCaption" the MenuLabels holder is found and name becomes
    // "FileCaption" for the next round.
    name = name.mid(dot + 1);
    return Resolve(next, name);
}

} // namespace

bool TdaIntlTexts::ReadText(const QString& Name, QString& Value) const
{
    QString name = Name;
    const TdaIntlTexts* holder = Resolve(this, name);
    if (!holder)
        return false;
    const int index = holder->metaObject()->indexOfProperty(name.toLatin1().constData());
    // A sub-holder name such as "Hints" resolves to a pointer property, fails IsText and answers
    // false.
    if (index < QObject::staticMetaObject.propertyCount() || !IsText(holder->metaObject()->property(index)))
        return false;
    Value = holder->metaObject()->property(index).read(holder).toString();
    return true;
}

bool TdaIntlTexts::WriteText(const QString& Name, const QString& Value)
{
    QString name = Name;
    auto* holder = const_cast<TdaIntlTexts*>(Resolve(this, name));
    if (!holder)
        return false;
    const int index = holder->metaObject()->indexOfProperty(name.toLatin1().constData());
    if (index < QObject::staticMetaObject.propertyCount() || !IsText(holder->metaObject()->property(index)))
        return false;
    // The answer also reflects whether QMetaProperty::write succeeded.
    return holder->metaObject()->property(index).write(holder, Value);
}

TdaDBNavigatorIntl::TdaDBNavigatorIntl(QObject* parent)
    : TdaIntlTexts(parent), FHints(new TdaDBNavigatorIntlHints(this))
{
}

TdaDBRichEditIntl::TdaDBRichEditIntl(QObject* parent)
    : TdaIntlTexts(parent),
      FMenuLabels(new TdaRichEditMenuLabels(this)),
      FPopupMenuLabels(new TdaRichEditPopupMenuLabels(this)),
      FParagraphDialog(new TdaRichEditParagraphDlg(this)),
      FTabDialog(new TdaRichEditTabDlg(this))
{
}
