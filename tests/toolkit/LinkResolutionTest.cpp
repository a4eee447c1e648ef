// The link tree's resolution of an anchor's HREF into a node's address.
#include "toolkit/LinkResolution.h"

#include <gtest/gtest.h>

namespace {

TEST(LinkResolution, ThePartsRuleAndTheModernCases)
{
    const struct {
        const char* base;
        const char* href;
        const char* address;   // empty: no address, no placeholder
    } cases[] = {
        // A folder followed by a page name: the link goes into that folder.
        {"http://www.example.com/dir/index.html", "page.htm", "http://www.example.com/dir/page.htm"},
        {"http://www.example.com/dir/index.htm", "page.htm", "http://www.example.com/dir/page.htm"},
        {"http://www.example.com/dir/INDEX.HTML", "sub/page.htm", "http://www.example.com/dir/sub/page.htm"},
        // "/x.htm": scheme, "://", host and the link; a port other than 80 stays.
        {"http://www.example.com/dir/index.html", "/x.htm", "http://www.example.com/x.htm"},
        {"http://127.0.0.1:8080/dir/index.html", "/x.htm", "http://127.0.0.1:8080/x.htm"},
        // An address without a page name: a "/" goes in between, unless it ends in one.
        {"http://www.example.com", "page.htm", "http://www.example.com/page.htm"},
        {"http://www.example.com/dir", "page.htm", "http://www.example.com/dir/page.htm"},
        {"http://www.example.com/dir/", "page.htm", "http://www.example.com/dir/page.htm"},
        // A fragment follows the address without a "/".
        {"http://www.example.com/dir/index.html", "#top", "http://www.example.com/dir/#top"},
        {"http://www.example.com/dir", "#top", "http://www.example.com/dir#top"},
        // "http:" links are their own address; "ftp:" and "mailto:" get none.
        {"http://www.example.com/", "http://other.example.org/a.htm", "http://other.example.org/a.htm"},
        {"http://www.example.com/", "HTTP://Other/", "HTTP://Other/"},
        {"http://www.example.com/", "ftp://ftp.example.com/pub/", ""},
        {"http://www.example.com/", "MAILTO:someone@example.com", ""},
        // Other schemes, protocol-relative links, empty links and references.
        {"http://www.example.com/", "https://secure.example.com/", ""},
        {"http://www.example.com/", "javascript:void(0)", ""},
        {"http://www.example.com/", "data:text/html,hi", ""},
        {"http://www.example.com/", "news:comp.lang", ""},
        {"http://www.example.com/", "//cdn.example.net/x.htm", "http://cdn.example.net/x.htm"},
        {"http://www.example.com/", "", ""},
        {"http://www.example.com/", "   ", ""},
        {"http://www.example.com/dir/", "q.htm?a=1&amp;b=2", "http://www.example.com/dir/q.htm?a=1&b=2"},
        {"http://www.example.com/dir/", "&#47;abs.htm", "http://www.example.com/abs.htm"},
        {"http://www.example.com/", " page.htm ", "http://www.example.com/page.htm"},
        // A page name without a folder before it has nothing to resolve against.
        {"index.html", "page.htm", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.base) + " + " + c.href);
        const TLinkTarget t = ResolveLink(QString::fromUtf8(c.base), QString::fromUtf8(c.href));
        EXPECT_EQ(t.Address, QString::fromUtf8(c.address));
        EXPECT_EQ(t.Fetchable(), *c.address != 0);
    }
}

TEST(LinkResolution, CharacterReferences)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"a&amp;b", "a&b"},
        {"&lt;&gt;&quot;&apos;", "<>\"'"},
        {"&#38;&#x26;&#X26;", "&&&"},
        {"&unknown;", "&unknown;"},
        {"&amp", "&amp"},
        {"&#0;&#xD800;&#99999999;", "&#0;&#xD800;&#99999999;"},
        {"fish & chips", "fish & chips"},
        {"&#233;t&#xe9;", "\xc3\xa9t\xc3\xa9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeCharacterReferences(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

} // namespace
