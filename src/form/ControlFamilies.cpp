#include "form/ControlFamilies.h"

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace orvo {
namespace {

// The names of one family, made once: applying and collecting a configuration asks for them
// thousands of times. Found by the texts' addresses and checked against their contents, so a
// family named from a buffer that changes is made anew, never mistaken.
struct MadeFamily {
    bool made = false;
    std::string family;
    std::string suffixes;
    QString single;
    std::vector<QString> members;
};

const MadeFamily& madeFamily(const char* family, const char* suffixes) {
    thread_local std::map<std::pair<const char*, const char*>, MadeFamily> made;
    MadeFamily& entry = made[{family, suffixes}];
    if (!entry.made || entry.family != family || entry.suffixes != suffixes) {
        entry.made = true;
        entry.family = family;
        entry.suffixes = suffixes;
        entry.single = QString::fromLatin1(family);
        entry.members.clear();
        for (const char* suffix = suffixes; *suffix; ++suffix) entry.members.push_back(entry.single + QLatin1Char(*suffix));
    }
    return entry;
}

}  // namespace

QString familyMember(const char* family, const char* suffixes, int index) {
    const MadeFamily& made = madeFamily(family, suffixes);
    if (index < 0 || size_t(index) >= made.members.size()) return made.single;
    return made.members[size_t(index)];
}

}  // namespace orvo
