#pragma once
// TWordForm: the word-count window ("Word Count"), made once per process and shown by the
// word counter while it counts. OK hides it; hiding it while counting stops the count.
#include <QDialog>

class QLabel;
class QPushButton;

class TWordForm : public QDialog {
    Q_OBJECT
public:
    // The process's window, made on first use (and freed when the application quits).
    static TWordForm* Instance();

    void ShowCounts(int words, int unique);
    void btnOkClick();

    QLabel* lblWords = nullptr;
    QLabel* lblUniqueWords = nullptr;
    QPushButton* btnOk = nullptr;

private:
    TWordForm();
};
