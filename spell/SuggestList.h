#pragma once
// TSuggestList: the words of dictionary files that sound and look like a misspelt word,
// ranked by similarity (best first) and capped. The search walks a file's trie depth first
// from the word's first letter, pruning every branch whose sound key or length is off; then
// from the other spellings of the word's first sound (StartLetters.h); then it adds the
// words one letter away from the typed word (a letter dropped, added, changed, or two
// neighbours exchanged) that the sound key missed. Every candidate is ranked by the same
// similarity score.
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
    // Inserts a word already scored: before the first entry that scores lower, so equal
    // scores keep their arrival order; a word listed already is not listed again.
    void AddScored(const QByteArray& listed, qint16 score);
    // The four-character sound key (shorter when `pad` is false).
    static QByteArray SoundKey(const QByteArray& word, bool pad);

    int Cap() const { return FCap; }
    void SetCap(int cap) { FCap = qBound(0, cap, 255); }
    // Candidates this predicate refuses are never listed (unset: all are accepted).
    std::function<bool(const QByteArray&)> Accept;
    // Set while a names dictionary is searched: its words are listed with a capital first
    // letter (scored as stored, in lower case).
    bool FoundAreNames = false;
    // The words, best first.
    QList<QByteArray> Words() const;
    // Edges read by the searches so far (for measurements).
    quint64 EdgesVisited = 0;
    // The most edges one Search of `file` for `word` reads, whatever the file holds.
    static std::uint64_t EdgeLimit(const TDCTFile& file, const QByteArray& word);

private:
    // The sound-key walk below the first `startLength` letters of `spelt` (the typed word,
    // or the typed word with its first sound spelt another way), scoring against `typed`.
    void Walk(TDCTFile& file, const QByteArray& typed, const QByteArray& spelt, int startLength);
    // The words one edit away from `typed` (NearMisses.cpp).
    void AddNearMisses(TDCTFile& file, const QByteArray& typed);
    static std::uint64_t NearMissLimit(const TDCTFile& file);

    int FCap = 0;
    TDCTFile* FFile = nullptr;   // not owned
    QByteArray FWordKey;         // four characters
    int FMaxLength = 0;
    int FMinLength = 0;
};
