#pragma once
// The program home: the folder that holds the database, settings, caches, dictionaries and
// the files the program ships. $BREVIN_HOME when set, else ~/.local/share/Brevin/.
#include <QString>

namespace ProgramHome {
// The home folder with a trailing '/'.
QString Path();
// Overrides the home (tests); an empty path returns to the environment's choice.
void SetPath(const QString& path);
// Creates the home and its "cache" folder, and copies in every shipped file (":/seed/...")
// that is not there yet. Existing files are never overwritten. Throws EInOutError.
void Ensure();
// Copies one shipped file into the home when missing; true when it is there afterwards.
bool SeedFile(const QString& name);
}
