#pragma once
// The text of rich text (RTF), without its formatting: paragraphs become line breaks, \tab
// and \cell a TAB, \line a line break; the tables, pictures, objects, fields' instructions
// and every "\*" destination are left out (the one parser of RtfParser.h reads it).
// Malformed input (unbalanced braces, a cut escape) gives the text read so far; it never
// fails.
#include "data/RtfDocument.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

QString RtfToPlainText(QStringView Rtf);
// Bytes as stored in a blob: UTF-8 when valid, else Windows-1252.
QString RtfToPlainText(const QByteArray& Rtf);

// The plain text of Buffer when it holds rich text (the hidden-control step of the search
// and filter routines); other text comes back as it is.
QString RichTextToPlainText(const QByteArray& Buffer);
