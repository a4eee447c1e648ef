// The answers of IServices' optional operations when a double does not give its own. They
// live apart from Services(), so a program that defines its own Services() (the fuzz
// targets) links them too.
#include "platform/Services.h"

void IServices::PrintPreview(QTextDocument&, const QString&) {}
bool IServices::FontDialog(QFont&, QColor&) { return false; }
bool IServices::PrintDialog(QPrinter&) { return false; }
bool IServices::PageSetup(TPageSetupData&) { return false; }
bool IServices::OpenURL(const QUrl&) { return false; }
