#pragma once
// How the link tree turns an anchor's HREF into the address of a node, without windows.
//
// The rule for links as robots of the time followed them: "ftp:" and "mailto:" links get no
// address; an "http:" link is its own address; a link beginning with "/" goes behind the
// scheme and server of the page's address; any other link is relative: a page address that
// ends in ".htm" or ".html" loses its page name, and a "/" separates the page's address from
// the link unless the address already ends in one or the link is a "#" fragment.
//
// Beyond that rule: character references ("&amp;" and the like) are decoded first; an empty
// link, and a link with any other scheme ("https:", "javascript:", "data:", ...), get no
// address; "//host/x" means "http://host/x"; a server's port other than 80 is kept.
#include <QString>

struct TLinkTarget {
    // The absolute address to fetch; empty when the node gets none.
    QString Address;
    bool Fetchable() const { return !Address.isEmpty(); }
};

TLinkTarget ResolveLink(const QString& pageAddress, const QString& href);

// Decodes the character references of an attribute value: the named ones of XML and HTML's
// "&nbsp;", and numeric ones ("&#38;", "&#x26;"). Anything else stays as written.
QString DecodeCharacterReferences(const QString& text);
