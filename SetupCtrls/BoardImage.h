#pragma once
// The panel that shows the card's photograph; the highlight circles are its children.
#include "platform/controls/Forms.h"

#include <optional>

class TBoardHighlight;

// The program's own message: open and pin the popup of the board's First highlight.
constexpr unsigned WM_SHOWFIRSTHIGHLIGHT = 1186;

class TBoardImage : public TCustomPanel {
    PLATFORM_CLASS(TBoardImage, TCustomPanel)
  public:
    static constexpr bool kDefaultAutoSize = true;
    static constexpr bool kDefaultCenterOnForm = true;
    static constexpr bool kDefaultScale = true;
    static constexpr bool kDefaultCenter = false;
    static constexpr bool kDefaultStretch = false;
    static constexpr bool kDefaultTransparent = false;

    explicit TBoardImage(TComponent* AOwner);

    TBoardHighlight* First() const { return FFirst; }
    void SetFirst(TBoardHighlight* v) { FFirst = v; }
    TMainMenu* Menu() const { return FMenu; }
    void SetMenu(TMainMenu* v) { FMenu = v; }
    bool CenterOnForm() const { return FCenterOnForm; }
    void SetCenterOnForm(bool v) { FCenterOnForm = v; }
    bool Scale() const { return FScale; }
    void SetScale(bool v);
    bool Center() const { return FCenter; }
    void SetCenter(bool v);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool v);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool v);
    TPicture* Picture() const { return FPicture.get(); }
    void SetPicture(const TPicture& v) { FPicture->Assign(v); }

    TRect PictureRect() const;
    bool CanAutoSize(int& NewWidth, int& NewHeight) override;

    double Aspect() const { return FAspect; }
    // The panel's place at its first paint, before any centring: where the form data put it.
    int SavedLeft() const { return FSavedLeft; }
    int SavedTop() const { return FSavedTop; }

  protected:
    void Paint() override;
    void WndProc(TMessage& Message) override;
    void ParentRealigned() override;

  private:
    void PictureChanged(TObject* Sender);
    // Centres the panel on its parent's outer size, below what the parent aligns to its top
    // (the heading) and right of what it aligns to its left; a panel larger than that room
    // keeps its top-left corner in view and is cut at the right and bottom.
    void CentreOnParent();
    // What a centring is worked out from (the parent, its size and number of children) and the
    // place it gave. Every paint reads it, each circle's too, so a paint centres again only when
    // it changed; a change of an aligned sibling realigns the parent, which centres at once.
    struct TCentring {
        const TWinControl* Parent = nullptr;
        int ParentWidth = 0, ParentHeight = 0, Siblings = 0;
        TRect Bounds;
        bool operator==(const TCentring&) const = default;
    };
    TCentring CentringNow() const;
    void WMShowFirstHighlight(TMessage& Message);

    std::unique_ptr<TPicture> FPicture;
    bool FStretch = kDefaultStretch, FCenter = kDefaultCenter, FTransparent = kDefaultTransparent;
    bool FPainting = false;
    double FAspect = 1.0;
    bool FScale = kDefaultScale;
    TMainMenu* FMenu = nullptr;
    bool FCenterOnForm = kDefaultCenterOnForm;
    bool FPositionSaved = false;
    std::optional<TCentring> FCentred;
    int FSavedLeft = 0;
    int FSavedTop = 0;
    TBoardHighlight* FFirst = nullptr;
};
