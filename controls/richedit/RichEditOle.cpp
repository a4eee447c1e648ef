/*
 * Both object entry points answer false; the interface request also clears its output pointer.
 */
#include "controls/richedit/RichEditOle.h"

bool RichEditGetOleInterface(TdaCustomRichEdit*, void** Interface)
{
    if (Interface)
        *Interface = nullptr;
    return false;
}

bool RichEditSetOleCallback(TdaCustomRichEdit*, void*) { return false; }
