/*
 * Keeps a single word-count dialog in a function-static QPointer, makes a new one when none
 * exists, and schedules it for deletion when the application is about to quit. The dialog shows
 * two right-aligned count labels and an OK button that closes it. The word counter treats a hidden
 * window as a request to stop counting.
 */
#include "spell/WordForm.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

TWordForm* TWordForm::Instance() {
    // The QPointer becomes null once the form is deleted, so the next call makes a new form.
    static QPointer<TWordForm> form;
    if (!form) {
        form = new TWordForm();
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, form, &QObject::deleteLater);
    }
    return form;
}

TWordForm::TWordForm() {
    setObjectName(QStringLiteral("WordForm"));
    setWindowTitle(QStringLiteral("Word Count"));
    auto* grid = new QGridLayout(this);
    auto* words = new QLabel(QStringLiteral("Words:"), this);
    auto* unique = new QLabel(QStringLiteral("Unique Words:"), this);
    lblWords = new QLabel(QStringLiteral("0"), this);
    lblWords->setObjectName(QStringLiteral("lblWords"));
    lblUniqueWords = new QLabel(QStringLiteral("0"), this);
    lblUniqueWords->setObjectName(QStringLiteral("lblUniqueWords"));
    for (QLabel* value : {lblWords, lblUniqueWords}) {
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Wide enough for ten digits in the current font.
        value->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
    }
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    grid->addWidget(words, 0, 0);
    grid->addWidget(lblWords, 0, 1);
    grid->addWidget(unique, 1, 0);
    grid->addWidget(lblUniqueWords, 1, 1);
    grid->addWidget(btnOk, 2, 0, 1, 2, Qt::AlignHCenter);
    // The window's size follows the layout and cannot be resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    connect(btnOk, &QPushButton::clicked, this, &TWordForm::btnOkClick);
}

void TWordForm::ShowCounts(int words, int unique) {
    lblWords->setText(QString::number(words));
    lblUniqueWords->setText(QString::number(unique));
}

// Closing hides the window, which a running count takes as its signal to stop.
void TWordForm::btnOkClick() { close(); }
