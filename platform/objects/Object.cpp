#include "platform/objects/Object.h"

#include <cctype>
#include <mutex>
#include <unordered_map>

TClassKind::TClassKind(const char* Name) {
    // Names folded to lower case, each with its number; kinds are made at most once per class
    // and per place that tests for one, so the lock is never contended on a hot path.
    static std::mutex lock;
    static std::unordered_map<String, int> ids;
    String folded = Name ? Name : "";
    for (char& c : folded)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::lock_guard<std::mutex> guard(lock);
    FId = ids.emplace(std::move(folded), static_cast<int>(ids.size())).first->second;
}

const TClassKind& TObject::StaticClassKind() {
    static const TClassKind kind("TObject");
    return kind;
}

void TObject::Free() {
    BeforeDestruction();
    delete this;
}

void TPersistent::Assign(const TPersistent& Source) {
    throw EConvertError(String("Cannot assign a ") + Source.ClassName() + " to a " + ClassName());
}
