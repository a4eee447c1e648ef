#pragma once
// Other spellings of a word's first sound: "fonetic" may be "phonetic", "nowledge"
// "knowledge", "sychology" "psychology". The suggestion search walks the dictionary from
// each of them after the typed first letter.
#include <QByteArray>
#include <QList>

struct TStartAlternative {
    QByteArray Word;    // the typed word with its start spelt the other way
    int StartLength;    // the letters of that spelling ("ph" is 2)
};

// The alternatives for a word (code page 437, lower case), in the order they are searched;
// none repeats the typed word or another alternative.
QList<TStartAlternative> StartAlternatives(const QByteArray& word);
