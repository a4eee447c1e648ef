#pragma once
// What the keywords page hands to the keyword generator window and gets back. The window
// itself belongs to the toolkit; the program's start gives the main window a function that
// runs it (TForm1::SetKeywordGenerator).
#include <QString>
#include <QStringList>

struct TKeywordGeneratorRun {
    QString FileName;          // the page to analyse: the first selected file
    int BodyCheckCount = 5000; // body characters to examine
    // In: the noise words to ignore (empty: the window reads "srexclude.txt" itself).
    // Out: the window's noise words when it closed.
    QStringList NoiseWords;
    QStringList ChosenWords;   // out: the words the user chose as keywords
};
