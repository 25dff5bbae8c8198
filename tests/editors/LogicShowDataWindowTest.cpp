// gtest first: Xlib defines None.
#include <gtest/gtest.h>

#include "editors/LogicShowDataWindow.h"

#include <Xm/ToggleB.h>

#include <memory>
#include <string>
#include <vector>

#include "ALogicModifyWindowTest.h"
#include "AMaskModifyWindowTest.h"
#include "EditorsTestSupport.h"
#include "LogicLabelsTest.h"
#include "editors/ExternalDataWindow.h"
#include "editors/MatrixGridView.h"
#include "model/data/ClockList.h"
#include "model/elements/ALogicElem.h"
#include "model/elements/ElementHeader.h"
#include "tests/support/LogicText.h"
#include "toolkit/MatrixGeometry.h"

namespace {

// A 6 x 4 plane of 2 x 2 PEs: three PEs to a row, two rows.
// PEs of one cell, each with one internal bit.
const std::string kOneCellLogic =
    LogicDataText({"(1,1)", {"d[0,0]"}, {}, "", {}, {"state"}, {"d[0,0] = state"}, false});

// Each PE is 2 x 2 cells with one output per cell and one internal bit, state, and its cell (1,1)
// copies its cell (0,0). The long-name test edits this text by finding these exact substrings, so
// changing their spelling or indentation breaks it.
const std::string kWideLogic = LogicDataText({"(2,2)",
                                              {"d[0,0]", "d[0,1]", "d[1,0]", "d[1,1]"},
                                              {},
                                              "",
                                              {},
                                              {"state"},
                                              {"d[1,1] = d[0,0]"},
                                              false});

// Each test starts with the clocks reset, an empty event queue and a 4 x 2 LOGIC element, and it
// is skipped when no X display could be opened.
class LogicShowDataWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (Editors().display == nullptr) GTEST_SKIP() << "no X server";
        // Reset clocks and an empty queue keep one test's run from stepping into the next.
        ResetClocks();
        Ui().queue.Clear();
        // Tests that need another plane size replace this element before they open the window.
        logic = MakeLogic(4, 2);
    }
    void TearDown() override {
        // The element goes first, taking its windows with it, and only then are the queue cleared
        // and the pending X work flushed.
        logic.reset();
        Ui().queue.Clear();
        Flush();
    }
    // Whatever output is asked for, the element keeps its single window in slot 0, so the lookup
    // always reads slot 0. The dynamic_cast gives nullptr if no LogicShowDataWindow is there.
    LogicShowDataWindow* Open(int index = 0) {
        logic->OpenShowDataWindow(index);
        Flush();
        return dynamic_cast<LogicShowDataWindow*>(logic->GetShowDataWindow(0));
    }
    // Black pixels of a cell of a matrix drawn into the area at the window's zoom.
    static int Ink(LogicShowDataWindow* window, Widget area, int dimY, int x, int y) {
        // The plane height matters because y counts up from the bottom row: in a plane 16 high, y
        // = 15 is the top row.
        const PixelRect cell = MatrixCellRect(dimY, window->GetZoom(), x, y);
        return BlackPixels(area, cell.x, cell.y, cell.width, cell.height);
    }
    static int OutputInk(LogicShowDataWindow* window, int x, int y) {
        // The height 2 fits only the fixture's 4 x 2 plane.
        return Ink(window, window->GetDrawArea(0), 2, x, y);
    }
    static int StateInk(LogicShowDataWindow* window) {
        // The internal matrix is one cell here, so its only cell is (0, 0) in a plane one high.
        return Ink(window, window->GetIntDrawArea(), 1, 0, 0);
    }
    static void MoveTo(LogicShowDataWindow* window, Widget area, int dimY, int x, int y) {
        int px = 0;
        int py = 0;
        // A pixel inside the cell at the present zoom gets a motion event, as the pointer would
        // send it.
        CellPixel(dimY, window->GetZoom(), x, y, &px, &py);
        SendMotion(area, px, py);
    }

    std::unique_ptr<ALogicElem> logic;
};

} // namespace

TEST_F(LogicShowDataWindowTest, EveryRequestGetsTheOneWindowOfAllOutputs) {
    // Asking for output 1 still yields the one window, which is kept as output number 0.
    LogicShowDataWindow* window = Open(1);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(logic->GetShowDataWindow(1), nullptr);
    EXPECT_EQ(window->GetOutputNumber(), 0);
    EXPECT_EQ(window->GetTitle(), std::string("Show Data LOGIC"));
    // Undefined: no PE, no internal data.
    EXPECT_FALSE(window->IsDefined());
    // The opening text has two trailing blanks, while the text written on motion has none.
    EXPECT_EQ(LabelText(window->GetOutLabel()), "not def.  ");
    EXPECT_TRUE(XtIsManaged(window->GetOutLabel()));
    EXPECT_FALSE(window->GetInternalData().has_value());
    // Over an undefined element the position label gives only the cell, with no pixel name after
    // it.
    MoveTo(window, window->GetDrawArea(0), 2, 1, 1);
    EXPECT_EQ(LabelText(window->GetOutLabel()), "not def.");
    EXPECT_EQ(LabelText(window->GetPosLabel()), "1,1");
    // A second request returns the same window rather than making another.
    logic->OpenShowDataWindow(0);
    EXPECT_EQ(logic->GetShowDataWindow(0), window);
    // Closing deletes the window and empties the element's slot.
    Click(window->GetCloseButton());
    Flush();
    EXPECT_EQ(logic->GetShowDataWindow(0), nullptr);
}

TEST_F(LogicShowDataWindowTest, FollowsASimulationRunAndThePEUnderThePointer) {
    ASSERT_EQ(Define(*logic, kSmallLogic), 0);
    LogicShowDataWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsDefined());
    // A defined element starts with ten blanks in this label.
    EXPECT_EQ(LabelText(window->GetOutLabel()), "          ");
    Widget shell = window->GetShell();
    // One label's widget name is its own text, blanks and colon included.
    for (const char* path :
         {"form.form_above_outputs. Internal Data of PE: ", "form.form_above_outputs.int_label",
          "form.form_above_outputs.int_scrollw"}) {
        EXPECT_NE(XtNameToWidget(shell, path), nullptr) << path;
    }
    EXPECT_EQ(LabelText(window->GetSimLabel()), " ");
    EXPECT_EQ(StateInk(window), 0);

    // Clock 1 (100 ticks, offset 0) and TIME 20: steps at 20, 120, 220.
    logic->Reset();
    // By 50 only the step at 20 has run, and with TIME 20 its label is 20 - 20 to 20, "0-20". By
    // 150 the step at 120 gives "100-120".
    Ui().queue.RunUntil(50);
    EXPECT_EQ(LabelText(window->GetSimLabel()), "0-20");
    EXPECT_GT(OutputInk(window, 0, 0), 0);
    EXPECT_EQ(OutputInk(window, 1, 0), 0);
    EXPECT_GT(OutputInk(window, 2, 1), 0);
    EXPECT_GT(StateInk(window), 0);
    Ui().queue.RunUntil(150);
    EXPECT_EQ(LabelText(window->GetSimLabel()), "100-120");
    EXPECT_EQ(OutputInk(window, 0, 0), 0);
    EXPECT_EQ(OutputInk(window, 2, 1), 0);

    // Cell (3, 1) lies in PE (1, 1), number 3, whose pixel (1, 0) is b.
    MoveTo(window, window->GetDrawArea(0), 2, 3, 1);
    EXPECT_EQ(LabelText(window->GetPosLabel()), "3,1 b");
    EXPECT_EQ(LabelText(window->GetOutLabel()), "1,1");
    EXPECT_EQ(window->GetCurrentPE(), 3);
    // The internal data shown equals the element's internal matrix of PE 3.
    ASSERT_TRUE(window->GetInternalData().has_value());
    EXPECT_EQ(*window->GetInternalData(), *logic->GetData().GetInternalMatrix(3));
    MoveTo(window, window->GetIntDrawArea(), 1, 0, 0);
    EXPECT_EQ(LabelText(window->GetIntLabel()), "s");
    // Leaving an area blanks that area's labels to a single space.
    SendCrossing(window->GetIntDrawArea(), LeaveNotify, 0, 0);
    EXPECT_EQ(LabelText(window->GetIntLabel()), " ");
    SendCrossing(window->GetDrawArea(0), LeaveNotify, 0, 0);
    EXPECT_EQ(LabelText(window->GetOutLabel()), " ");
    EXPECT_EQ(LabelText(window->GetPosLabel()), " ");

    // Frozen: the planes and the time stay, the internal data is the present one when drawn.
    XmToggleButtonSetState(window->GetUpdateToggle(), False, True);
    // The step at 220 runs, but the frozen window keeps showing the step at 120.
    Ui().queue.RunUntil(250);
    EXPECT_EQ(LabelText(window->GetSimLabel()), "100-120");
    EXPECT_EQ(OutputInk(window, 0, 0), 0);
    window->Redraw(1, 1);
    EXPECT_GT(StateInk(window), 0);
    // Turning updates back on catches up at once to the latest step, 200-220, with no further step
    // needed.
    XmToggleButtonSetState(window->GetUpdateToggle(), True, True);
    EXPECT_EQ(LabelText(window->GetSimLabel()), "200-220");
    EXPECT_GT(OutputInk(window, 0, 0), 0);
    Flush();
    SaveScreenshot(window->GetShell(), "logic_show_data_window");
}

TEST_F(LogicShowDataWindowTest, StoringNewDataRebuildsTheWindow) {
    ASSERT_EQ(Define(*logic, kSmallLogic), 0);
    LogicShowDataWindow* window = Open();
    ASSERT_NE(window, nullptr);
    logic->Reset();
    Ui().queue.RunUntil(50);
    MoveTo(window, window->GetDrawArea(0), 2, 3, 1);
    ASSERT_EQ(window->GetCurrentPE(), 3);

    // The PE dimension becomes 1 x 1, the equation at list position 2 is deleted, and OK stores
    // the new data while the show window stays open.
    logic->OpenModifyWindow();
    auto* modify = dynamic_cast<ALogicModifyWindow*>(logic->GetModifyWindow());
    ASSERT_NE(modify, nullptr);
    modify->ChangeDimension();
    AnswerTwo(modify->GetDimensionDialog(), "1", "1");
    ClickItem(modify->GetEquList(), 2);
    Click(modify->GetEquDel());
    Click(modify->GetOkButton());
    Flush();
    // OK also closes the modify window.
    EXPECT_EQ(logic->GetModifyWindow(), nullptr);
    int x = 0;
    int y = 0;
    ASSERT_TRUE(logic->GetPEDimension(x, y));
    EXPECT_EQ(x, 1);
    // PE 0 of eight, its state started at 0 again.
    EXPECT_EQ(window->GetCurrentPE(), 0);
    ASSERT_TRUE(window->GetInternalData().has_value());
    EXPECT_EQ(*window->GetInternalData(), *logic->GetData().GetInternalMatrix(0));
    EXPECT_EQ(StateInk(window), 0);
    // The pointer enters the rebuilt area again before it moves.
    SendCrossing(window->GetDrawArea(0), EnterNotify, 0, 0);
    MoveTo(window, window->GetDrawArea(0), 2, 3, 1);
    // With 1 x 1 PEs the 4 x 2 plane holds eight PEs numbered row by row: cell (3, 1) is PE 1 * 4
    // + 3 = 7.
    EXPECT_EQ(window->GetCurrentPE(), 7);
    // With one-cell PEs the PE coordinates equal the cell coordinates.
    EXPECT_EQ(LabelText(window->GetOutLabel()), "3,1");

    // A load that gives the element no PE dimension leaves no state to show.
    std::istringstream undefined("LOGICAL_DATA {\n  NOT_DEFINED\n}\n");
    // A read that returns 0 still leaves no PE dimension, and the window must drop its internal
    // data on the next redraw.
    ASSERT_EQ(logic->GetData().Read(undefined, true), 0);
    logic->RedrawShowDataWindows();
    EXPECT_FALSE(window->GetInternalData().has_value());
}

TEST_F(LogicShowDataWindowTest, LabelsShowTheirWholeTextAndTheLayoutSettles) {
    logic = MakeLogic(6, 4);
    ASSERT_EQ(Define(*logic, kWideLogic), 0);
    // Warnings the toolkit raises during the test are collected, and any of them fails the last
    // check.
    WarningRecorder recorder;
    LogicShowDataWindow* window = Open();
    ASSERT_NE(window, nullptr);
    // Every PE, and back over the ones passed, then off the plane.
    struct Cell {
        int x, y;
        const char* position;
        const char* pe;
    };
    // A cell's PE is its coordinates divided by 2, and its name is that of the remainder. For
    // example, (5, 3) lies in PE (2, 1) at pixel (1, 1), d[1,1], and (2, 3) lies in PE (1, 1) at
    // pixel (0, 1), d[0,1].
    for (const Cell& cell : {Cell{5, 3, "5,3 d[1,1]", "2,1"}, Cell{0, 0, "0,0 d[0,0]", "0,0"},
                             Cell{4, 2, "4,2 d[0,0]", "2,1"}, Cell{3, 1, "3,1 d[1,1]", "1,0"},
                             Cell{2, 3, "2,3 d[0,1]", "1,1"}}) {
        SCOPED_TRACE(cell.position);
        MoveTo(window, window->GetDrawArea(0), 4, cell.x, cell.y);
        Flush();
        EXPECT_EQ(LabelText(window->GetPosLabel()), cell.position);
        EXPECT_EQ(LabelText(window->GetOutLabel()), cell.pe);
        // The width is checked after each move because the text changes with every cell.
        EXPECT_TRUE(ShowsWholeText(window->GetPosLabel()));
        EXPECT_TRUE(ShowsWholeText(window->GetOutLabel()));
    }
    MoveTo(window, window->GetIntDrawArea(), 1, 0, 0);
    Flush();
    EXPECT_EQ(LabelText(window->GetIntLabel()), "state");
    EXPECT_TRUE(ShowsWholeText(window->GetIntLabel()));
    SendCrossing(window->GetDrawArea(0), LeaveNotify, 0, 0);

    // Names of the longest kind, stored while the window is open.
    const std::string longest(30, 'q');
    std::string block = kWideLogic;
    // The 13 characters are six blanks, the six of d[1,1] and the newline, so only the declaration
    // line is rewritten. The equation's left side and the first occurrence of state, the
    // declaration, follow.
    block.replace(block.find("      d[1,1]\n"), 13, "      " + longest + "\n");
    block.replace(block.find("d[1,1] = d[0,0]"), 6, longest);
    block.replace(block.find("state"), 5, std::string(30, 'W'));
    ASSERT_EQ(Define(*logic, block), 0);
    // The names are stored while the window is open, and the redraw makes it take them up.
    logic->RedrawShowDataWindows();
    MoveTo(window, window->GetDrawArea(0), 4, 5, 3);
    Flush();
    EXPECT_EQ(LabelText(window->GetPosLabel()), "5,3 " + longest);
    EXPECT_TRUE(ShowsWholeText(window->GetPosLabel()));
    EXPECT_TRUE(ShowsWholeText(window->GetOutLabel()));
    MoveTo(window, window->GetIntDrawArea(), 1, 0, 0);
    Flush();
    EXPECT_EQ(LabelText(window->GetIntLabel()), std::string(30, 'W'));
    EXPECT_TRUE(ShowsWholeText(window->GetIntLabel()));
    Flush();
    // An empty list means no layout pass raised a warning while the labels grew.
    EXPECT_EQ(recorder.Warnings(), std::vector<std::string>());
    SaveScreenshot(window->GetShell(), "logic_show_data_long_names");
}

TEST_F(LogicShowDataWindowTest, DeletingTheElementWithAllItsWindowsOpen) {
    ASSERT_EQ(Define(*logic, kSmallLogic), 0);
    ASSERT_NE(Open(), nullptr);
    logic->OpenExternalDataWindow();
    ExternalDataWindow* external =
        dynamic_cast<ExternalDataWindow*>(logic->GetExternalDataWindow());
    ASSERT_NE(external, nullptr);
    // The external data window's question, the modify window, its dimension dialog and the name
    // dialog are all up alongside the show window.
    external->AskCycles();
    logic->OpenModifyWindow();
    auto* modify = dynamic_cast<ALogicModifyWindow*>(logic->GetModifyWindow());
    ASSERT_NE(modify, nullptr);
    modify->ChangeDimension();
    ASSERT_NE(modify->GetDimensionDialog(), nullptr);
    logic->OpenSetNameDialog();
    // At least four popups are under the top level at this point.
    EXPECT_GE(PopupCount(Editors().topLevel), 4);
    // Deleting inside a dispatch does it as an event callback would, and afterwards every popup
    // must be gone.
    RunInDispatch([&] { logic.reset(); });
    Flush();
    EXPECT_EQ(PopupCount(Editors().topLevel), 0);
}

// A plane far wider than a window can be: the pointer on its last cell names that cell and its
// PE, at both ends of the zoom scale.
TEST_F(LogicShowDataWindowTest, PEsBeyondTheRangeOfIntHaveTheirInternalData) {
    // 65536 x 65536 PEs of one cell: the top right one is number 2^32 - 1.
    logic = MakeLogic(65536, 65536);
    ASSERT_EQ(Define(*logic, kOneCellLogic), 0);
    LogicShowDataWindow* window = Open();
    ASSERT_NE(window, nullptr);
    // 12 and 150 are the ends of the zoom scale the tests use.
    const int zoom = 12;
    SetScaleZoom(window->GetZoomScale(), zoom);
    Widget area = window->GetDrawArea(0);
    // The last cell sits at the right of the top row, since y counts upward.
    ScrollToTopRight(area);
    const ShownCell cell = CellOnScreen(area, 65536, zoom, 65535, 65535);
    EXPECT_TRUE(cell.seen) << cell.x << "," << cell.y;
    // The click goes through the X server at the middle of the cell, so the window's own hit
    // testing picks the PE.
    ASSERT_TRUE(RealClickAt(area, cell.x + cell.width / 2, cell.y + cell.height / 2));
    EXPECT_EQ(LabelText(window->GetOutLabel()), "65535,65535");
    // 65536 * 65536 - 1 needs 64 bits, since it is more than an int holds.
    EXPECT_EQ(window->GetCurrentPE(), int64_t{65536} * 65536 - 1);
    ASSERT_TRUE(window->GetInternalData().has_value());
    EXPECT_EQ(window->GetInternalData()->GetDimX(), 1);
}

TEST_F(LogicShowDataWindowTest, TheLastCellOfAVeryWidePlaneNamesItsPE) {
    logic = MakeLogic(65536, 4);
    ASSERT_EQ(Define(*logic, kWideLogic), 0);
    LogicShowDataWindow* window = Open();
    ASSERT_NE(window, nullptr);
    for (const int zoom : {12, 150}) {
        SCOPED_TRACE(zoom);
        SetScaleZoom(window->GetZoomScale(), zoom);
        Widget area = window->GetDrawArea(0);
        ScrollToTopRight(area);
        // Cell (65535, 3) with 2 x 2 PEs lies in PE (65535 / 2, 3 / 2) = (32767, 1), at pixel (1,
        // 1), so its name is d[1,1].
        const ShownCell cell = CellOnScreen(area, 4, zoom, 65535, 3);
        EXPECT_TRUE(cell.seen) << cell.x << "," << cell.y;
        ASSERT_TRUE(RealClickAt(area, cell.x + cell.width / 2, cell.y + cell.height / 2));
        EXPECT_EQ(LabelText(window->GetPosLabel()), "65535,3 d[1,1]");
        EXPECT_EQ(LabelText(window->GetOutLabel()), "32767,1");
    }
}

// At the window's default size, with no pointer yet to widen it: the farthest cell of the largest
// plane with the longest PE data name, the farthest PE, the longest internal data name.
TEST_F(LogicShowDataWindowTest, TheLabelsShowTheLargestValuesWholeAtTheDefaultSize) {
    logic = MakeLogic(kMaxPlaneSize, kMaxPlaneSize);
    ASSERT_EQ(Define(*logic, kOneCellLogic), 0);
    LogicShowDataWindow* window = Open();
    ASSERT_NE(window, nullptr);
    // The widget is named "*Output: " but its text is " PE: ". The position label must end before
    // it on its row.
    Widget peTitle = Child(window->GetShell(), "*Output: ");
    ASSERT_NE(peTitle, nullptr);
    ASSERT_EQ(LabelText(peTitle), " PE: ");
    const std::string farthest =
        std::to_string(kMaxPlaneSize - 1) + "," + std::to_string(kMaxPlaneSize - 1);
    // Both the undefined text and the farthest PE coordinates must fit.
    for (const char* pe : {"not def.  ", farthest.c_str()}) {
        SetLabelText(window->GetOutLabel(), pe);
        ExpectWholeInRow(window->GetOutLabel());
    }
    // Each name is checked in both labels that can show a data name.
    const std::vector<std::string> names = LongestLogicNames();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SetLabelText(window->GetPosLabel(), (farthest + " " + name).c_str());
        ExpectWholeInRow(window->GetPosLabel(), peTitle);
        SetLabelText(window->GetIntLabel(), name.c_str());
        ExpectWholeInRow(window->GetIntLabel());
    }
    // These widest names are left in the labels for the screenshot only, with no width check made
    // on them.
    SetLabelText(window->GetPosLabel(),
                 (farthest + " " + std::string(kLogicNameLength, 'W')).c_str());
    SetLabelText(window->GetIntLabel(), std::string(kLogicNameLength, 'W').c_str());
    Flush();
    SaveScreenshot(window->GetShell(), "logic_show_data_largest");
}
