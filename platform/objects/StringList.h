#pragma once
// Lists of strings with a change notification.
#include "platform/objects/Object.h"

#include <vector>

class TStrings : public TPersistent {
    PLATFORM_CLASS(TStrings, TPersistent)
  public:
    int Count() const { return static_cast<int>(FItems.size()); }
    const String& Strings(int Index) const { return FItems.at(Index); }
    void SetStrings(int Index, const String& S);
    void Add(const String& S);
    // Appends all lines with one change notification, so a view redraws once, not per line.
    void AddStrings(const std::vector<String>& Lines);
    void Insert(int Index, const String& S);
    void Clear();
    // Lines joined with CR LF, each line ended by one; setting splits at CR LF, LF or CR.
    String Text() const;
    void SetText(const String& Value);
    void Assign(const TPersistent& Source) override;
    const std::vector<String>& Items() const { return FItems; }
    bool operator==(const TStrings& o) const { return FItems == o.FItems; }

    TNotifyEvent OnChange;

  private:
    void Changed();
    std::vector<String> FItems;
};

class TStringList : public TStrings {
    PLATFORM_CLASS(TStringList, TStrings)
};
