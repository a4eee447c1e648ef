#pragma once
// Errors of opening and creating files by name, raised where a file the user named or the
// program needs cannot be opened at all. They are file failures like a failed read or write,
// so a handler of EInOutError sees them too.
#include "platform/Exception.h"

BREVIN_EXCEPTION(EStreamError, EInOutError);
BREVIN_EXCEPTION(EFOpenError, EStreamError);
BREVIN_EXCEPTION(EFCreateError, EStreamError);
