#pragma once
// TSuggestList: the words of dictionary files that sound and look like a misspelt word,
// ranked by similarity (best first) and capped. The search walks a file's trie depth first
// from the word's first letter, pruning every branch whose sound key or length is off.
#include "spell/LinkedList.h"

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <functional>

class TDCTFile;

class TSuggestion : public TLinkedListNode {
public:
    TSuggestion(QByteArray word, qint16 score) : Word(std::move(word)), Score(score) {}
    QByteArray Word;   // code page 437, at most 50 characters
    qint16 Score;
};

class TSuggestList : public TLinkedList {
public:
    // Adds the candidates of one dictionary file for `word` (code page 437, lower-cased);
    // may be called for several files on one list.
    void Search(TDCTFile& file, int cap, const QByteArray& word);
    // Sets the word whose sound key SoundsAlike compares with (Search does this itself).
    void SetWord(const QByteArray& word);
    // True when the candidate's key (unpadded) matches the start of the word's key.
    bool SoundsAlike(const QByteArray& candidate) const;
    // Scores `candidate` against `word` and inserts it by rank, keeping at most Cap entries.
    void AddCandidate(const QByteArray& word, const QByteArray& candidate);
    // The four-character sound key (shorter when `pad` is false).
    static QByteArray SoundKey(const QByteArray& word, bool pad);

    int Cap() const { return FCap; }
    void SetCap(int cap) { FCap = qBound(0, cap, 255); }
    // Candidates this predicate refuses are never listed (unset: all are accepted).
    std::function<bool(const QByteArray&)> Accept;
    // The words, best first.
    QList<QByteArray> Words() const;
    // Edges read by the searches so far (for measurements).
    quint64 EdgesVisited = 0;

private:
    int FCap = 0;
    TDCTFile* FFile = nullptr;   // not owned
    QByteArray FWordKey;         // four characters
    int FMaxLength = 0;
    int FMinLength = 0;
};
