// The word counter of the text buffers: counts in the word-count window.
#include "spell/TextBuffer.h"
#include "spell/WordForm.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QSet>

namespace {
// How long the counter works between two looks at the window.
constexpr int kCountSliceMs = 40;
}

void TAbsBuffer::CountWords(int& total, int& unique) {
    Reset();
    total = 0;
    unique = 0;
    QSet<QString> distinct;
    LoadText();
    const QPointer<TWordForm> form = TWordForm::Instance();
    form->ShowCounts(0, 0);
    if (!form->isVisible()) form->show();
    QElapsedTimer slice;
    slice.start();
    bool look = true;   // the first word always looks at the window
    for (;;) {
        const QString word = NextWord();
        if (word.isEmpty()) break;
        ++total;
        distinct.insert(word.toUpper());
        if (look || slice.hasExpired(kCountSliceMs)) {
            form->ShowCounts(total, int(distinct.size()));
            QCoreApplication::processEvents();
            look = false;
            slice.restart();
            if (!form || !form->isVisible()) {
                total = 0;
                distinct.clear();
                break;
            }
        }
    }
    unique = int(distinct.size());
    if (form && form->isVisible()) form->ShowCounts(total, unique);
}

