/*
 * Runs TickXMLp's byte machine. Input cuts each piece at the first NUL and looks up every byte in
 * FPlain for the current state. Runs that only extend a buffer or are skipped are taken in bulk.
 * Every other byte goes through Step and Rule, which move FState and fire the owner's Do
 * operations. P1 and P2 keep the last two bytes, so "/>", "-->", "?>" and "]]>" match across piece
 * boundaries. BuildTables must run after each change of the extra sets.
 */
#include "net/XMLImp.h"

#include "net/TickXMLp.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

bool AttVal::Add(std::string& name, std::string& value)
{
    // A full list still empties both arguments, so the caller's buffers start clean for the next
    // attribute; with 63 held, the 64th Add returns false.
    if (FCount >= MaxCount) {
        name.clear();
        value.clear();
        return false;
    }
    // FItems only grows and Clear only resets FCount, so slots are reused: the swap hands the
    // slot's old strings to the caller's buffers, which are then cleared.
    if (size_t(FCount) == FItems.size())
        FItems.emplace_back();
    auto& item = FItems[size_t(FCount)];
    item.first.swap(name);
    item.second.swap(value);
    name.clear();
    value.clear();
    ++FCount;
    return true;
}

XMLImp::XMLImp(TickXMLp& owner) : FOwner(owner)
{
    BuildTables();
}

void XMLImp::SetExtraNameChars(std::string_view chars)
{
    FExtraName.assign(chars);
    BuildTables();
}

void XMLImp::SetExtraSpaceChars(std::string_view chars)
{
    FExtraSpace.assign(chars);
    BuildTables();
}

void XMLImp::BuildTables()
{
    // Base classes: ASCII letters and digits are name bytes; space and bytes 9 to 13 are white
    // space. The extra sets below only add classes.
    for (int c = 0; c < 256; ++c) {
        uint8_t k = 0;
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            k |= cName;
        if (c == ' ' || (c >= 9 && c <= 13))
            k |= cSpace;
        FClass[c] = k;
    }
    for (unsigned char c : FExtraName)
        FClass[c] |= cName;
    for (unsigned char c : FExtraSpace)
        FClass[c] |= cSpace;

    // A character is "plain" in a state when the state's first matching rule for it only
    // appends it to a buffer (or skips it) and stays; such runs are taken in bulk.
    std::memset(FPlain, pSpecial, sizeof FPlain);
    // Each entry copies the first branch of Rule that matches the byte in that state; state 0, for
    // example, takes every byte but line feed, '&' and '<' as text.
    for (int i = 0; i < 256; ++i) {
        const unsigned char c = static_cast<unsigned char>(i);
        const bool name = IsName(c), space = IsSpace(c);
        if (c != '\n' && c != '&' && c != '<')
            FPlain[0][c] = pText;
        if (name)
            FPlain[1][c] = FPlain[13][c] = pToken;
        if (space || c == '/')
            FPlain[3][c] = pIgnore;
        if (!space && c != '/' && c != '=' && c != '>')
            FPlain[4][c] = pToken;
        if (space)
            FPlain[5][c] = FPlain[6][c] = pIgnore;
        if (c != '&' && !space && c != '>')
            FPlain[7][c] = pToken;
        if (c != '&' && c != '\'')
            FPlain[11][c] = pToken;
        if (c != '"' && c != '&')
            FPlain[12][c] = pToken;
        if (name)
            FPlain[14][c] = FPlain[15][c] = FPlain[16][c] = FPlain[17][c] = pEntity;
        // In states 18, 20, 21 and 24 only '>' can end a construct, so every other byte is plain.
        if (c != '>') {
            FPlain[18][c] = pIgnore;
            FPlain[20][c] = FPlain[21][c] = pToken;
            FPlain[24][c] = pText;
        }
        if (c != '>' && c != '[' && c != '"' && c != '\'')
            FPlain[23][c] = pToken;
        if (c != '[')
            FPlain[25][c] = space ? pIgnore : pToken;
        if (c != '\'')
            FPlain[26][c] = pToken;
        if (c != '"')
            FPlain[27][c] = pToken;
        if (c != ']')
            FPlain[28][c] = pToken;
    }
    // States whose runs end only at one to three bytes are scanned for those bytes.
    for (int s = 0; s < 29; ++s) {
        TStops& stops = FStops[s];
        stops = TStops();
        // Byte 0x80 stands for the state's usual kind, and a state gets a stop list only when one
        // to three bytes differ from it. State 0 yields line feed, '&' and '<'; state 18 yields
        // only '>'.
        const uint8_t kind = FPlain[s][0x80];
        if (kind == pSpecial)
            continue;
        int count = 0;
        for (int i = 0; i < 256 && count <= 3; ++i)
            if (FPlain[s][i] != kind) {
                if (count < 3)
                    stops.Bytes[count] = uint8_t(i);
                ++count;
            }
        if (count == 0 || count > 3)
            continue;
        for (int k = count; k < 3; ++k)
            stops.Bytes[k] = stops.Bytes[0];
        stops.Count = uint8_t(count);
        stops.Kind = kind;
    }
}

// The first byte in [p, end) that is one of the state's stop bytes (end when none), sixteen
// bytes a step where SSE2 is there.
const char* XMLImp::FindStop(const char* p, const char* end, const TStops& stops)
{
#if defined(__SSE2__)
    const __m128i s0 = _mm_set1_epi8(char(stops.Bytes[0]));
    const __m128i s1 = _mm_set1_epi8(char(stops.Bytes[1]));
    const __m128i s2 = _mm_set1_epi8(char(stops.Bytes[2]));
    // Each step compares sixteen bytes with all three stops; the movemask has one bit per matching
    // byte, and the lowest set bit is the first hit.
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, s0), _mm_cmpeq_epi8(v, s1)), _mm_cmpeq_epi8(v, s2));
        const int mask = _mm_movemask_epi8(hit);
        if (mask != 0)
            return p + __builtin_ctz(unsigned(mask));
        p += 16;
    }
#endif
    for (; p < end; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == stops.Bytes[0] || c == stops.Bytes[1] || c == stops.Bytes[2])
            return p;
    }
    return end;
}

void XMLImp::Input(const char* data, size_t size)
{
    if (!data || size == 0 || FStopped)
        return;
    // A NUL byte ends the document: nothing after it is read until the next Reset, so the
    // events do not depend on how the input was split.
    const char* end = static_cast<const char*>(std::memchr(data, 0, size));
    if (end)
        FStopped = true;
    else
        end = data + size;
    const char* p = data;
    while (p < end) {
        const uint8_t* plain = FPlain[FState];
        // Example: in state 0 with "ab<c", 'a' is text, FindStop runs from 'b' to '<', "ab" is
        // appended to T at once, and '<' then goes through Step.
        const uint8_t kind = plain[static_cast<unsigned char>(*p)];
        if (kind == pSpecial) {
            Step(static_cast<unsigned char>(*p));
            ++p;
            continue;
        }
        const char* q = p + 1;
        const TStops& stops = FStops[FState];
        if (stops.Count > 0 && stops.Kind == kind) {
            q = FindStop(q, end, stops);
        } else {
            while (q < end && plain[static_cast<unsigned char>(*q)] == kind)
                ++q;
        }
        const size_t run = size_t(q - p);
        switch (kind) {
        case pText: T.append(p, run); break;
        case pToken: K.append(p, run); break;
        case pEntity: E.append(p, run); break;
        default: break;
        }
        // P1 and P2 end as Step would have left them after the run's bytes; a one-byte run moves
        // the old P1 into P2.
        P2 = run >= 2 ? static_cast<unsigned char>(q[-2]) : P1;
        P1 = static_cast<unsigned char>(q[-1]);
        p = q;
    }
}

void XMLImp::Reset(bool flush)
{
    // Reset(false) is a no-op. Pending T is delivered before all buffers are emptied; L.Clear
    // resets only the count.
    if (!flush)
        return;
    FlushText();
    FState = 0;
    FStopped = false;
    T.clear();
    K.clear();
    E.clear();
    V.clear();
    N.clear();
    A.clear();
    L.Clear();
}

void XMLImp::Step(unsigned char c)
{
    // True means the state changed without taking c, so the new state sees the same byte. Only
    // states 2, 8, 9 and 10 return true, and 0 and 1 never do, so a chain such as 10, 2, 1 stops
    // within three rules.
    if (Rule(c))
        Step(c);   // the re-dispatched step records c as well
    P2 = P1;
    P1 = c;
}

void XMLImp::FlushText()
{
    if (!T.empty()) {
        // Hand over a buffer of its own, so a handler that calls Reset cannot see it twice.
        FOut.swap(T);
        T.clear();
        FOwner.DoText(FOut);
    }
}

void XMLImp::EndName()
{
    // Pending text goes out before the element event; the name gathered in K moves into N, and A
    // is emptied for the first attribute.
    FlushText();
    N.swap(K);
    K.clear();
    A.clear();
}

void XMLImp::EndAttrName()
{
    A.swap(K);
    K.clear();
}

void XMLImp::AddAttr()
{
    L.Add(A, K);   // the 64th and later attributes of one tag are dropped
}

void XMLImp::CloseTag()
{
    // P1 is the byte before '>'. In "<br/>" the '/' ends the name in state 1, is skipped in state
    // 3 and leaves P1 '/', so OnEmptyElement fires.
    if (P1 == '/')
        FOwner.DoEmptyElement(N);
    else
        FOwner.DoBeginElement(N);
    // The attribute list is cleared right after the event, so it is readable only inside that
    // handler.
    N.clear();
    L.Clear();
}

void XMLImp::FireEnd()
{
    FlushText();
    FOwner.DoEndElement(K);
    K.clear();
}

void XMLImp::Entity(unsigned char c)
{
    FlushText();
    // V starts as the entity's own text: E "amp" ended by ';' gives "&amp;", and ended by a space
    // gives "&amp". The handler may replace it.
    V.assign(1, '&');
    V += E;
    if (c == ';')
        V += ';';
    FOwner.DoEvalEntity(E, V);
    E.clear();
}

bool XMLImp::Rule(unsigned char c)
{
    switch (FState) {
    case 0:   // text
        if (c == '\n') {
            FState = 9;
        } else if (c == '&') {
            E.clear();
            FState = 14;
        } else if (c == '<') {
            K.clear();
            FlushText();
            FState = 2;
        } else {
            T += char(c);
        }
        return false;
    case 1:   // element name
        if (IsName(c)) {
            K += char(c);
        } else if (c == '!') {
            K.clear();
            FlushText();
            FState = 22;
        } else if (c == '?') {
            K.clear();
            FState = 21;
        } else if (c == '/' && P1 == '<') {
            FState = 13;
        } else if (c == '>') {
            EndName();
            CloseTag();
            FState = 8;
        } else {
            // Any other byte ends the name and is consumed: "<my-tag>" reports element "my" with
            // an attribute "tag" whose value is empty.
            EndName();
            FState = 3;
        }
        return false;
    case 2:   // just after "<"
        // A '<' followed by space or '=' is text, so "a < b" stays one text run. Either way c is
        // re-dispatched.
        if (c == ' ' || c == '=') {
            T += '<';
            FState = 0;
        } else {
            FState = 1;
        }
        return true;
    case 3:   // inside a tag
        if (IsSpace(c) || c == '/') {
        } else if (c == '>') {
            CloseTag();
            FState = 8;
        } else {
            K += char(c);
            FState = 4;
        }
        return false;
    case 4:   // attribute name
        if (!IsSpace(c) && c != '/' && c != '=' && c != '>') {
            K += char(c);
        } else if (IsSpace(c)) {
            EndAttrName();
            AddAttr();
            FState = 5;
        } else if (c == '>') {
            EndAttrName();
            AddAttr();
            CloseTag();
            FState = 8;
        } else if (c == '=') {
            EndAttrName();
            FState = 6;
        } else {   // '/'
            EndAttrName();
            AddAttr();
            FState = 5;
        }
        return false;
    case 5:   // after an attribute
        if (IsSpace(c)) {
        } else if (c == '=') {
            FState = 6;
        } else if (c == '>') {
            CloseTag();
            FState = 8;
        } else {
            K += char(c);
            FState = 4;
        }
        return false;
    case 6:   // value expected
        if (IsSpace(c)) {
        } else if (c == '"') {
            FState = 12;
        } else if (c == '&') {
            E.clear();
            FState = 15;
        } else if (c == '\'') {
            FState = 11;
        } else if (c == '>') {
            CloseTag();
            FState = 8;
        } else {
            K += char(c);
            FState = 7;
        }
        return false;
    case 7:   // unquoted value
        if (c == '&') {
            E.clear();
            FState = 15;
        } else if (IsSpace(c)) {
            AddAttr();
            FState = 3;
        } else if (c == '>') {
            // In "<a x=1/>" the '/' was taken into the value. It is dropped here, and P1 makes the
            // element empty.
            if (P1 == '/')
                DropLast(K, 1);
            AddAttr();
            CloseTag();
            FState = 8;
        } else {
            K += char(c);
        }
        return false;
    case 8:   // tag just closed
        // Every line feed directly after a tag, comment, declaration or instruction is dropped
        // while the state stays 8.
        if (c == '\n' && !PreserveWhiteSpace)
            return false;
        FState = 0;
        return true;
    case 9:   // line feed pending in text
        if (c == '<') {
            K.clear();
            FState = 10;
            return false;
        }
        T += '\n';
        if (FlushOnEOL)
            FlushText();
        FState = 0;
        return true;
    case 10:   // line feed, then "<"
        // The line feed before an end tag ("\n</a>") is dropped unless PreserveWhiteSpace is on;
        // before any other '<' it is kept. State 2 then handles the byte after '<'.
        if (!(c == '/' && !PreserveWhiteSpace)) {
            T += '\n';
            if (FlushOnEOL)
                FlushText();
        }
        FState = 2;
        return true;
    case 11:   // single-quoted value
        if (c == '&') {
            E.clear();
            FState = 16;
        } else if (c == '\'') {
            AddAttr();
            FState = 3;
        } else {
            K += char(c);
        }
        return false;
    case 12:   // double-quoted value
        if (c == '"') {
            AddAttr();
            FState = 3;
        } else if (c == '&') {
            E.clear();
            FState = 17;
        } else {
            K += char(c);
        }
        return false;
    case 13:   // end-tag name
        if (IsName(c)) {
            K += char(c);
        } else if (c == '>') {
            FireEnd();
            FState = 0;
        } else {
            // A byte other than '>' after the name still fires the end, and state 18 skips to '>';
            // "</a b>" reports "a".
            FireEnd();
            FState = 18;
        }
        return false;
    case 14:   // entity in text
        if (IsName(c)) {
            E += char(c);
        } else {
            Entity(c);
            T += V;
            // A terminating ';' is consumed; any other terminator is appended to the text after
            // the value.
            if (c != ';')
                T += char(c);
            FState = 0;
        }
        return false;
    case 15:   // entity in an unquoted value
    case 16:   // ... in a single-quoted value
    case 17:   // ... in a double-quoted value
        if (IsName(c)) {
            E += char(c);
        } else {
            const int back = FState == 15 ? 7 : FState == 16 ? 11 : 12;
            Entity(c);
            K += V;
            if (c != ';')
                K += char(c);
            FState = back;
        }
        return false;
    case 18:   // rest of an end tag
        if (c == '>')
            FState = 0;
        return false;
    case 19:   // after "<!-"
        // Only "<!--" starts a comment, with the '-' cleared from K; "<!-x" becomes a declaration
        // holding "-x".
        if (c == '-') {
            K.clear();
            FState = 20;
        } else {
            K += char(c);
            FState = 23;
        }
        return false;
    case 20:   // comment
        // The closing "--" has already been appended, so two bytes are dropped: "<!-- hi -->"
        // reports " hi ".
        if (c == '>' && P1 == '-' && P2 == '-') {
            DropLast(K, 2);
            FlushText();
            FOwner.DoComment(K);
            K.clear();
            FState = 8;
        } else {
            K += char(c);
        }
        return false;
    case 21:   // processing instruction
        if (c == '>' && P1 == '?') {
            DropLast(K, 1);
            FlushText();
            FOwner.DoPI(K);
            K.clear();
            FState = 8;
        } else {
            K += char(c);
        }
        return false;
    case 22:   // after "<!"
        if (c == '[') {
            FState = 25;
        } else if (c == '-') {
            K.assign(1, '-');
            FState = 19;
        } else {
            K += char(c);
            FState = 23;
        }
        return false;
    case 23:   // declaration
        if (c == '>') {
            FlushText();
            FOwner.DoMeta(K);
            K.clear();
            FState = 8;
            return false;
        }
        K += char(c);
        // Quotes and '[' stay in K and switch to states 26 to 28, where '>' does not end the
        // declaration: "<!DOCTYPE x [<!ENTITY y 'z'>]>" reports all of "DOCTYPE x [<!ENTITY y
        // 'z'>]".
        if (c == '[')
            FState = 28;
        else if (c == '"')
            FState = 27;
        else if (c == '\'')
            FState = 26;
        return false;
    case 24:   // special-section text
        // Section text gathers in T, whose earlier text was delivered at "<!"; "<![CDATA[a<b]]>"
        // reports "CDATA" and "a<b". Afterwards the machine returns to state 0, not 8.
        if (c == '>' && P1 == ']' && P2 == ']') {
            DropLast(T, 2);
            FOwner.DoSpecialSection(K, T);
            K.clear();
            T.clear();
            FState = 0;
        } else {
            T += char(c);
        }
        return false;
    case 25:   // section id
        if (c == '[')
            FState = 24;
        else if (!IsSpace(c))
            K += char(c);
        return false;
    case 26:   // single quote in a declaration
        K += char(c);
        if (c == '\'')
            FState = 23;
        return false;
    case 27:   // double quote in a declaration
        K += char(c);
        if (c == '"')
            FState = 23;
        return false;
    case 28:   // brackets in a declaration
        K += char(c);
        if (c == ']')
            FState = 23;
        return false;
    default:
        FState = 0;
        return false;
    }
}
