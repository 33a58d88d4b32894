#pragma once
// The readable form-data format:
//
//   object MainForm: TMainForm
//     Caption = 'Setup'              strings in single quotes, '' for a quote
//     Font.Height = -11              nested properties with dots
//     Anchors = [akLeft, akTop]      sets
//     Lines = ('first' 'second')     string lists
//     Picture = resource('board.jpg')  embedded pictures
//     Menu = MainMenu1               references and event handlers by name
//     object BoardImage1: TBoardImage   children nested in their parent
//     end
//   end
#include "platform/objects/Classes.h"

#include <functional>
#include <map>
#include <vector>

// Reads the file that resource('Name') names into Bytes; on failure answers false with the
// reason in Error.
using TResourceReader = std::function<bool(const String& Name, String& Bytes, String& Error)>;

// Where each object and property of the data was written, for messages about the objects
// after they were built.
class TFormSourceMap {
  public:
    // The line of the object's "object", or 0 when the data did not make it.
    int ObjectLine(const TComponent* C) const;
    // The line that wrote the property (a path such as Font.Name), or 0 when none did.
    int PropertyLine(const TComponent* C, const String& Path) const;

    void AddObject(const TComponent* C, int Line);
    void AddProperty(const TComponent* C, const String& Path, int Line);

  private:
    struct Entry {
        int Line = 0;
        std::vector<std::pair<String, int>> Properties;
    };
    std::map<const TComponent*, Entry> FEntries;
};

// The most bytes of pixels a description may ask for in all: its windows' images, the bitmaps
// its controls draw through and its decoded pictures (TControl::KeptPixelBytes). Each control
// is bounded on its own, but a description may list as many as it likes; this bounds their sum
// at a few times what the largest single control, picture and window take together.
inline constexpr long long kMaxCardPixelBytes = 256LL << 20;

struct TFormDataOptions {
    // Where pictures and documents come from; empty: the program's embedded resources.
    TResourceReader Resources;
    // Told of what the data gets away with (a picture that shows only in part), with its
    // line; when empty, such a warning goes to stderr as SOURCE:LINE: warning: TEXT.
    std::function<void(int Line, const String& Text)> OnWarning;
    // Filled, when given, with the lines of every object and property.
    TFormSourceMap* SourceMap = nullptr;
};

// Creates the objects of Text in order, with the loading state set, owned by Root; sets
// their properties; resolves references once every object exists; then calls Loaded.
// Malformed data raises EFormDataError whose message lists every problem found, one line
// each, as SourceName:LINE: problem; Loaded is then not called.
void ReadFormData(TComponent& Root, const String& Text, const String& SourceName,
                  const TFormDataOptions& Options = {});

// Where each object and property of form data stands in its text, for tools that change the
// text in place and leave every other byte as it was. Offsets count bytes from the start.
struct TFormTextProperty {
    String Path;
    String ValueText; // the value as written
    int Line = 0;
    std::size_t Begin = 0;      // the property's name
    std::size_t ValueBegin = 0; // its value
    std::size_t End = 0;        // just after its value
};

struct TFormTextObject {
    String Name;
    String ClassName;
    int Line = 0;
    std::size_t Begin = 0;     // "object"
    std::size_t HeaderEnd = 0; // just after the class name
    std::size_t End = 0;       // just after its "end"
    std::vector<TFormTextProperty> Properties;
    std::vector<TFormTextObject> Children;
};

// Reads how Text is laid out without building any object; text that cannot be read raises
// EFormDataError as ReadFormData does.
TFormTextObject ReadFormLayout(const String& Text, const String& SourceName);
