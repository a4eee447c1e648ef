#pragma once
// The one rich-text (RTF) parser. It walks the text once, keeps the group state (character
// formatting, the font and colour tables, skipped destinations, \uc fallbacks) and hands its
// results to a sink: runs of text with their character format and paragraph ends with the
// paragraph's format. ReadRtf (RtfDocument.h) and the plain-text conversion (RtfText.h) are
// its two sinks.
//
// Kept: \fonttbl, \colortbl, \deff, \f \fs \b \i \ul \ulnone \strike \cf \plain, \par \pard
// \ql \qr \qc \qj \li \ri \fi \sb \sa \sl \slmult \tx, bullets (\pnlvlblt in a {\*\pn}
// group, \ls), \line, \tab, \cell and \row, \'hh (Windows-1252), \uN with its \ucN fallback,
// the named punctuation (\emdash, \bullet, ...). Left out: every other destination ("\*"
// groups, pictures, objects with their results, headers, footers, fields' instructions,
// style sheets, list tables, document information). Groups are kept on an explicit stack,
// so nesting costs no recursion.
#include "data/RtfDocument.h"

class IRtfSink {
public:
    virtual ~IRtfSink() = default;
    // Whether Text needs its format (the plain-text sink does not).
    virtual bool WantsFormat() const { return true; }
    virtual void Text(QStringView Text, const TRtfCharFormat& Format) = 0;
    virtual void EndParagraph(const TRtfParaFormat& Format) = 0;
    // The default font (\deff) as named by the font table; told once, at the end.
    virtual void DefaultFont(const QString& Name) {}
};

// Strict: see ReadRtf. Text after the outermost group's closing brace is ignored.
void ParseRtf(QStringView Rtf, bool Strict, IRtfSink& Sink);
