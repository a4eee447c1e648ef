/*
 * Attach installs a handler for every TickXMLp event, and each handler appends one line to Lines:
 * a one-letter kind, a colon, then the event's text. Begin and empty elements also list their
 * attributes in brackets. Entities are logged as name|value before the value may be replaced by
 * EntityValue. Two parses can then be compared as plain string vectors, and Joined makes the log
 * readable in a failure.
 */
#pragma once
// Records every event of a TickXMLp as one line, for comparing parses.
#include "net/TickXMLp.h"

#include <string>
#include <vector>

class TXmlEventLog {
public:
    std::vector<std::string> Lines;
    // When set, entities get this value instead of their own text.
    const char* EntityValue = nullptr;

    void Attach(TickXMLp& p)
    {
        // Begin and empty elements both go through Element so that both carry their attributes; an
        // end tag logs only its name.
        p.OnBeginElement = [this](TickXMLp* s, std::string_view e) { Element("B", s, e); };
        p.OnEmptyElement = [this](TickXMLp* s, std::string_view e) { Element("M", s, e); };
        p.OnEndElement = [this](TickXMLp*, std::string_view e) { Add("E", e); };
        p.OnText = [this](TickXMLp*, std::string_view t) { Add("T", t); };
        p.OnComment = [this](TickXMLp*, std::string_view t) { Add("C", t); };
        p.OnPI = [this](TickXMLp*, std::string_view t) { Add("P", t); };
        p.OnMeta = [this](TickXMLp*, std::string_view t) { Add("D", t); };
        p.OnSpecialSection = [this](TickXMLp*, std::string_view id, std::string_view t) {
            Add("S", std::string(id) + "|" + std::string(t));
        };
        // The value is logged as it came in, before any replacement, so "a &amp b" logs
        // "N:amp|&amp" whether or not EntityValue is set.
        p.OnEvalEntity = [this](TickXMLp*, std::string_view e, std::string& v) {
            Add("N", std::string(e) + "|" + v);
            if (EntityValue)
                v = EntityValue;
        };
    }
    // Lines joined by newlines, for readable failures.
    std::string Joined() const
    {
        std::string s;
        for (const auto& l : Lines) {
            s += l;
            s += '\n';
        }
        return s;
    }

private:
    void Add(const char* kind, std::string_view text)
    {
        std::string l(kind);
        l += ':';
        l += text;
        Lines.push_back(std::move(l));
    }
    void Element(const char* kind, TickXMLp* s, std::string_view e)
    {
        std::string l(kind);
        l += ':';
        l += e;
        // Attribute indexes run from 1 to AttributeCount inclusive; index 0 throws in the parser.
        for (int i = 1; i <= s->AttributeCount(); ++i)
            l += " [" + s->AttributeName(i) + "=" + s->AttributeValue(i) + "]";
        Lines.push_back(std::move(l));
    }
};
