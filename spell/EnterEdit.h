#pragma once
// TEnterEdit: the word edit of the spelling dialogs. Enter moves the focus to the next
// control instead of being typed; Ctrl+Up (and Ctrl+Down) turns the text into capitals.
#include <QLineEdit>

class TEnterEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEnterEdit(QWidget* parent = nullptr);

    // The key handling shared with the data-aware variant: true when the key was used.
    static bool HandleEnterEditKey(QLineEdit* edit, QKeyEvent* event);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
