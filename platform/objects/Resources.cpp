/*
 * Maps resource names to compiled-in bytes; registration stores only the pointer and size, so the
 * bytes must outlive the table.
 */
#include "platform/objects/Resources.h"

#include <map>

namespace {
struct ResourceEntry {
    const unsigned char* Data;
    std::size_t Size;
};
std::map<String, ResourceEntry>& ResourceTable() {
    static std::map<String, ResourceEntry> table;
    return table;
}
} // namespace

void RegisterResource(const String& Name, const unsigned char* Data, std::size_t Size) {
    // Registering a name again replaces its earlier entry.
    ResourceTable()[Name] = {Data, Size};
}

bool FindResourceData(const String& Name, const unsigned char*& Data, std::size_t& Size) {
    auto it = ResourceTable().find(Name);
    // On a miss Data and Size keep the caller's values.
    if (it == ResourceTable().end()) return false;
    Data = it->second.Data;
    Size = it->second.Size;
    return true;
}
