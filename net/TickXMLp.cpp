/*
 * Wraps a parser object that the component owns and that holds a reference back to it. Input bytes
 * pass straight to that object, and the Do methods fire the matching event callbacks only when one
 * is set. The settings live in the parser object, and the accessors read and write them there.
 * Attribute lookups take 1-based indexes over the parser's attribute list and raise an error code
 * when the list is empty or the index falls outside it.
 */
#include "net/TickXMLp.h"

#include "net/XMLImp.h"

#include <QByteArray>

// FImp is built in the initializer list, so it already exists when the constructor body runs
// Initialise.
TickXMLp::TickXMLp(QObject* owner) : TickCore(owner), FImp(std::make_unique<XMLImp>(*this))
{
    TickXMLp::Initialise();
}

// Defaulted here, where XMLImp is a complete type, as std::unique_ptr needs in order to delete it.
TickXMLp::~TickXMLp() = default;

bool TickXMLp::Initialise()
{
    TickCore::Initialise();
    // With FImp still empty, only the base is initialised and the parser is left alone.
    if (FImp) {
        FImp->Reset(false);
        FImp->FlushOnEOL = true;
        FImp->PreserveWhiteSpace = false;
    }
    return true;
}

// Errors this component raises are built as EXMLp carrying the given code and text.
std::unique_ptr<ick::EskBase> TickXMLp::CreateException(int code, const QString& text) const
{
    return std::make_unique<EXMLp>(code, text);
}

void TickXMLp::Input(std::string_view text)
{
    FImp->Input(text.data(), text.size());
}

void TickXMLp::Input(const QByteArray& text)
{
    // QByteArray's size is a signed qsizetype and is converted to size_t for the parser.
    FImp->Input(text.constData(), size_t(text.size()));
}

void TickXMLp::Reset(bool flush)
{
    FImp->Reset(flush);
}

int TickXMLp::AttributeCount() const
{
    return FImp->L.Count();
}

void TickXMLp::CheckAttributeIndex(int index) const
{
    // SetError records and raises; it is not const by nature, the record is the parser's.
    auto* self = const_cast<TickXMLp*>(this);
    // The empty-list check comes first. Since SetError raises, an empty list reports "No
    // attributes available." rather than the index message. With 3 attributes, indexes 1 to 3
    // pass, while 0 or 4 fail.
    if (FImp->L.Count() == 0)
        self->SetError(ickErrNoAttributes, QStringLiteral("No attributes available."));
    if (index < 1 || index > FImp->L.Count())
        self->SetError(ickErrNoAttributes, QStringLiteral("Invalid attribute index."));
}

const std::string& TickXMLp::AttributeName(int index) const
{
    CheckAttributeIndex(index);
    // Index 1 is the parser's entry 0.
    return FImp->L.Name(index - 1);
}

const std::string& TickXMLp::AttributeValue(int index) const
{
    CheckAttributeIndex(index);
    return FImp->L.Value(index - 1);
}

const std::string& TickXMLp::ExtraNameChars() const { return FImp->ExtraNameChars(); }
void TickXMLp::SetExtraNameChars(std::string_view chars) { FImp->SetExtraNameChars(chars); }
const std::string& TickXMLp::ExtraSpaceChars() const { return FImp->ExtraSpaceChars(); }
void TickXMLp::SetExtraSpaceChars(std::string_view chars) { FImp->SetExtraSpaceChars(chars); }
bool TickXMLp::FlushOnEOL() const { return FImp->FlushOnEOL; }
void TickXMLp::SetFlushOnEOL(bool on) { FImp->FlushOnEOL = on; }
bool TickXMLp::PreserveWhiteSpace() const { return FImp->PreserveWhiteSpace; }
void TickXMLp::SetPreserveWhiteSpace(bool on) { FImp->PreserveWhiteSpace = on; }

void TickXMLp::CloneFromComponent(TComponent* source)
{
    TickCore::CloneFromComponent(source);
    auto* other = dynamic_cast<TickXMLp*>(source);
    // A source that is not a TickXMLp, or the component itself, leaves everything after the base
    // copy unchanged.
    if (!other || other == this)
        return;
    // The settings go through the setters so they land in this component's parser object.
    SetExtraNameChars(other->ExtraNameChars());
    SetExtraSpaceChars(other->ExtraSpaceChars());
    SetFlushOnEOL(other->FlushOnEOL());
    SetPreserveWhiteSpace(other->PreserveWhiteSpace());
    OnBeginElement = other->OnBeginElement;
    OnComment = other->OnComment;
    OnEndElement = other->OnEndElement;
    OnEmptyElement = other->OnEmptyElement;
    OnEvalEntity = other->OnEvalEntity;
    OnMeta = other->OnMeta;
    OnPI = other->OnPI;
    OnSpecialSection = other->OnSpecialSection;
    OnText = other->OnText;
}

void TickXMLp::DoBeginElement(std::string_view element)
{
    if (OnBeginElement)
        OnBeginElement(this, element);
}

void TickXMLp::DoComment(std::string_view text)
{
    if (OnComment)
        OnComment(this, text);
}

void TickXMLp::DoEndElement(std::string_view element)
{
    if (OnEndElement)
        OnEndElement(this, element);
}

void TickXMLp::DoEmptyElement(std::string_view element)
{
    if (OnEmptyElement)
        OnEmptyElement(this, element);
}

void TickXMLp::DoEvalEntity(std::string_view entity, std::string& value)
{
    // The value is an out parameter for the handler to fill. With no handler, it keeps whatever
    // the caller passed in.
    if (OnEvalEntity)
        OnEvalEntity(this, entity, value);
}

void TickXMLp::DoMeta(std::string_view text)
{
    if (OnMeta)
        OnMeta(this, text);
}

void TickXMLp::DoPI(std::string_view text)
{
    if (OnPI)
        OnPI(this, text);
}

void TickXMLp::DoSpecialSection(std::string_view sectionId, std::string_view text)
{
    if (OnSpecialSection)
        OnSpecialSection(this, sectionId, text);
}

void TickXMLp::DoText(std::string_view text)
{
    if (OnText)
        OnText(this, text);
}
