#pragma once
// "Contact Information": the record-view dialog `qainfo` in which the toolkit edits a
// domain's contact row (company to toll-free number), with OK and Cancel and no navigator;
// OK posts the row.
class QObject;
class TDataSource;
class TFormw;
class TdaRecordViewDialog;

// The dialog with the window's settings, owned by Owner, over Source.
TdaRecordViewDialog* CreateContactDialog(QObject* Owner, TDataSource* Source);
// Gives the toolkit window its `qainfo` and shows it for the contact row.
void InstallContactDialog(TFormw& Form);
