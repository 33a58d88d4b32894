#pragma once
// `Settings --design DIR`: the card as it runs, with a designer laid over it. Every circle,
// panel, jumper and label shows its outline and name; each panel shows where its popup window
// will open beside the board; a status line tells the pointer's place in board and form
// coordinates and what lies under it. A circle, a panel or a control in a panel is placed by
// dragging it or a handle, or from the keyboard; Ctrl+S writes the bounds that changed back into
// the description and nothing else. Its drawing is in DesignWindowPaint.cpp.
#include "app/CardFolder.h"
#include "app/DesignModel.h"
#include "platform/controls/FormOverlay.h"

#include <functional>

class TMainForm;
class TStatusBar;
class TTimer;

class TDesignWindow : public TFormOverlay {
  public:
    struct TView {
        bool Outlines = true;
        bool Grid = false;
        int GridStep = 10;
    };
    static constexpr int kGridSteps[] = {5, 10, 20, 50};

    // Lays the designer over Form, which was read from Card; Saved hears each save: the text
    // the file held before and the text written.
    using TSavedEvent = std::function<void(const String& Before, const String& After)>;
    TDesignWindow(TMainForm& Form, const TCardDescription& Card, TView View, TSavedEvent Saved);
    ~TDesignWindow() override;

    TDesignModel& Model() { return FModel; }
    const TView& View() const { return FView; }

    // Where an item shows, in the form's client coordinates; for a panel, its popup window's
    // outer rectangle holds it (PopupFrame).
    TRect DisplayRect(int Index) const;
    TRect PopupFrame(int Index) const;
    // The pointer's place in board and form coordinates (form: as a panel's Left and Top
    // write it, with the board at its written place).
    TPoint BoardPoint(TPoint Client) const;
    TPoint FormPoint(TPoint Client) const;
    // The topmost item at a client point, or -1.
    int ItemAt(TPoint Client) const;
    String StatusText(int Panel) const;

    // Commands of the Design menu and the keys.
    bool Save();
    void UndoStep();
    void RedoStep();
    void ToggleOutlines();
    void ToggleGrid();
    void ChangeGridStep(int Direction);
    void SelectNext(bool Backward);
    // Moves the selection by (Dx, Dy), or with Resize moves its right and bottom edges.
    void Nudge(int Dx, int Dy, bool Resize);

    // The form's controls stand where the model says: panels at their popup's place.
    void PlaceControls();

    void Paint(TCanvas& Canvas) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, TPoint P) override;
    void MouseMove(TShiftState Shift, TPoint P) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, TPoint P) override;
    bool KeyDown(unsigned short Key, TShiftState Shift) override;

  private:
    struct TDrag {
        int Index = -1;
        TGrip Grip = TGrip::Move;
        TPoint Start;
        TRect From;
    };
    void BuildMenu();
    void BuildStatus();
    void UpdateStatus();
    void Changed();
    TPoint BoardShift() const;
    // The board item the circles lie on (the first one), or -1.
    int BoardItem() const;
    // The place of a panel's popup window in client coordinates.
    TPoint PopupPlace(int Index) const;
    std::optional<TGrip> GripAt(TPoint P) const;
    TRect HandleRect(TGrip Grip) const;
    void PaintGrid(TCanvas& Canvas) const;
    void PaintPopupFrame(TCanvas& Canvas, int Index) const;
    void PaintOutline(TCanvas& Canvas, int Index) const;
    void PaintSelection(TCanvas& Canvas) const;
    bool ConfirmClose();

    TMainForm& FMainForm;
    String FSourceName;
    TView FView;
    TSavedEvent FSaved;
    TDesignModel FModel;
    TDrag FDrag;
    TPoint FPointer{-1, -1};
    bool FPointerInside = false;
    String FMessage;
    TPoint FPlacedShift{INT32_MIN, INT32_MIN};
    TStatusBar* FStatus = nullptr;
    TTimer* FPlaceLater = nullptr;
    TMainMenu* FOwnMenu = nullptr;
    TMenuItem* FMenu = nullptr;
    TMenuItem* FOutlinesItem = nullptr;
    TMenuItem* FGridItem = nullptr;
    std::vector<TMenuItem*> FStepItems;
    TCloseEvent FFormClose;
};
