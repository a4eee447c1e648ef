#pragma once
// Errors of opening and creating files by name, raised where a file the user named or the
// program needs cannot be opened at all (as opposed to a read or write failure).
#include "platform/Exception.h"

BREVIN_EXCEPTION(EStreamError, Exception);
BREVIN_EXCEPTION(EFOpenError, EStreamError);
BREVIN_EXCEPTION(EFCreateError, EStreamError);
