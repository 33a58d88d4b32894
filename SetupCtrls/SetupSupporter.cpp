#include "SetupCtrls/SetupSupporter.h"

#include "SetupCtrls/BoardImage.h"
#include "driver/Driver.h"
#include "platform/RichText.h"
#include "platform/TypeInfo.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {
constexpr unsigned kTimerId = 1;
constexpr unsigned kTimerPeriodMs = 100;

// The help window is laid out for an 800 x 450 area and grows with larger screens.
constexpr long double kDesignScreenWidth = 800;
constexpr long double kDesignScreenHeight = 450;

constexpr unsigned kNoCalibHandlerFlags = MB_OK | MB_ICONWARNING | MB_SETFOREGROUND | MB_TOPMOST;
constexpr unsigned kTotalFailureFlags =
    MB_RETRYCANCEL | MB_ICONWARNING | MB_DEFBUTTON2 | MB_SETFOREGROUND | MB_TOPMOST;

const TAnchors kAllEdges{akLeft, akTop, akRight, akBottom};
const TAnchors kBottomOnly{akBottom};

void SetFont(TControl& C, const char* Name, int Size, TColor Color = clWindowText) {
    // Set as a whole: each change on its own would make a label measure its text again.
    TFont f;
    f.Assign(*C.Font());
    f.SetName(Name);
    f.SetSize(Size);
    f.SetStyle(TFontStyles{fsBold});
    f.SetColor(Color);
    C.Font()->Assign(f);
}

TButton* NewCloseButton(TForm& Owner, int Left, const TNotifyEvent& OnClick) {
    auto* b = new TButton(&Owner);
    b->SetName("CloseButton");
    b->SetBounds(Left, 105, 73, 25);
    b->SetCancel(true);
    b->SetCaption("Close");
    b->SetTabOrder(0);
    b->OnClick = OnClick;
    b->SetParent(&Owner);
    return b;
}

TMemo* NewReadOnlyMemo(TForm& Owner, const char* Name) {
    auto* m = new TMemo(&Owner);
    m->SetName(Name);
    m->SetBounds(8, 8, 305, 89);
    m->SetReadOnly(true);
    m->SetScrollBars(ssVertical);
    m->SetParent(&Owner);
    return m;
}

using namespace props;

// Declared defaults differ from the constructor's values for ChangeButtons: a stored False is
// the only way form data can switch it off.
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
         Bool<TSetupSupporter>("UseCardNameB", "False",
                               [](TSetupSupporter& s, bool v) { s.UseCardNameB = v; }),
         Str<TSetupSupporter>("CallHow", "",
                              [](TSetupSupporter& s, const String& v) { s.CallHow = v; }),
         Bool<TSetupSupporter>("MultiPort", "False",
                               [](TSetupSupporter& s, bool v) { s.MultiPort = v; }),
         Int<TSetupSupporter>(
             "Channels", "8", {0, 255},
             [](TSetupSupporter& s, int v) { s.Channels = static_cast<std::uint8_t>(v); }),
         Bool<TSetupSupporter>("ChangeButtons", "False",
                               [](TSetupSupporter& s, bool v) { s.ChangeButtons = v; }),
         Bool<TSetupSupporter>("bSeries", "True",
                               [](TSetupSupporter& s, bool v) { s.bSeries = v; }),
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

// ---------------------------------------------------------------------------------------------
THelpForm::THelpForm(TComponent* AOwner) : TForm(AOwner) {}

void THelpForm::StartButtonClick(TObject*) {
    Hide();
    TForm* main = Application ? Application->MainForm() : nullptr;
    if (!main) return;
    // Only the main window's own children: the board panel sits directly on it.
    for (int i = 0; i < main->ControlCount(); ++i) {
        if (auto* board = dynamic_cast<TBoardImage*>(main->Controls(i))) {
            board->Perform(WM_SHOWFIRSTHIGHLIGHT, 0, 0);
            return;
        }
    }
}

TTechForm::TTechForm(TComponent* AOwner) : TForm(AOwner) {}

TPCIForm::TPCIForm(TComponent* AOwner) : TForm(AOwner) {}

// ---------------------------------------------------------------------------------------------
TSetupSupporter::TSetupSupporter(TComponent* AOwner) : TComponent(AOwner) {
    FRunning = false;
    FHelpPending = false;
    FTimerWindow = AllocateHWnd([this](TMessage& Message) { TimerWndProc(Message); });
    UseCardNameB = false;
    MultiPort = false;
    Channels = 8;
    ChangeButtons = true;
    bSeries = true;
}

TSetupSupporter::~TSetupSupporter() {
    FRunning = false;
    // Stopped directly: asking for a timer here could throw out of a destructor.
    KillTimer(FTimerWindow, kTimerId);
    FTimerActive = false;
    DeallocateHWnd(FTimerWindow);
}

TForm* TSetupSupporter::MainForm() const {
    return Application ? Application->MainForm() : nullptr;
}

void TSetupSupporter::SetOnBeginCalib(TNotifyEvent Handler) {
    FOnBeginCalib = std::move(Handler);
    UpdateTimer();
}

// ---------------------------------------------------------------------------------------------
void TSetupSupporter::IdleStart(TObject* Sender, bool&) {
    if (auto* app = dynamic_cast<TApplication*>(Sender)) app->OnIdle = nullptr;
    BuildInterface();
}

void TSetupSupporter::BuildInterface() {
    const String name = CardName();
    TForm* main = MainForm();
    if (!main) throw EInvalidOperation("The setup supporter needs a main window");

    FHeaderLabel = new TLabel(main);
    FHeaderLabel->SetName("HeaderLabel");
    FHeaderLabel->SetAlign(alTop);
    FHeaderLabel->SetAlignment(taCenter);
    SetFont(*FHeaderLabel, "Tahoma", 18, clBlack);
    FHeaderLabel->SetParent(main);

    FHelpForm = new THelpForm(main);
    THelpForm& help = *FHelpForm;
    help.SetName("HelpForm");
    help.SetCaption("Instructions for Settings utility");
    help.SetFormStyle(fsStayOnTop);
    help.SetPosition(poMainFormCenter);

    help.HelpLabel = new TLabel(&help);
    help.HelpLabel->SetName("HelpLabel");
    help.HelpLabel->SetAlign(alTop);
    help.HelpLabel->SetAlignment(taCenter);
    help.HelpLabel->SetCaption("How to use this program");
    SetFont(*help.HelpLabel, "Verdana", 12);
    help.HelpLabel->SetParent(&help);

    help.HelpRich = new TRichEdit(&help);
    help.HelpRich->SetName("HelpRich");
    help.HelpRich->SetBounds(0, 24, 305, 73);
    help.HelpRich->SetReadOnly(true);
    help.HelpRich->SetScrollBars(ssVertical);
    help.HelpRich->SetParent(&help);
    help.HelpRich->SetColor(0x00DDDDDD);
    help.HelpRich->LoadFromRtf(HelpDocument());

    help.StartButton = new TButton(&help);
    TButton& start = *help.StartButton;
    start.SetName("StartButton");
    start.SetDefault(true);
    start.SetBounds(start.Left(), 105, 173, 25);
    start.SetCancel(true);
    start.SetCaption("Start");
    start.SetTabOrder(0);
    start.OnClick = [&help](TObject* Sender) { help.StartButtonClick(Sender); };
    start.SetParent(&help);

    help.SetClientWidth(help.HelpRich->Width());
    help.FitToControls();
    help.SetClientHeight(help.ClientHeight() + 8);
    help.HelpRich->SetAnchors(kAllEdges);
    start.SetLeft((help.ClientWidth() - start.Width()) / 2);
    start.SetAnchors(kBottomOnly);

    const long double s =
        std::max(1.0L, std::min(static_cast<long double>(Screen->Height()) / kDesignScreenHeight,
                                static_cast<long double>(Screen->Width()) / kDesignScreenWidth));
    help.SetClientWidth(static_cast<int>(RoundHalfEven(help.ClientWidth() * s)));
    help.SetClientHeight(static_cast<int>(RoundHalfEven(help.ClientHeight() * s)));

    FTechForm = new TTechForm(main);
    TTechForm& tech = *FTechForm;
    tech.SetName("TechForm");
    tech.SetCaption("Technical Support");
    tech.SetFormStyle(fsStayOnTop);
    tech.SetPosition(poDefaultPosOnly);
    tech.TechMemo = NewReadOnlyMemo(tech, "TechMemo");
    tech.TechMemo->SetText(SupportText());
    tech.CloseButton =
        NewCloseButton(tech, 165, [this](TObject* Sender) { HideOwnerForm(Sender); });
    tech.FitToControls();
    tech.TechMemo->SetAnchors(kAllEdges);
    tech.CloseButton->SetLeft((tech.ClientWidth() - tech.CloseButton->Width()) / 2);
    tech.CloseButton->SetAnchors(kBottomOnly);

    String countReport;
    const bool found = CardListStep(name, countReport);

    if (found) {
        FHeaderLabel->SetCaption(name + (bSeries ? " Series" : "") + " Settings Program");
    } else {
        FPCIForm->PCIMemo->SetText(countReport.empty() ? String("No Card Found")
                                                       : "No Card Found\n" + countReport);
        FHeaderLabel->SetCaption("No " + name + (bSeries ? " Series Card" : "") + " Found");
    }

    FHelpPending = true;
    UpdateTimer();
}

bool TSetupSupporter::CardListStep(const String& Name, String& CountReport) {
    // A copy: the handler may replace itself while it runs.
    const TPCIEvent cardString = OnGetCardString;
    if (!cardString) {
        FPCIForm = nullptr;
        return true;
    }
    TForm* main = MainForm();

    if (TMainMenu* menu = main->Menu()) {
        TMenuItem* bar = menu->Items();
        for (int i = 0; i < bar->Count(); ++i) {
            TMenuItem* file = bar->Items(i);
            if (file->Caption() != "&File") continue;
            auto* command = new TMenuItem(file);
            command->SetName("DisplayPCI");
            command->SetCaption("Display " + Name + " Cards Installed");
            command->OnClick = [this](TObject* Sender) { ShowPCIForm(Sender); };
            file->Insert(0, command);
            break;
        }
    }

    FPCIForm = new TPCIForm(main);
    TPCIForm& list = *FPCIForm;
    list.SetName("PCIForm");
    list.SetCaption(Name + " Cards installed");
    list.SetFormStyle(fsStayOnTop);
    list.SetPosition(poDefaultPosOnly);
    // Showing lets the window system re-measure the frame; the button's place comes from the
    // outer width the window was created with.
    const int createdWidth = list.Width();
    list.Show();
    list.PCIMemo = NewReadOnlyMemo(list, "PCIMemo");
    SetFont(*list.PCIMemo, "Tahoma", 10);
    list.CloseButton = NewCloseButton(list, (createdWidth - 73) / 2,
                                      [this](TObject* Sender) { HideOwnerForm(Sender); });
    list.FitToControls();
    list.PCIMemo->SetAnchors(kAllEdges);
    list.CloseButton->SetAnchors(kBottomOnly);

    LoadDriver();
    const std::int32_t count = GetNumCards ? GetNumCards() : 0;
    if (count > MaxCardsInOnePC) {
        CountReport = "The driver library reports " + IntToStr(count) +
                      " cards; one PC holds at most " + IntToStr(MaxCardsInOnePC) + ".";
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
            if (!text.empty()) texts.push_back(std::move(text));
        }
    } catch (...) {
        lines.AddStrings(texts);
        throw;
    }
    lines.AddStrings(texts);
    return !texts.empty();
}

void TSetupSupporter::HideOwnerForm(TObject* Sender) {
    auto* control = dynamic_cast<TControl*>(Sender);
    if (!control || !control->Parent()) return;
    if (TForm* form = control->Parent()->ParentForm()) form->Hide();
}

void TSetupSupporter::ShowPCIForm(TObject*) {
    if (!FPCIForm) return;
    FPCIForm->Show();
    FPCIForm->BringToFront();
}

// ---------------------------------------------------------------------------------------------
// The company and card names are plain text: RTF's own characters in them are escaped so that
// they show as written instead of changing the document's structure.
String TSetupSupporter::HelpDocument() const {
    const String company = RtfEscape(CompanyName);
    const String card = RtfEscape(CardName());
    String d;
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
    if (OnGetCardString) {
        d += "To see a list of ";
        d += card;
        d += " cards installed, click \"Display ";
        d += card;
        d += " Cards Installed\" under the File menu.\\par\\par\r\n";
    }
    d += "}";
    return d;
}

String TSetupSupporter::SupportText() const {
    return "There are several ways to get technical support. First and fastest is to skim the "
           "relevant sections of the manual. However, some questions require personal "
           "assistance, and " +
           CompanyName + " stands ready to provide that help. You can call us " + CallHow +
           " for any of your product questions.\r\n\r\nIn order to provide the best and fastest "
           "support possible, we ask that you be at your computer when you call, and have the " +
           CompanyName + " product manual and Software Master CD at hand.";
}

// ---------------------------------------------------------------------------------------------
void TSetupSupporter::UpdateTimer() {
    KillTimer(FTimerWindow, kTimerId);
    FTimerActive = false;
    if (!FRunning && !FHelpPending) return;
    if (!SetTimer(FTimerWindow, kTimerId, kTimerPeriodMs))
        throw EOutOfResources("Not enough timers available");
    FTimerActive = true;
}

void TSetupSupporter::SetRunning(bool Value) {
    if (Value == FRunning) return;
    FRunning = Value;
    UpdateTimer();
}

void TSetupSupporter::TimerWndProc(TMessage& Message) {
    if (Message.Msg != WM_TIMER) {
        Message.Result = DefWindowProc(FTimerWindow, Message.Msg, Message.WParam, Message.LParam);
        return;
    }
    // The report's own message loop keeps delivering ticks; a tick inside it would fail again
    // and stack report upon report.
    if (FInTickReport) return;
    try {
        TimerTick();
    } catch (...) {
        if (!Application) return;
        struct TReportOpen {
            bool& Flag;
            explicit TReportOpen(bool& F) : Flag(F) { Flag = true; }
            ~TReportOpen() { Flag = false; }
        } open(FInTickReport);
        Application->HandleException(this);
    }
}

void TSetupSupporter::TimerTick() {
    if (FHelpPending) {
        if (FHelpForm) {
            FHelpForm->Show();
            FHelpForm->BringToFront();
        }
        FHelpPending = false;
        UpdateTimer();
        return;
    }

    // Copies: a handler may replace itself while it runs.
    if (const TNotifyEvent begin = FOnBeginCalib) begin(this);
    const TCalibEvent calibString = OnGetCalibString;
    if (!calibString) {
        SetRunning(false);
        Application->MessageBox("Error: calibration begun, but OnGetCalibString isn't assigned.",
                                "OnGetCalibString Not Assigned", kNoCalibHandlerFlags);
        StopCalibration(this);
        return;
    }
    for (const TChannelView& view : FChannelViews)
        if (view.HiddenControl && *view.HiddenControl) (*view.HiddenControl)->Hide();
    bool itsAllBad = true;
    for (unsigned channel = 0; channel < Channels; ++channel) {
        const auto c = static_cast<std::uint8_t>(channel);
        const String text = calibString(this, c, itsAllBad);
        ShowChannelText(c, text);
    }
    if (!itsAllBad) return;
    SetRunning(false);
    const int answer = Application->MessageBox(
        "Total A/D failure. The card may not be installed, or it may be installed at a "
        "different base address.",
        "Total A/D failure", kTotalFailureFlags);
    if (answer == IDRETRY)
        SetRunning(true);
    else
        StopCalibration(this);
}

void TSetupSupporter::ShowChannelText(std::uint8_t Channel, const String& Text) {
    const String line = "Channel " + IntToStr(Channel) + "\t" + Text;
    for (const TChannelView& view : FChannelViews) {
        TStrings* lines = view.TextView ? *view.TextView : nullptr;
        if (!lines || Channel >= lines->Count()) continue;
        lines->SetStrings(Channel, line);
    }
}

void TSetupSupporter::StopCalibration(TObject*) {
    if (ChangeButtons) {
        for (const TChannelView& view : FChannelViews) {
            TButton* button = view.RunButton ? *view.RunButton : nullptr;
            if (!button) continue;
            button->OnClick = OnStartButtonClick;
            button->SetCaption("Start");
        }
    }
    SetRunning(false);
}

void TSetupSupporter::StartCalibration(const String& StopCaption) {
    SetRunning(true);
    if (!ChangeButtons) return;
    for (const TChannelView& view : FChannelViews) {
        TButton* button = view.RunButton ? *view.RunButton : nullptr;
        if (!button) continue;
        button->OnClick = OnStopButtonClick;
        button->SetCaption(StopCaption);
    }
}

void TSetupSupporter::AddChannelView(const TChannelView& View) {
    FChannelViews.push_back(View);
}
