#pragma once
// Written tags on XHTML pages. A page is XHTML when it has an XHTML document type or an
// `xmlns` attribute on its `<html>` tag; the lines written into such a page must keep it
// well-formed XML: element and attribute names in lower case, every attribute value quoted,
// empty elements (`<meta>`, `<link>`, ...) closed with " />".
#include <QByteArray>
#include <QString>

// Looks at what stands before the page's `<head>` (or its first 64 KB).
bool IsXhtmlPage(const QByteArray& page);
// The XML form of a line of tags; comments and text between tags stay as they are. A value
// keeps its quotes (single or double); an unquoted one gets double quotes; an attribute
// without a value gets its name as value; a repeated attribute is dropped.
QString XhtmlLine(const QString& line);
