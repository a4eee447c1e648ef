#pragma once
// TickXMLp: a non-validating, error-tolerant push parser for HTML and XML text. The caller
// pushes bytes in pieces of any size; one 29-state machine (XMLImp) walks them and reports
// what it recognises through nine events. It never rejects input: what fits no construct
// becomes text or is skipped, and feeding a document in any split gives the same events.
//
// Texts handed to events are views into the parser's buffers: valid until the handler
// returns (or calls Reset). Bytes are passed through as they are; the caller decodes them.
#include "net/TickCore.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class TickXMLp;
class XMLImp;

// The parser's exception (attribute access out of range, code 101).
class EXMLp : public ick::EskBase {
public:
    using ick::EskBase::EskBase;
    QString ClassName() const override { return QStringLiteral("EXMLp"); }
    [[noreturn]] void Raise() const override { throw *this; }
};

using TickXMLElementEvent = std::function<void(TickXMLp* Sender, std::string_view Element)>;
using TickXMLTextEvent = std::function<void(TickXMLp* Sender, std::string_view Text)>;
// The handler may change Value; without a handler it stays the entity's own text.
using TickXMLEntityEvent = std::function<void(TickXMLp* Sender, std::string_view Entity, std::string& Value)>;
using TickXMLSectionEvent =
    std::function<void(TickXMLp* Sender, std::string_view SectionID, std::string_view Text)>;

class TickXMLp : public TickCore {
    Q_OBJECT
public:
    explicit TickXMLp(QObject* owner = nullptr);
    ~TickXMLp() override;

    // Processes `text` up to its end. A NUL byte ends the document: it and everything fed
    // after it are ignored until Reset(true). Never throws by itself; exceptions thrown by
    // event handlers pass through to the caller.
    void Input(std::string_view text);
    void Input(const QByteArray& text);
    void Input(const char* text) { Input(std::string_view(text)); }
    // With `flush` true: delivers the pending text, returns to the text state and clears
    // every buffer and the attribute list. With false it does nothing.
    void Reset(bool flush);

    // The attributes of the element being reported (inside OnBeginElement/OnEmptyElement),
    // at most 63; indexes run from 1. Out of range raises EXMLp (101).
    int AttributeCount() const;
    const std::string& AttributeName(int index) const;
    const std::string& AttributeValue(int index) const;

    // Bytes that also count as name characters / white space.
    const std::string& ExtraNameChars() const;
    void SetExtraNameChars(std::string_view chars);
    const std::string& ExtraSpaceChars() const;
    void SetExtraSpaceChars(std::string_view chars);
    // Deliver the pending text at every line feed in text (default true).
    bool FlushOnEOL() const;
    void SetFlushOnEOL(bool on);
    // Keep the line feeds otherwise dropped after a tag and before an end tag (default false).
    bool PreserveWhiteSpace() const;
    void SetPreserveWhiteSpace(bool on);

    TickXMLElementEvent OnBeginElement;   // start tag closed with ">"
    TickXMLTextEvent OnComment;           // <!-- ... -->
    TickXMLElementEvent OnEndElement;     // </name>
    TickXMLElementEvent OnEmptyElement;   // start tag closed with "/>"
    TickXMLEntityEvent OnEvalEntity;      // &name or &name;
    TickXMLTextEvent OnMeta;              // <! ... > such as a document type
    TickXMLTextEvent OnPI;                // <? ... ?>
    TickXMLSectionEvent OnSpecialSection; // <![ID[ ... ]]>
    TickXMLTextEvent OnText;              // a run of text

    // Copies the four settings and all nine event bindings.
    void CloneFromComponent(TComponent* source) override;

protected:
    std::unique_ptr<ick::EskBase> CreateException(int code, const QString& text) const override;
    bool Initialise() override;

    // One firing operation per event; each calls the bound handler, if any.
    virtual void DoBeginElement(std::string_view element);
    virtual void DoComment(std::string_view text);
    virtual void DoEndElement(std::string_view element);
    virtual void DoEmptyElement(std::string_view element);
    virtual void DoEvalEntity(std::string_view entity, std::string& value);
    virtual void DoMeta(std::string_view text);
    virtual void DoPI(std::string_view text);
    virtual void DoSpecialSection(std::string_view sectionId, std::string_view text);
    virtual void DoText(std::string_view text);

private:
    friend class XMLImp;
    void CheckAttributeIndex(int index) const;
    std::unique_ptr<XMLImp> FImp;
};
