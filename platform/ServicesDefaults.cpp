// The answers of the optional services when a service set does not give its own: nothing
// shown, Cancel. Kept apart from Services.cpp (which brings the Qt services in) so that a
// program without windows, such as a fuzz target, can link them alone.
#include "platform/Services.h"

void IServices::PrintPreview(QTextDocument&, const QString&) {}
bool IServices::FontDialog(QFont&, QColor&) { return false; }
bool IServices::PrintDialog(QPrinter&) { return false; }
bool IServices::PageSetup(TPageSetupData&) { return false; }
bool IServices::OpenURL(const QUrl&) { return false; }
