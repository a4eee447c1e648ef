#pragma once
// "Show Search Summary" (TdaFilterDialogView): the criteria as rows of field, search type
// and value, with an OK button.
#include <QDialog>
#include <QList>
#include <QStringList>

class QTableWidget;
class QPushButton;

class TdaFilterDialogView : public QDialog {
    Q_OBJECT
public:
    TdaFilterDialogView(const QList<QStringList>& Rows, QWidget* Parent = nullptr);
    QTableWidget* StringGrid1;
    QPushButton* OKButton;
};
