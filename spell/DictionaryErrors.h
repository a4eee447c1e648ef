#pragma once
// Failures of the dictionary engine.
#include "platform/Exception.h"

// A file that is not a dictionary, or whose trie points outside the file.
BREVIN_EXCEPTION(TEDictionaryCorrupt, Exception);
// A second dictionary object while one exists.
BREVIN_EXCEPTION(TEDictionaryInUse, Exception);
