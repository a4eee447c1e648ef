#pragma once
// XMLImp: the state of the push parser TickXMLp and its 29-state machine. All state lives
// here, so text fed in several pieces gives exactly the events of the text fed at once.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TickXMLp;

// The attribute list of the element being read: at most MaxCount entries are held; further
// attributes of the same tag are dropped and parsing goes on.
class AttVal {
public:
    static constexpr int MaxCount = 63;
    int Count() const { return FCount; }
    const std::string& Name(int i) const { return FItems[size_t(i)].first; }
    const std::string& Value(int i) const { return FItems[size_t(i)].second; }
    // Takes the texts over (leaving the arguments empty); false when the list was full.
    bool Add(std::string& name, std::string& value);
    void Clear() { FCount = 0; }

private:
    int FCount = 0;
    std::vector<std::pair<std::string, std::string>> FItems;   // reused storage
};

class XMLImp {
public:
    explicit XMLImp(TickXMLp& owner);

    void Input(const char* data, size_t size);
    void Reset(bool flush);

    const std::string& ExtraNameChars() const { return FExtraName; }
    const std::string& ExtraSpaceChars() const { return FExtraSpace; }
    void SetExtraNameChars(std::string_view chars);
    void SetExtraSpaceChars(std::string_view chars);

    bool FlushOnEOL = true;
    bool PreserveWhiteSpace = false;
    AttVal L;

    int State() const { return FState; }

private:
    // What a character does in a state when it only extends a buffer or is skipped.
    enum TPlain : uint8_t { pSpecial = 0, pText = 1, pToken = 2, pEntity = 3, pIgnore = 4 };
    enum TClass : uint8_t { cName = 1, cSpace = 2 };

    bool IsName(unsigned char c) const { return FClass[c] & cName; }
    bool IsSpace(unsigned char c) const { return FClass[c] & cSpace; }
    // The bytes that end a run in a state whose other bytes are all plain of one kind.
    struct TStops {
        uint8_t Count = 0;   // 0: the state has no such short list
        uint8_t Kind = 0;
        uint8_t Bytes[3] = {0, 0, 0};
    };
    static const char* FindStop(const char* p, const char* end, const TStops& stops);
    void BuildTables();
    // One character through the machine, with its re-dispatches; records P1/P2.
    void Step(unsigned char c);
    // The rule of the current state for c; true when c must be re-dispatched.
    bool Rule(unsigned char c);

    void FlushText();
    void EndName();
    void EndAttrName();
    void AddAttr();
    void CloseTag();
    void FireEnd();
    void Entity(unsigned char c);
    static void DropLast(std::string& s, size_t n) { s.resize(s.size() > n ? s.size() - n : 0); }

    TickXMLp& FOwner;
    int FState = 0;
    bool FStopped = false;   // a NUL byte was met
    unsigned char P1 = 0, P2 = 0;
    std::string T, K, E, V, N, A;
    std::string FOut;   // the text run being delivered
    std::string FExtraName, FExtraSpace;
    uint8_t FClass[256];
    uint8_t FPlain[29][256];
    TStops FStops[29];
};
