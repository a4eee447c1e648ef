// Fuzzes the push parser: any bytes are accepted without a crash, and the events are the
// same when the input is fed whole and when it is fed in pieces.
// The first byte picks the settings, the second the piece sizes; the rest is the document.
#include "net/TickXMLp.h"
#include "tests/net/XmlEventLog.h"

#include <cstdint>
#include <cstdlib>
#include <cstdio>

namespace {

std::vector<std::string> Run(std::string_view doc, uint8_t settings, uint8_t pieces, bool whole)
{
    TickXMLp p;
    p.SetFlushOnEOL(settings & 1);
    p.SetPreserveWhiteSpace(settings & 2);
    if (settings & 4)
        p.SetExtraNameChars("#-_:.");
    if (settings & 8)
        p.SetExtraSpaceChars("|>");
    TXmlEventLog log;
    if (settings & 16)
        log.EntityValue = " ";
    log.Attach(p);
    if (whole) {
        p.Input(doc);
    } else {
        // Piece lengths cycle through 1 .. (pieces % 17) + 1.
        const size_t cycle = pieces % 17 + 1;
        size_t n = 1;
        for (size_t i = 0; i < doc.size(); i += n, n = n % cycle + 1)
            p.Input(doc.substr(i, n));
    }
    p.Reset(true);
    return log.Lines;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const std::string_view doc(reinterpret_cast<const char*>(data) + 2, size - 2);
    const auto whole = Run(doc, data[0], data[1], true);
    const auto split = Run(doc, data[0], data[1], false);
    if (whole != split) {
        std::fprintf(stderr, "events differ between whole and split input\n");
        std::abort();
    }
    return 0;
}
