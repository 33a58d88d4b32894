#pragma once
// What the designer knows of a card's controls: which ones can be placed, where the description
// writes each of them, what moved since the last save, and the steps to undo. Bounds are always
// as the description writes them: a circle's in its board, a control's in its panel, a panel's
// in the main window with the board at its written place.
#include "platform/controls/FormDataWriter.h"
#include "platform/controls/Forms.h"

#include <vector>

enum class TDesignKind { Board, Circle, Panel, Control };

// What a drag takes hold of: the whole item, or one of its edges or corners.
enum class TGrip { Move, Left, Top, Right, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

struct TDesignItem {
    TControl* Control = nullptr;
    String Name;
    String ClassName;
    TDesignKind Kind = TDesignKind::Control;
    int Parent = -1; // the item it lies in, or -1
    int Line = 0;    // of its "object" in the description
    bool Movable = false;
    TRect Saved;  // as the file on disk writes it
    TRect Bounds; // as it stands now
};

// One change of one item's bounds, by name, so that it outlives a reload of the card.
struct TBoundsStep {
    String Name;
    TRect From;
    TRect To;
};

class TDesignModel {
  public:
    // An item for every control that the description names, in its order; Form holds them.
    void Build(TForm& Form, const TFormTextObject& Layout);
    const std::vector<TDesignItem>& Items() const { return FItems; }
    int IndexOf(const String& Name) const;

    int Selected() const { return FSelected; }
    void Select(int Index);
    // The next (or previous) item that can be moved after the selection, going round.
    int NextMovable(int From, bool Backward) const;

    // R as far as the description can hold it: sizes and places within the ranges the reader
    // accepts, a circle kept on its board and a control in its panel where it fits. The edges
    // that Grip does not hold stay where they are.
    TRect Constrain(int Index, TRect R, TGrip Grip) const;
    // Moves an item without an undo step (the steps of a drag).
    void SetBounds(int Index, const TRect& R);
    // Ends a change that began at From: one step to undo, if anything changed.
    void Commit(int Index, const TRect& From);
    bool CanUndo() const { return !FUndo.empty(); }
    bool CanRedo() const { return !FRedo.empty(); }
    // The name of the item changed, or empty when there was nothing to do.
    String Undo();
    String Redo();

    bool Modified() const;
    // The bounds that differ from the file's, each field only where it differs.
    std::vector<TBoundsEdit> Edits() const;
    // What stands now is what the file writes.
    void MarkSaved();
    // After the card was read again: the unsaved bounds, the steps to undo and the selection
    // of the old model, for the items that still exist.
    void TakeOver(const TDesignModel& Old);

  private:
    bool Apply(const TBoundsStep& Step, bool Forward);
    void AddItems(const TFormTextObject& O, TForm& Form, int ParentItem);
    std::vector<TDesignItem> FItems;
    int FSelected = -1;
    std::vector<TBoundsStep> FUndo;
    std::vector<TBoundsStep> FRedo;
};
