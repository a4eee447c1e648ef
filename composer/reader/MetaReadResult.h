#pragma once
// What a read of a page's head found: the value object the read commands hand to the record
// store (and the title box).
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

// The option tags read in mode 2, in the order they are stored.
namespace MetaOptionNames {
QStringList Names();   // "generator" ... "expires"
QStringList Fields();  // the TagSettings field of each name
// The attribute the composer writes a tag's name in: "http-equiv" for reply-to, refresh,
// bulletin-date, bulletin-text, expires, pragma and title, else "name".
QString WrittenKind(const QString& name);
}

struct TMetaReadResult {
    std::optional<QString> Title;        // the title element's text
    std::optional<QString> Description;  // the "description" content, when the page has one
    std::optional<QStringList> KeyWords; // ten slots, when the page has a "keywords" tag
    bool KeyWordsOverflow = false;       // the keywords did not fit ten slots of 255
    std::optional<QStringList> Options;  // mode 2: one value per MetaOptionNames (empty when absent)
    std::optional<QStringList> Pics;     // mode 3: RSACi, SafeSurf, Weburbia labels (empty when absent)
    QList<QPair<QString, QString>> Custom; // mode 7: tag and value, for tags found with a value
};
