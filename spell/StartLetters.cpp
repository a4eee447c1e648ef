#include "spell/StartLetters.h"

#include <array>
#include <initializer_list>

namespace {
// Spellings of one first sound; each one in a group stands for the others.
const std::array<std::initializer_list<const char*>, 9> kGroups = {{
    {"f", "ph"},
    {"c", "k"},
    {"c", "s"},
    {"k", "ch"},
    {"n", "kn", "gn"},
    {"r", "wr"},
    {"w", "wh"},
    {"s", "ps"},
    {"x", "z"},
}};
}

QList<TStartAlternative> StartAlternatives(const QByteArray& word) {
    QList<TStartAlternative> out;
    for (const auto& group : kGroups) {
        for (const char* typed : group) {
            const QByteArray from(typed);
            // The spelling must leave at least one letter of its own word.
            if (!word.startsWith(from) || word.size() <= from.size()) continue;
            for (const char* other : group) {
                const QByteArray to(other);
                if (to == from) continue;
                const QByteArray alt = to + word.mid(from.size());
                bool listed = alt == word;
                for (const TStartAlternative& a : out) listed |= a.Word == alt;
                if (!listed) out.append({alt, int(to.size())});
            }
        }
    }
    return out;
}
