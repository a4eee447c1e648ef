#pragma once
// The three PICS rating services, in the order RSACi, SafeSurf, Weburbia: their rating-system
// addresses and the PICS-Label line prefixes built from them.
#include <QString>
#include <QStringList>

namespace PicsServices {
// Rating-system address prefixes.
QStringList Addresses();
// "<meta http-equiv=\"PICS-Label\" content='(PICS-1.1 \"" + address, per service.
QStringList Prefixes();
// "(PICS-1.1 \"" + address: how the label itself begins, per service.
QStringList LabelPrefixes();
// The service a label (the tag's content) belongs to, or -1.
int ServiceOfLabel(const QString& label);
}
