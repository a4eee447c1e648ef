#pragma once
// The dictionaries the program ships are copied into the program home once (":/seed/...").
// A newer program brings dictionaries its builder made by newer rules: a copy in the home
// that an older builder made is replaced by the shipped one before it is opened. Any other
// file of that name (another signature, a builder as new or newer) is kept as it is.
#include <QString>

namespace ShippedDictionary {
// For the dictionary at `path` and its names file, when `path` is in the program home and
// the program ships a file of that name: replaces an older build, and copies in a names
// file that is missing. A home that cannot be written is left as it is (reported with a
// warning): the check goes on with the old dictionary. Answers the files written.
int Renew(const QString& path);
}
