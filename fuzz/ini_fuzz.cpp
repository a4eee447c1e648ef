// A settings file of any content: the reader never fails, and what it read is written and
// read back exactly (keys and values), so saving settings never changes or loses one.
#include "platform/IniFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    const IniFile::TValues values = IniFile::Parse(text);
    const QByteArray written = IniFile::Format(values);
    if (IniFile::Parse(written) != values)
        abort();
    if (IniFile::Format(IniFile::Parse(written)) != written)
        abort();
    return 0;
}
