// The setup supporter's start-up: it builds the header and its windows at the first idle
// moment, fills the card list from the driver library, and writes the help and support texts.
#include "SetupCtrls/SetupSupporter.h"

#include "SetupCtrls/SupporterControls.h"
#include "SetupCtrls/TextTemplate.h"
#include "driver/Driver.h"
#include "platform/objects/RichText.h"
#include "platform/objects/TypeInfo.h"

#include <cctype>
#include <utility>
#include <vector>

// Both lists must stay above kSetupSupporter: objects at namespace scope in one source file are
// initialized in the order of their definition, and the registrar copies these lists while it is
// being built.
const std::vector<String> TSetupSupporter::kCardTextFields = {"card", "number"};
const std::vector<String> TSetupSupporter::kChannelTextFields = {"channel", "reference", "reading"};

namespace {
using namespace props;

// A text with fields, refused when it names one the program does not fill in.
TPropInfo TemplateText(const char* Name, const char* Default, const std::vector<String>& Fields,
                       String TSetupSupporter::*Member) {
    // The plain string property is built first and its writer then wrapped, so the check runs
    // before the member changes.
    TPropInfo p =
        Str<TSetupSupporter>(Name, "'" + String(Default) + "'",
                             [Member](TSetupSupporter& s, const String& v) { s.*Member = v; });
    // Taken before p.Write is replaced; the new writer calls this one to do the storing.
    const auto write = p.Write;
    p.Write = [write, Fields, n = String(Name)](TObject* o, const TPropValue& v) {
        const String unknown = UnknownTemplateField(AsString(v, n), Fields);
        if (!unknown.empty()) {
            std::vector<String> braced;
            for (const String& f : Fields)
                braced.push_back("{" + f + "}");
            // Thrown before the inner write, so a refused text leaves the earlier value in place.
            // The message lists the permitted fields in braces, as they are typed in a text.
            throw EPropertyValue(n + " " + ValueText(v) + ": " + unknown + " is not one of " +
                                 NameList(braced));
        }
        write(o, v);
    };
    return p;
}

// An RTF document of the card's folder, for the help or the support window.
TPropInfo RtfFile(const char* Name, String TSetupSupporter::*Member) {
    return Document<TSetupSupporter>(
        Name,
        [Member, n = String(Name)](TSetupSupporter& s, const String& File, const String& Bytes) {
            // Editors may put a byte-order mark or blank lines before the document.
            std::size_t start = Bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
            // The cast matters because std::isspace is undefined for negative values, which a
            // plain char above 127 can have.
            while (start < Bytes.size() && std::isspace(static_cast<unsigned char>(Bytes[start])))
                ++start;
            // start is at most the size of Bytes here, so an empty or all-blank file fails this
            // comparison and gets the message below rather than a range error.
            if (Bytes.compare(start, 5, "{\\rtf") != 0)
                throw EPropertyValue(n + ": the file '" + File +
                                     "' is not an RTF document; it must begin with {\\rtf1");
            // What came before the document is dropped: with a byte-order mark and one newline in
            // front, start is 4 and the stored text begins at the brace.
            s.*Member = Bytes.substr(start);
        });
}

// Makes the class and its properties known by name during static initialization. The range of
// Channels, 0 to 255, is what its std::uint8_t holds, so the cast loses nothing. OnBeginCalib goes
// through its setter, unlike the other events, because the timer has to be looked at again when it
// changes.
const TClassRegistrar kSetupSupporter{
    {"TSetupSupporter",
     "TComponent",
     Creator<TSetupSupporter>(),
     {
         Str<TSetupSupporter>("CompanyName", "",
                              [](TSetupSupporter& s, const String& v) { s.CompanyName = v; }),
         Str<TSetupSupporter>("CardNameA", "",
                              [](TSetupSupporter& s, const String& v) { s.CardNameA = v; }),
         Str<TSetupSupporter>("CardNameB", "",
                              [](TSetupSupporter& s, const String& v) { s.CardNameB = v; }),
         Bool<TSetupSupporter>("UseCardNameB", BoolText(TSetupSupporter::kDefaultUseCardNameB),
                               [](TSetupSupporter& s, bool v) { s.UseCardNameB = v; }),
         Str<TSetupSupporter>("CallHow", "",
                              [](TSetupSupporter& s, const String& v) { s.CallHow = v; }),
         Bool<TSetupSupporter>("MultiPort", BoolText(TSetupSupporter::kDefaultMultiPort),
                               [](TSetupSupporter& s, bool v) { s.MultiPort = v; }),
         Int<TSetupSupporter>(
             "Channels", IntToStr(TSetupSupporter::kDefaultChannels), {0, 255},
             [](TSetupSupporter& s, int v) { s.Channels = static_cast<std::uint8_t>(v); }),
         Bool<TSetupSupporter>("ChangeButtons", "False",
                               [](TSetupSupporter& s, bool v) { s.ChangeButtons = v; }),
         Bool<TSetupSupporter>("bSeries", BoolText(TSetupSupporter::kDefaultSeries),
                               [](TSetupSupporter& s, bool v) { s.bSeries = v; }),
         TemplateText("CardText", TSetupSupporter::kDefaultCardText,
                      TSetupSupporter::kCardTextFields, &TSetupSupporter::CardText),
         TemplateText("ChannelText", TSetupSupporter::kDefaultChannelText,
                      TSetupSupporter::kChannelTextFields, &TSetupSupporter::ChannelText),
         RtfFile("HelpFile", &TSetupSupporter::HelpRtf),
         RtfFile("SupportFile", &TSetupSupporter::SupportRtf),
         Event<TSetupSupporter, TNotifyEvent>(
             "OnBeginCalib",
             [](TSetupSupporter& s, TNotifyEvent e) { s.SetOnBeginCalib(std::move(e)); }),
         Event<TSetupSupporter, TPCIEvent>(
             "OnGetCardString",
             [](TSetupSupporter& s, TPCIEvent e) { s.OnGetCardString = std::move(e); }),
         Event<TSetupSupporter, TCalibEvent>(
             "OnGetCalibString",
             [](TSetupSupporter& s, TCalibEvent e) { s.OnGetCalibString = std::move(e); }),
         Event<TSetupSupporter, TNotifyEvent>(
             "OnStopButtonClick",
             [](TSetupSupporter& s, TNotifyEvent e) { s.OnStopButtonClick = std::move(e); }),
         Event<TSetupSupporter, TNotifyEvent>(
             "OnStartButtonClick",
             [](TSetupSupporter& s, TNotifyEvent e) { s.OnStartButtonClick = std::move(e); }),
     }}};
} // namespace

TSetupSupporter::TSetupSupporter(TComponent* AOwner) : TComponent(AOwner) {
    // The callback captures this, so the window must not outlive the object; the destructor gives
    // it back.
    FTimerWindow = AllocateHWnd([this](TMessage& Message) { TimerWndProc(Message); });
}

TSetupSupporter::~TSetupSupporter() {
    // Stopped directly: asking for a timer here could throw out of a destructor.
    KillTickTimer();
    // Comes after the timer is stopped, since the timer belongs to this window.
    DeallocateHWnd(FTimerWindow);
}

// Null while there is no application object or it has no main form; callers have to allow for
// that.
TForm* TSetupSupporter::MainForm() const {
    return Application ? Application->MainForm() : nullptr;
}

void TSetupSupporter::SetOnBeginCalib(TNotifyEvent Handler) {
    FOnBeginCalib = std::move(Handler);
    UpdateTimer();
}

// ---------------------------------------------------------------------------------------------
void TSetupSupporter::IdleStart(TObject* Sender, bool&) {
    // Cleared before the building starts, so that a later idle moment does not build a second
    // header and set of windows, even when BuildInterface throws.
    if (auto* app = As<TApplication>(Sender)) app->OnIdle = nullptr;
    BuildInterface();
}

// Runs once the properties are loaded, since the header, help and support texts are composed here
// from their values at this moment. An exception from the card handler passes through and skips
// the caption, the pending help and the timer update.
void TSetupSupporter::BuildInterface() {
    const String name = CardName();
    TForm* main = MainForm();
    // Checked before anything is created, so a failure here leaves no half-built interface behind.
    if (!main) throw EInvalidOperation("The setup supporter needs a main window");

    FHeaderLabel = new TLabel(main);
    FHeaderLabel->SetName("HeaderLabel");
    FHeaderLabel->SetAlign(alTop);
    FHeaderLabel->SetAlignment(taCenter);
    SetBoldFont(*FHeaderLabel, "Tahoma", 18, clBlack);
    FHeaderLabel->SetParent(main);

    FHelpForm = new THelpForm(main, HelpDocument());
    FTechForm = new TTechForm(main, SupportText(), SupportRtf,
                              [this](TObject* Sender) { HideOwnerForm(Sender); });

    String countReport;
    // False implies that FPCIForm exists: the path of CardListStep that leaves it null returns
    // true. The else branch below relies on this when it writes to the memo.
    const bool found = CardListStep(name, countReport);

    if (found) {
        // With the name AB and bSeries set, the header reads "AB Series Settings Program", or "No
        // AB Series Card Found" when the list stays empty.
        FHeaderLabel->SetCaption(name + (bSeries ? " Series" : "") + " Settings Program");
    } else {
        FPCIForm->PCIMemo->SetText(countReport.empty() ? String("No Card Found")
                                                       : "No Card Found\n" + countReport);
        FHeaderLabel->SetCaption("No " + name + (bSeries ? " Series Card" : "") + " Found");
    }

    // The help is only marked as pending here and not shown by this method; the mark is set before
    // the timer is updated.
    FHelpPending = ShowHelpAtStart;
    UpdateTimer();
}

// Returns whether the header may announce the settings program: true without a handler, or when at
// least one card gave a text. CountReport is filled in only when the count is above the limit.
bool TSetupSupporter::CardListStep(const String& Name, String& CountReport) {
    // A copy: the handler may replace itself while it runs.
    const TPCIEvent cardString = OnGetCardString;
    if (!cardString) {
        // Without a handler there is nothing to list: no menu command, no window, and the driver
        // library is not loaded from here.
        FPCIForm = nullptr;
        return true;
    }
    TForm* main = MainForm();

    if (TMainMenu* menu = main->Menu()) {
        TMenuItem* bar = menu->Items();
        for (int i = 0; i < bar->Count(); ++i) {
            TMenuItem* file = bar->Items(i);
            // The caption must match exactly, ampersand included. If no menu matches, the command
            // is left out but the list window is still built.
            if (file->Caption() != "&File") continue;
            auto* command = new TMenuItem(file);
            command->SetName("DisplayPCI");
            command->SetCaption("Display " + Name + " Cards Installed");
            command->OnClick = [this](TObject* Sender) { ShowPCIForm(Sender); };
            file->Insert(0, command);
            break;
        }
    }

    // The constructor of TPCIForm also shows the window, so it is on the screen before the driver
    // is asked and can carry the "No Card Found" text.
    FPCIForm = new TPCIForm(main, Name, [this](TObject* Sender) { HideOwnerForm(Sender); });
    TPCIForm& list = *FPCIForm;

    LoadDriver();
    // A missing GetNumCards counts as no cards.
    const std::int32_t count = GetNumCards ? GetNumCards() : 0;
    // Tested before the loop, so an absurd count does not lead to that many handler calls.
    if (count > kMaxCardsInOnePC) {
        CountReport = "The driver library reports " + IntToStr(count) +
                      " cards; one PC holds at most " + IntToStr(kMaxCardsInOnePC) + ".";
        return false;
    }
    if (count <= 0) return false;
    TStrings& lines = *list.PCIMemo->Lines();
    lines.Clear();
    // Added in one go: the memo lays out its whole text at every change. Cards listed before
    // a failing handler call stay listed.
    std::vector<String> texts;
    try {
        for (std::int32_t index = 0; index < count; ++index) {
            String text = cardString(this, index);
            // An empty text leaves the card out: three cards whose second text is empty make two
            // lines. If all are empty, the result is false although the driver counted cards.
            if (!text.empty()) texts.push_back(std::move(text));
        }
    } catch (...) {
        lines.AddStrings(texts);
        // Passed on after the lines are saved, so the caller still learns of the failure.
        throw;
    }
    lines.AddStrings(texts);
    return !texts.empty();
}

// Finds the window through the parent of the clicked control, so one handler serves both the
// support and the card-list window. It hides the form and does not destroy it, which lets
// ShowPCIForm bring the same list back.
void TSetupSupporter::HideOwnerForm(TObject* Sender) {
    auto* control = As<TControl>(Sender);
    if (!control || !control->Parent()) return;
    if (TForm* form = control->Parent()->ParentForm()) form->Hide();
}

void TSetupSupporter::ShowPCIForm(TObject*) {
    // Null until BuildInterface has run, and afterwards too when no card handler was set.
    if (!FPCIForm) return;
    FPCIForm->Show();
    FPCIForm->BringToFront();
}

// ---------------------------------------------------------------------------------------------
// The company and card names are plain text: RTF's own characters in them are escaped so that
// they show as written instead of changing the document's structure.
String TSetupSupporter::HelpDocument() const {
    // A document from the card's folder replaces the built-in text entirely; names and options are
    // not filled into it.
    if (!HelpRtf.empty()) return HelpRtf;
    const String company = RtfEscape(CompanyName);
    const String card = RtfEscape(CardName());
    String d;
    // The colour table has no empty first entry, so \cf0 is the dark grey, \cf1 yellow, \cf2 blue
    // and \cf3 red. The circle descriptions below depend on this order.
    d +=
        R"({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fswiss\fprq2\fcharset0 Verdana;}})"
        R"({\colortbl\red64\green64\blue64;\red255\green255\blue64;\red64\green64\blue255;)"
        R"(\red255\green64\blue64;}\viewkind4\uc1\pard\f0\fs32\cf0)"
        "\r\n"
        R"({\b )";
    d += company;
    d += " ";
    d += card;
    if (bSeries) d += " Series";
    // The brace closes the bold group opened before the company name, so the smaller text that
    // follows is not bold.
    d += " Settings Program}\\par\\par\\fs24\r\n";
    d += "This program will help you configure the option jumpers and settings associated with "
         "this product. You should have the product in-hand when first using this "
         "program.\\par\\par\r\n";
    d += R"({\cf1\fs24\b Yellow circles} provide information on configuring jumpers and )"
         "switches.\\par\\par\r\n";
    d += R"({\cf2\fs24\b Blue circles} are informational only. They provide information on )"
         "standard and optional features of the product family.\\par\\par\r\n";
    d += R"({\cf3\fs24\b Red circles} handle calibration and types of configuration that )"
         "require actually controlling the hardware device. Run this settings program again "
         "once the card is installed. ";
    d += R"(Repeat the {\cf1 setup circles} (using the same settings) to configure this )"
         R"(program, then perform the {\cf3 calibration circles}.\par\par)"
         "\r\n";
    d += R"(Mouse over the highlight circles to see configuration or information popups for )"
         R"({\cf1 setup}, {\cf2 features}, and {\cf3 calibration}. Click a highlight circle to )"
         "make its popup remain on-screen. ";
    d += "You can have all or as many of these popups onscreen at the same time as you "
         "desire.\\par\\par\r\n";
    if (MultiPort) {
        d += R"({\fs32\b Note:} Make sure to set the jumpers for each option group \emdash  )"
             "the configuration options for each port are handled identically; ";
        d += "this program only shows the setup once, but you need to perform this setup for "
             "each group of options on your device.\\par\\par\r\n";
    }
    // The same condition under which CardListStep adds the menu command, so the help does not
    // mention it when there is no handler.
    if (OnGetCardString) {
        d += "To see a list of ";
        d += card;
        d += " cards installed, click \"Display ";
        d += card;
        d += " Cards Installed\" under the File menu.\\par\\par\r\n";
    }
    // Closes the group opened by {\rtf1; text appended after it would lie outside the document.
    d += "}";
    return d;
}

// Plain text, so the names go in without RtfEscape, unlike in HelpDocument. CallHow lands in the
// middle of a sentence, after "You can call us", and has to read on from there.
String TSetupSupporter::SupportText() const {
    return "There are several ways to get technical support. First and fastest is to skim the "
           "relevant sections of the manual. However, some questions require personal "
           "assistance, and " +
           CompanyName + " stands ready to provide that help. You can call us " + CallHow +
           " for any of your product questions.\r\n\r\nIn order to provide the best and fastest "
           "support possible, we ask that you be at your computer when you call, and have the " +
           CompanyName + " product manual and Software Master CD at hand.";
}

// CardIndex counts from 0 and the shown number from 1, so index 0 gives 1. The names filled in
// here must match kCardTextFields, which decides what the CardText property accepts.
String TSetupSupporter::CardListText(std::int32_t CardIndex) const {
    return FillTemplate(CardText, {{"card", CardName()}, {"number", IntToStr(CardIndex + 1)}});
}
