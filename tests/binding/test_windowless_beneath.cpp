// What a windowless control reads beneath itself on a window, which paints it again: the
// siblings below it that it overlaps, in their stacking order, and nothing above it; also after
// a sibling moved, came to the front or left.
#include "platform/controls/Forms.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// A windowless block of one colour.
class TBlock : public TGraphicControl {
  public:
    TBlock(TComponent* AOwner, TColor Fill) : TGraphicControl(AOwner), FFill(Fill) {}

  protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(FFill);
        Canvas()->FillRect(ClientRect());
    }

  private:
    TColor FFill;
};

// Reads, as it paints, the colours beneath three of its points.
class TReader : public TGraphicControl {
  public:
    using TGraphicControl::TGraphicControl;
    static constexpr TPoint kPoints[] = {{5, 5}, {15, 5}, {55, 5}};
    std::vector<TColor> Seen;

  protected:
    void Paint() override {
        Seen.clear();
        for (const TPoint p : kPoints)
            Seen.push_back(Canvas()->Pixel(p.X, p.Y));
    }
};

struct Board {
    TOwned<TForm> Form{new TForm(nullptr)};
    TPanel* Panel = nullptr;
    TBlock *A = nullptr, *B = nullptr, *Far = nullptr, *Above = nullptr;
    TReader* Reader = nullptr;

    // In stacking order: A, then B over A's right part, a block far away, the reader over A and
    // B, and a block above the reader over its third point. Many more blocks lie around them,
    // so that what the reader finds is picked among more than a few.
    Board() {
        Form->SetPosition(poDesigned);
        Form->SetBounds(100, 100, 420, 320);
        Panel = new TPanel(Form.get());
        Panel->SetBounds(0, 0, 400, 300);
        Panel->SetColor(clWhite);
        Panel->SetParent(Form.get());
        for (int i = 0; i < 40; ++i)
            Add(clGray, Bounds(100 + (i % 10) * 25, 100 + (i / 10) * 25, 20, 20));
        A = Add(clRed, Bounds(10, 10, 40, 40));
        B = Add(clGreen, Bounds(30, 10, 40, 40));
        Far = Add(clBlue, Bounds(360, 260, 20, 20));
        Reader = new TReader(Form.get());
        Reader->SetBounds(20, 20, 60, 20);
        Reader->SetParent(Panel);
        Above = Add(clYellow, Bounds(70, 20, 20, 20));
        Form->Show();
        Application->ProcessMessages();
    }
    TBlock* Add(TColor Fill, TRect R) {
        auto* b = new TBlock(Form.get(), Fill);
        b->SetBounds(R.Left, R.Top, R.Width(), R.Height());
        b->SetParent(Panel);
        return b;
    }
    std::vector<TColor> Read() {
        Panel->Invalidate();
        Panel->Update();
        return Reader->Seen;
    }
};

TEST(WindowlessBeneath, AReaderSeesTheSiblingsBelowItThatItOverlapsAsTheyStandNow) {
    struct Case {
        const char* What;
        std::function<void(Board&)> Change;
        std::vector<TColor> Seen;
    } const cases[] = {
        {"nothing", [](Board&) {}, {clRed, clGreen, clWhite}},
        {"the far block moves beneath the third point",
         [](Board& b) { b.Far->SetBounds(72, 22, 10, 10); },
         {clRed, clGreen, clBlue}},
        {"A comes to the front",
         [](Board& b) { b.A->BringToFront(); },
         {clWhite, clGreen, clWhite}},
        {"B leaves", [](Board& b) { b.B->SetParent(nullptr); }, {clRed, clRed, clWhite}},
        {"the reader comes to the front",
         [](Board& b) { b.Reader->BringToFront(); },
         {clRed, clGreen, clYellow}},
        {"a block joins over the second point and the reader comes to the front",
         [](Board& b) {
             b.Add(clBlue, Bounds(32, 22, 10, 10));
             b.Reader->BringToFront();
         },
         {clRed, clBlue, clYellow}},
        {"B grows under the third point",
         [](Board& b) { b.B->SetBounds(30, 10, 60, 40); },
         {clRed, clGreen, clGreen}},
    };
    for (const Case& c : cases) {
        Board board;
        ASSERT_EQ(board.Read(), (std::vector<TColor>{clRed, clGreen, clWhite})) << c.What;
        c.Change(board);
        EXPECT_EQ(board.Read(), c.Seen) << c.What;
    }
}

} // namespace
