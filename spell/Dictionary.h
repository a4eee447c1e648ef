#pragma once
// TDictionary: the one dictionary object of the process. It holds the open dictionary
// files, the user's own word list and an optional exclusion list, and answers whether a
// word is known, adds words, completes a word being typed and suggests replacements.
// Words are cut to 50 characters at every entry point.
#include "platform/StringList.h"
#include "spell/LinkedList.h"

#include <QString>
#include <QStringList>
#include <memory>

class TDCTFile;

class TDictionary {
public:
    // Shows "Programmer Error. Only one dictionary\robject can be initialized at once." and
    // raises TEDictionaryInUse when a dictionary object exists already.
    TDictionary();
    // Closes everything (saving added words); a failing save is reported, never thrown.
    ~TDictionary();
    TDictionary(const TDictionary&) = delete;
    TDictionary& operator=(const TDictionary&) = delete;

    // The dictionary object of the process, or null.
    static TDictionary* Current();
    static bool Exists();

    // Adds one dictionary file, and its names dictionary when there is one beside it
    // (NamesDictionary.h); true when it is open (also when a file of that name was open
    // already). False for a missing file; TEDictionaryCorrupt passes.
    bool OpenDictionary(const QString& path);
    // Loads the user word list: `name` as given when it has a folder, else beside the first
    // dictionary file. False (empty list, path kept for saving) when there is no file.
    bool OpenUserDictionary(const QString& name);
    // Loads the exclusion list from `path`, or from the dictionary folder by its file name.
    bool LoadExclusionList(const QString& path);

    // A word of the exclusion list never is one; a word of the user list or a dictionary
    // file is; a name is one when it is written with a capital.
    bool IsWord(const QString& word);
    // 1 when the word was added to the user words, 0 when it is a word already.
    int AddWord(const QString& word);
    // Writes the user words (merged with the file when someone else changed it since it
    // was loaded) through a temporary file. Throws EInOutError when it cannot be written.
    void SaveUserDictionary();
    // Up to `n` longer words of the first dictionary file that begin with `prefix`.
    QStringList Complete(const QString& prefix, int n);
    // Up to `n` replacements for `word`: two-word splits first (never into names), then
    // similar words; names keep their capital whatever the case of `word`.
    QStringList Suggest(const QString& word, int n);
    // Saves added words and closes every dictionary file.
    void CloseAll();

    bool IsOpen() const { return FOpen; }
    bool IsDirty() const { return FDirty; }
    int FileCount() const { return FFiles.Count(); }
    int NamesFileCount() const { return FNameFiles.Count(); }
    const QString& UserListPath() const { return FUserListPath; }
    const TStringList& UserWords() const { return FUserWords; }
    bool HasExclusionList() const { return FExclusion != nullptr; }

private:
    TDCTFile* FirstFile() const;
    QString DictionaryFolder() const;
    static qint64 FileStamp(const QString& path);
    bool IsExcluded(const QString& word) const;
    // A normalised word in the user words or a dictionary file (names left out).
    bool IsListedWord(const QString& normalized);

    bool FOpen = false;
    TLinkedList FFiles;       // of TDCTFile
    TLinkedList FNameFiles;   // of TDCTFile: the names beside the files, in the same order
    QString FUserListPath;
    TStringList FUserWords;
    std::unique_ptr<TStringList> FExclusion;
    qint64 FUserStamp = 0;
    bool FDirty = false;
};

// The word as every lookup sees it: cut to 50 characters, A-Z lower-cased, typographic
// apostrophes made plain, and a trailing "'s" removed.
QString NormalizeWord(const QString& word);
