// gtest first: Xlib defines None.
#include <gtest/gtest.h>

#include "editors/ShowDataWindow.h"

#include <Xm/ScrollBar.h>
#include <Xm/ScrolledW.h>
#include <Xm/ToggleB.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "EditorsTestSupport.h"
#include "editors/MatrixGridView.h"
#include "model/data/ClockList.h"
#include "model/elements/ElementHeader.h"
#include "model/elements/ElementType.h"
#include "toolkit/MatrixGeometry.h"
#include "toolkit/MatrixViewport.h"
#include "toolkit/OwnedXmString.h"
#include "toolkit/ReadInt.h"

struct SimLabelCase {
    SimTime last;
    uint32_t delay;
    const char* text;
};

// The label is last - delay to last, so 100 with delay 10 gives "90-100". When the delay is larger
// than last, only last is shown ("5"), and before any run the label is a single space.
TEST(ShowDataWindow, SimLabelShowsTheSpanOfTheLastStep) {
    const SimLabelCase cases[] = {
        {kNeverSimulated, 0, " "},
        {100, 10, "90-100"},
        {3, 3, "0-3"},
        {0, 0, "0-0"},
        {5, 10, "5"}, // the delay reaches back before time 0
        {4294967294u, 1, "4294967293-4294967294"},
    };
    for (const SimLabelCase& c : cases) {
        SCOPED_TRACE(c.last);
        EXPECT_EQ(SimLabelText(c.last, c.delay), c.text);
    }
}

TEST(ShowDataWindow, AreaSizeIsAQuarterOfTheZoomPerCellPlusTheMargin) {
    // A cell takes zoom / 4 pixels, in integer division, plus a margin of 21: 12 gives 3 * 16 +
    // 21, 150 gives 37 * 16 + 21, and 100 with one cell gives 25 + 21 = 46.
    EXPECT_EQ(ShowDataAreaSize(12, 16), 3 * 16 + 21);
    EXPECT_EQ(ShowDataAreaSize(150, 16), 37 * 16 + 21);
    EXPECT_EQ(ShowDataAreaSize(100, 1), 46);
}

namespace {

class ShowDataWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (Editors().display == nullptr) GTEST_SKIP() << "no X server";
        Ui().queue.Clear();
        // Save requests are cleared so that each test counts only its own.
        Host().requests.clear();
    }
    void TearDown() override {
        element.reset();
        Ui().queue.Clear();
        Flush();
    }
    // Index 0 is the window of all outputs, and index n shows output n alone, which is pane n - 1.
    // The static_cast assumes the slot holds a ShowDataWindow.
    ShowDataWindow* Open(int outputs, int index) {
        element = std::make_unique<ATestElem>(kMask, 1, outputs);
        element->OpenShowDataWindow(index);
        Flush();
        return static_cast<ShowDataWindow*>(element->GetShowDataWindow(index));
    }
    // The element's window of output 0 opened, at the zoom.
    ShowDataWindow* OpenAtZoom(int zoom) {
        element->OpenShowDataWindow(0);
        auto* window = static_cast<ShowDataWindow*>(element->GetShowDataWindow(0));
        if (window == nullptr) return nullptr;
        Flush();
        SetScaleZoom(window->GetZoomScale(), zoom);
        return window;
    }
    static Widget HorizontalBar(ShowDataWindow* window) {
        Widget bar = nullptr;
        XtVaGetValues(window->GetScrolledWindow(0), XmNhorizontalScrollBar, &bar, nullptr);
        return bar;
    }
    // Black pixels in cell (x, y) of output index as the window shows it now.
    int CellInk(ShowDataWindow* window, int index, int x, int y) {
        // The plane's own height places the row, since y counts up from the bottom.
        const Matrix* plane = element->GetOutputPlane(index);
        const PixelRect cell = MatrixCellRect(plane->GetDimY(), window->GetZoom(), x, y);
        return BlackPixels(window->GetDrawArea(index), cell.x, cell.y, cell.width, cell.height);
    }

    std::unique_ptr<ATestElem> element;
};

} // namespace

TEST_F(ShowDataWindowTest, AllOutputsGetAPaneEachAndANumberToSave) {
    ShowDataWindow* window = Open(3, 0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetTitle(), std::string("Show Data MASK"));
    for (int i = 0; i < 3; i++)
        EXPECT_NE(window->GetDrawArea(i), nullptr) << i;
    EXPECT_TRUE(XtIsManaged(window->GetOutLabel()));
    ASSERT_NE(window->GetOutputField(), nullptr);
    int32_t number = 0;
    ASSERT_TRUE(ReadIntGetValue(window->GetOutputField(), &number));
    // The output field starts at 1, and its numbers count from 1: 3 saves plane index 2.
    EXPECT_EQ(number, 1);
    SetText(ReadIntGetText(window->GetOutputField()), "3");
    Click(window->GetSaveButton());
    ASSERT_EQ(Host().requests.size(), 1u);
    EXPECT_TRUE(Host().requests[0].save);
    EXPECT_EQ(Host().requests[0].kind, kMatrixFile);
    EXPECT_EQ(Host().requests[0].object, element->GetOutputPlane(2));
    // An output the element lacks saves nothing.
    SetText(ReadIntGetText(window->GetOutputField()), "4");
    Click(window->GetSaveButton());
    EXPECT_EQ(Host().requests.size(), 1u);
}

TEST_F(ShowDataWindowTest, OneOutputAloneHasNoNumberAndSavesThatOutput) {
    // Window 3 holds only pane 2: no output field, no pane 0 and an unmanaged output label.
    ShowDataWindow* window = Open(3, 3);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetOutputField(), nullptr);
    EXPECT_EQ(window->GetDrawArea(0), nullptr);
    EXPECT_NE(window->GetDrawArea(2), nullptr);
    EXPECT_FALSE(XtIsManaged(window->GetOutLabel()));
    Click(window->GetSaveButton());
    ASSERT_EQ(Host().requests.size(), 1u);
    EXPECT_EQ(Host().requests[0].object, element->GetOutputPlane(2));
    // The element keeps one window per slot.
    element->OpenShowDataWindow(3);
    EXPECT_EQ(element->GetShowDataWindow(3), window);
    // Slot 4 lies beyond the three outputs, so nothing opens.
    element->OpenShowDataWindow(4);
    EXPECT_EQ(element->GetShowDataWindow(4), nullptr);
}

TEST_F(ShowDataWindowTest, FollowsARunningSimulation) {
    ShowDataWindow* window = Open(1, 0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(LabelText(window->GetSimLabel()), " ");
    // The clock has period 10 and offset 0; with TIME 3 the steps fall at 3, 13, 23 and 33, so
    // running to 35 gives four steps.
    ASSERT_EQ(SetClock(0, 10, 0), 1);
    element->SetClock(1);
    element->SetTime(3);
    std::vector<std::string> labels;
    std::vector<int> ink;
    // The hook runs after each step and reads the label and the cell the element drew for that
    // step.
    element->afterStep = [&] {
        Flush();
        labels.push_back(LabelText(window->GetSimLabel()));
        ink.push_back(CellInk(window, 0, element->steps - 1, 0));
    };
    element->Reset();
    Ui().queue.RunUntil(35);

    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[0], "0-3");
    EXPECT_EQ(labels[1], "10-13");
    EXPECT_EQ(labels[2], "20-23");
    EXPECT_EQ(labels[3], "30-33");
    for (size_t i = 0; i < ink.size(); i++)
        EXPECT_GT(ink[i], 0) << i;
    // A cell the run has not reached is blank.
    EXPECT_EQ(CellInk(window, 0, 5, 0), 0);
    // The clock is removed again so that later tests start without it.
    ResetClocks();
}

// Runs ever longer: right after each step, before any event is served, the label shows its whole
// text (it is drawn, and as wide as the text) and the Update toggle begins after it.
TEST_F(ShowDataWindowTest, LastSimulatedShowsItsWholeTextAtEveryStep) {
    ShowDataWindow* window = Open(1, 0);
    ASSERT_NE(window, nullptr);
    // With a period of a billion and TIME 10, steps fall at 10, 1000000010 and so on, up to
    // 4000000010, which is beyond the range of a 32-bit int.
    ASSERT_EQ(SetClock(0, 1000000000, 0), 1);
    element->SetClock(1);
    element->SetTime(10);
    Widget label = window->GetSimLabel();
    std::vector<std::string> labels;
    element->afterStep = [&] {
        // XSync waits until the server has done the drawing, without serving any events, so the
        // pixels read are those left by the step itself.
        XSync(XtDisplay(label), False);
        const std::string text = LabelText(label);
        SCOPED_TRACE(text);
        labels.push_back(text);
        Dimension width = 0, height = 0, margin = 0, left = 0, right = 0, shadow = 0, highlight = 0;
        XmRenderTable table = nullptr;
        Position x = 0;
        XtVaGetValues(label, XmNwidth, &width, XmNheight, &height, XmNmarginWidth, &margin,
                      XmNmarginLeft, &left, XmNmarginRight, &right, XmNshadowThickness, &shadow,
                      XmNhighlightThickness, &highlight, XmNrenderTable, &table, XmNx, &x, nullptr);
        OwnedXmString string(text.c_str());
        // The width the label needs is its text width plus margins, shadow and highlight on both
        // sides and the extra left and right margins.
        const int needed =
            XmStringWidth(table, string.Get()) + 2 * (margin + shadow + highlight) + left + right;
        EXPECT_GE(width, needed);
        Position toggleX = 0;
        XtVaGetValues(window->GetUpdateToggle(), XmNx, &toggleX, nullptr);
        EXPECT_GE(toggleX, x + needed);
        EXPECT_GT(BlackPixels(label, 0, 0, width, height), 0);
    };
    element->Reset();
    Ui().queue.RunUntil(4000000010u);

    const std::vector<std::string> expected = {"0-10", "1000000000-1000000010",
                                               "2000000000-2000000010", "3000000000-3000000010",
                                               "4000000000-4000000010"};
    EXPECT_EQ(labels, expected);
    ResetClocks();
}

TEST_F(ShowDataWindowTest, AFrozenDisplayIgnoresStepsUntilUpdateIsOn) {
    ShowDataWindow* window = Open(2, 0);
    ASSERT_NE(window, nullptr);
    element->SetTime(2);
    // A step at 1 with TIME 2 gives "1-3".
    Ui().queue.Schedule(1, element.get(), 0);
    Ui().queue.RunUntil(5);
    Flush();
    EXPECT_EQ(LabelText(window->GetSimLabel()), "1-3");
    EXPECT_GT(CellInk(window, 1, 0, 0), 0);

    XmToggleButtonSetState(window->GetUpdateToggle(), False, True);
    EXPECT_EQ(window->GetUpdate(), 0);
    // The step at 6 runs, as the step count of 2 shows, but the frozen window keeps its label and
    // leaves cell 1 blank.
    Ui().queue.Schedule(6, element.get(), 0);
    Ui().queue.RunUntil(10);
    Flush();
    EXPECT_EQ(element->steps, 2);
    EXPECT_EQ(LabelText(window->GetSimLabel()), "1-3");
    EXPECT_EQ(CellInk(window, 1, 1, 0), 0);

    XmToggleButtonSetState(window->GetUpdateToggle(), True, True);
    Flush();
    // Turning on shows the step at 6 at once: 6 - 2 to 6.
    EXPECT_EQ(LabelText(window->GetSimLabel()), "6-8");
    EXPECT_GT(CellInk(window, 1, 1, 0), 0);
}

TEST_F(ShowDataWindowTest, PositionLabelChangesOnlyBetweenCells) {
    ShowDataWindow* window = Open(2, 0);
    ASSERT_NE(window, nullptr);
    Widget area = window->GetDrawArea(1);
    const int zoom = window->GetZoom();
    const PixelRect cell = MatrixCellRect(16, zoom, 2, 15); // top row
    SendCrossing(area, EnterNotify, cell.x + 1, cell.y + 1);
    // The output label counts from 1, so pane 1 shows "2".
    EXPECT_EQ(LabelText(window->GetOutLabel()), "2");
    EXPECT_EQ(LabelText(window->GetPosLabel()), "2,15");
    XmString mark = XmStringCreateLocalized(const_cast<char*>("mark"));
    // The label is overwritten by hand so the test can see whether the next motion rewrites it.
    XtVaSetValues(window->GetPosLabel(), XmNlabelString, mark, nullptr);
    XmStringFree(mark);
    SendMotion(area, cell.x + 2, cell.y + 2);
    // Moving within the same cell leaves the label alone: it is rewritten only when the cell
    // changes.
    EXPECT_EQ(LabelText(window->GetPosLabel()), "mark");
    SendMotion(area, cell.x + CellPitch(zoom) + 1, cell.y + 1);
    EXPECT_EQ(LabelText(window->GetPosLabel()), "3,15");
    // (2, 2) lies in the margin, outside every cell, so the label is blanked.
    SendMotion(area, 2, 2); // the margin
    EXPECT_EQ(LabelText(window->GetPosLabel()), " ");
    SendCrossing(area, LeaveNotify, 0, 0);
    EXPECT_EQ(LabelText(window->GetOutLabel()), " ");
}

// Windows of one output, of all outputs, and of the twelfth output.
struct LayoutCase {
    int outputs;
    int index;
};

// Each count appears with index 0, all outputs, and with its last output alone.
const LayoutCase kLayouts[] = {{1, 0}, {1, 1}, {2, 0}, {2, 2}, {12, 0}, {12, 12}};

TEST_F(ShowDataWindowTest, ThePointerOverEveryPlaneLeavesTheLabelsWholeAndTheLayoutSettled) {
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(std::to_string(c.outputs) + " outputs, window " + std::to_string(c.index));
        WarningRecorder recorder;
        ShowDataWindow* window = Open(c.outputs, c.index);
        ASSERT_NE(window, nullptr);
        const int zoom = window->GetZoom();
        // The window of all outputs has panes 0 to outputs - 1, while a single-output window has
        // only pane index - 1.
        const int first = c.index == 0 ? 0 : c.index - 1;
        const int last = c.index == 0 ? c.outputs - 1 : c.index - 1;
        for (int index : {last, first}) {
            Widget area = window->GetDrawArea(index);
            const std::pair<int, int> cells[] = {{0, 0}, {15, 15}, {9, 12}};
            for (const std::pair<int, int>& cell : cells) {
                const PixelRect rect = MatrixCellRect(16, zoom, cell.first, cell.second);
                SendCrossing(area, EnterNotify, rect.x + 1, rect.y + 1);
                SendMotion(area, rect.x + 2, rect.y + 2);
                Flush();
                EXPECT_EQ(LabelText(window->GetPosLabel()),
                          std::to_string(cell.first) + "," + std::to_string(cell.second));
                EXPECT_TRUE(ShowsWholeText(window->GetPosLabel()));
                // Only the window of all outputs manages the output label.
                if (XtIsManaged(window->GetOutLabel())) {
                    EXPECT_EQ(LabelText(window->GetOutLabel()), std::to_string(index + 1));
                    EXPECT_TRUE(ShowsWholeText(window->GetOutLabel()));
                }
            }
            SendCrossing(area, LeaveNotify, 0, 0);
        }
        Flush();
        EXPECT_EQ(recorder.Warnings(), std::vector<std::string>());
        // The element is dropped to close its window before the next case opens another.
        element.reset();
        Flush();
    }
}

TEST_F(ShowDataWindowTest, ZoomResizesTheAreas) {
    ShowDataWindow* window = Open(1, 0);
    ASSERT_NE(window, nullptr);
    for (int zoom : {12, 150}) {
        window->ZoomChanged(zoom);
        Dimension width = 0, height = 0;
        XtVaGetValues(window->GetDrawArea(0), XmNwidth, &width, XmNheight, &height, nullptr);
        EXPECT_EQ(width, ShowDataAreaSize(zoom, 16));
        EXPECT_EQ(height, ShowDataAreaSize(zoom, 16));
    }
}

struct WidePlaneCase {
    int width;
    int height;
    int zoom; // 0: the zoom the window picks
};

// Sizes whose drawing is a multiple of 65536 pixels wide (wrapped to a width of 0, which X
// refuses with an error that ends the program), and the largest planes at both ends of the scale.
TEST_F(ShowDataWindowTest, EveryPlaneSizeGetsAnAreaThatXTakes) {
    const WidePlaneCase cases[] = {
        {65529, 1, 0}, {7281, 1, 108}, {7281, 1, 111}, {65536, 1, 12}, {1, 65536, 150},
    };
    for (const WidePlaneCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " at " +
                     std::to_string(c.zoom));
        element = std::make_unique<ATestElem>(kMask, 1, 1);
        element->SetOutputPlaneSize(0, c.width, c.height);
        element->OpenShowDataWindow(0);
        auto* window = static_cast<ShowDataWindow*>(element->GetShowDataWindow(0));
        ASSERT_NE(window, nullptr);
        if (c.zoom != 0) window->ZoomChanged(c.zoom);
        // XSync brings any X error over the area's size back now, within this case.
        XSync(Editors().display, False);
        Flush();
        Dimension width = 0, height = 0;
        XtVaGetValues(window->GetDrawArea(0), XmNwidth, &width, XmNheight, &height, nullptr);
        // Both sides must stay within 1 to 32767, the range of an X position.
        EXPECT_GE(width, 1);
        EXPECT_LE(width, 32767);
        EXPECT_GE(height, 1);
        EXPECT_LE(height, 32767);
        element.reset();
        Flush();
    }
}

// The last cell of planes far wider or taller than a window can be is shown set, and the pointer
// on it names it.
TEST_F(ShowDataWindowTest, TheLastCellOfEveryPlaneSizeIsShownAndNamed) {
    const WidePlaneCase cases[] = {
        {65529, 1, 0},  {7281, 1, 100},  {7281, 1, 108}, {7281, 1, 111},  {7281, 1, 120},
        {65536, 1, 12}, {65536, 1, 150}, {1, 65536, 12}, {1, 65536, 150}, {40, 30, 100},
    };
    for (const WidePlaneCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " at " +
                     std::to_string(c.zoom));
        element = std::make_unique<ATestElem>(kMask, 1, 1);
        element->SetOutputPlaneSize(0, c.width, c.height);
        // Only the last cell is set, so ink there shows that it was drawn.
        element->GetOutputPlane(0)->SetBit(c.width - 1, c.height - 1, 1);
        element->OpenShowDataWindow(0);
        auto* window = static_cast<ShowDataWindow*>(element->GetShowDataWindow(0));
        ASSERT_NE(window, nullptr);
        Flush();
        if (c.zoom != 0) SetScaleZoom(window->GetZoomScale(), c.zoom);
        Widget area = window->GetDrawArea(0);
        // The last cell lies at the right of the top row, since y counts upward.
        ScrollToTopRight(area);
        const ShownCell cell =
            CellOnScreen(area, c.height, window->GetZoom(), c.width - 1, c.height - 1);
        EXPECT_TRUE(cell.seen) << cell.x << "," << cell.y;
        EXPECT_GT(BlackPixels(area, cell.x, cell.y, cell.width, cell.height), 0);
        ASSERT_TRUE(RealClickAt(area, cell.x + cell.width / 2, cell.y + cell.height / 2));
        EXPECT_EQ(LabelText(window->GetPosLabel()),
                  std::to_string(c.width - 1) + "," + std::to_string(c.height - 1));
        element.reset();
        Flush();
    }
}

// Scrolled anywhere along a plane far wider than a window can be, the window shows the cells
// that lie there, each set cell inked and each clear one not.
TEST_F(ShowDataWindowTest, AScrolledViewportShowsTheCellsWhereItIsScrolledTo) {
    const int kWidth = 30000, kHeight = 2, kZoom = 12;
    element = std::make_unique<ATestElem>(kMask, 1, 1);
    element->SetOutputPlaneSize(0, kWidth, kHeight);
    Matrix* plane = element->GetOutputPlane(0);
    // A fixed seed gives the same pseudo-random pattern of set and clear cells on every run.
    unsigned seed = 5;
    for (int y = 0; y < kHeight; y++) {
        for (int x = 0; x < kWidth; x++) {
            seed = seed * 1103515245u + 12345u;
            plane->SetBit(x, y, (seed >> 16) & 1);
        }
    }
    ShowDataWindow* window = OpenAtZoom(kZoom);
    ASSERT_NE(window, nullptr);
    Widget area = window->GetDrawArea(0);
    Widget bar = HorizontalBar(window);
    ASSERT_NE(bar, nullptr);
    int maximum = 0, slider = 0;
    XtVaGetValues(bar, XmNmaximum, &maximum, XmNsliderSize, &slider, nullptr);
    // The largest value the slider can take is the maximum minus the slider size.
    const int end = maximum - slider;
    auto expectCellsAsSet = [&] {
        const ShownCell first = CellOnScreen(area, kHeight, kZoom, 0, 0);
        Position areaX = 0;
        XtVaGetValues(area, XmNx, &areaX, nullptr);
        // The cell at the clip's left edge, from where the first cell would be.
        const int from = std::max(0, (-areaX - first.x) / CellPitch(kZoom));
        int seen = 0;
        // At most 200 columns from the left edge are checked, which is enough to cover the clip.
        for (int x = from; x < std::min(kWidth, from + 200); x++) {
            for (int y = 0; y < kHeight; y++) {
                const ShownCell cell = CellOnScreen(area, kHeight, kZoom, x, y);
                if (!cell.seen) continue;
                seen++;
                const bool inked = BlackPixels(area, cell.x, cell.y, cell.width, cell.height) > 0;
                EXPECT_EQ(inked, (*plane)(x, y) == 1) << "cell " << x << "," << y;
            }
        }
        // Requiring more than 20 cells seen keeps the check from passing on an empty view.
        EXPECT_GT(seen, 20);
    };
    // Long jumps expose the whole clip; short steps leave most of the old picture in place.
    for (const int value : {0, 5, end * 37 / 100, end * 37 / 100 + 7, end / 2, end - 20, end, 3}) {
        SCOPED_TRACE(value);
        // Passing True as the notify argument runs the scroll callbacks, as a drag would.
        XmScrollBarSetValues(bar, value, 0, 0, 0, True);
        // Two flushes let the scroll and the redraw after it finish before the pixels are read.
        Flush();
        Flush();
        expectCellsAsSet();
    }
    // A narrower window shows another part at the same scroll position, and exposes nothing.
    SCOPED_TRACE("narrower");
    XmScrollBarSetValues(bar, end / 2, 0, 0, 0, True);
    Flush();
    Dimension shellWidth = 0;
    XtVaGetValues(window->GetShell(), XmNwidth, &shellWidth, nullptr);
    // The shell becomes 120 pixels narrower.
    XtVaSetValues(window->GetShell(), XmNwidth, static_cast<Dimension>(shellWidth - 120), nullptr);
    Flush();
    Flush();
    expectCellsAsSet();
}

TEST_F(ShowDataWindowTest, CloseDeletesItAndTheNextWindowKeepsItsSize) {
    ShowDataWindow* window = Open(1, 0);
    ASSERT_NE(window, nullptr);
    // The height is read back after it is set, since the value the toolkit kept is the one the
    // next window must open with.
    XtVaSetValues(window->GetScrolledWindow(0), XmNheight, 180, nullptr);
    Flush();
    Dimension stored = 0;
    XtVaGetValues(window->GetScrolledWindow(0), XmNheight, &stored, nullptr);
    Click(window->GetCloseButton());
    EXPECT_EQ(element->GetShowDataWindow(0), nullptr);
    element->OpenShowDataWindow(0);
    window = static_cast<ShowDataWindow*>(element->GetShowDataWindow(0));
    ASSERT_NE(window, nullptr);
    Dimension height = 0;
    XtVaGetValues(window->GetScrolledWindow(0), XmNheight, &height, nullptr);
    EXPECT_EQ(height, stored);
}

TEST_F(ShowDataWindowTest, RebuildFollowsANewOutputCountEvenWhileFrozen) {
    ShowDataWindow* window = Open(2, 0);
    ASSERT_NE(window, nullptr);
    // The window is frozen first to show that a rebuild is not held back by the frozen state.
    window->SetUpdate(0);
    // The element keeps its windows through a pin change only here: Rebuild is what a type
    // calls when its outputs changed under an open window.
    window->Rebuild();
    // Two outputs give a last pane index of 1.
    EXPECT_EQ(window->GetLastIndex(), 1);
    window->SetUpdate(1);
    EXPECT_EQ(window->GetUpdate(), 1);
}

TEST_F(ShowDataWindowTest, APinChangeOrTheElementGoingClosesTheWindows) {
    Open(2, 0);
    element->OpenShowDataWindow(2);
    ASSERT_NE(element->GetShowDataWindow(2), nullptr);
    // Changing the pin count closes every show window, and a window opened after that is closed
    // when the element is deleted.
    ASSERT_EQ(element->SetPinCount(1, 1, 0), 1);
    EXPECT_EQ(element->GetShowDataWindow(0), nullptr);
    element->OpenShowDataWindow(1);
    element.reset();
    Flush();
}

TEST_F(ShowDataWindowTest, AReplacedPlaneIsDrawnAtItsOwnSize) {
    ShowDataWindow* window = Open(1, 0);
    ASSERT_NE(window, nullptr);
    // The plane is swapped for one of 8 x 4, and the refresh must size the area from that plane's
    // own dimensions.
    element->SetOutputPlaneSize(0, 8, 4);
    element->GetOutputPlane(0)->SetBit(7, 3, 1);
    element->RefreshShowDataWindows();
    Flush();
    Dimension width = 0, height = 0;
    XtVaGetValues(window->GetDrawArea(0), XmNwidth, &width, XmNheight, &height, nullptr);
    EXPECT_EQ(width, ShowDataAreaSize(window->GetZoom(), 8));
    EXPECT_EQ(height, ShowDataAreaSize(window->GetZoom(), 4));
    EXPECT_GT(CellInk(window, 0, 7, 3), 0);
}

TEST_F(ShowDataWindowTest, TitleHoldsANameOfAnyLength) {
    element = std::make_unique<ATestElem>(kMask, 1, 1);
    const std::string name(400, 'x'); // as a file may give it
    element->SetName(name.c_str());
    element->OpenShowDataWindow(0);
    ShowDataWindow* window = static_cast<ShowDataWindow*>(element->GetShowDataWindow(0));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetTitle(), "Show Data " + name);
    char* title = nullptr;
    XtVaGetValues(window->GetShell(), XmNtitle, &title, nullptr);
    EXPECT_EQ(std::string(title), "Show Data " + name);
}

// At the window's default size, with no pointer yet to widen it: the farthest cell of the largest
// plane, the highest output number and the latest time a run reaches.
TEST_F(ShowDataWindowTest, TheLabelsShowTheLargestValuesWhole) {
    for (int outputs : {1, 2, 12}) {
        SCOPED_TRACE(outputs);
        // Index 0 gives the window of all outputs, whose labels start at their default widths.
        ShowDataWindow* window = Open(outputs, 0);
        ASSERT_NE(window, nullptr);
        const std::string cell =
            std::to_string(kMaxPlaneSize - 1) + "," + std::to_string(kMaxPlaneSize - 1);
        SetLabelText(window->GetPosLabel(), cell.c_str());
        SetLabelText(window->GetOutLabel(), std::to_string(kMaxPinCount).c_str());
        // With delay 0 the label reads 4294967294-4294967294, the longest span a run reaches.
        SetLabelText(window->GetSimLabel(), SimLabelText(4294967294u, 0).c_str());
        Flush();
        EXPECT_TRUE(ShowsWholeText(window->GetPosLabel()));
        EXPECT_TRUE(ShowsWholeText(window->GetSimLabel()));
        // Only windows of more than one output are held to the output label.
        if (outputs > 1) {
            EXPECT_TRUE(ShowsWholeText(window->GetOutLabel()));
        }
        element.reset();
        Flush();
    }
}

// One click on the arrow of a viewport's scroll bar moves about one cell, as in the plane windows,
// whose tests try every side and zoom.
TEST_F(ShowDataWindowTest, AViewportsArrowMovesAboutOneCell) {
    const int kWidth = 4096, kZoom = 100; // a pixel of the area is about 3 of the drawing
    element = std::make_unique<ATestElem>(kMask, 1, 1);
    element->SetOutputPlaneSize(0, kWidth, 1);
    ShowDataWindow* window = OpenAtZoom(kZoom);
    ASSERT_NE(window, nullptr);
    Widget area = window->GetDrawArea(0);
    Widget bar = HorizontalBar(window);
    ASSERT_NE(bar, nullptr);
    // One step for the click, however slow: no repeat while the button is held.
    XtVaSetValues(bar, XmNinitialDelay, 60000, XmNrepeatDelay, 60000, nullptr);
    // This gives the drawing pixel at the clip's left edge: the area's offset into the drawing
    // minus its x within the clip.
    auto shownOrigin = [&] {
        Position x = 0;
        XtVaGetValues(area, XmNx, &x, nullptr);
        return MatrixAreaOffset(area).x - x;
    };
    const int64_t before = shownOrigin();
    Dimension width = 0, height = 0;
    XtVaGetValues(bar, XmNwidth, &width, XmNheight, &height, nullptr);
    // The click lands at the right end of the bar, half its height in from the edge, which is
    // where its right arrow sits.
    ASSERT_TRUE(RealClickAt(bar, width - height / 2, height / 2));
    Flush();
    const int64_t moved = shownOrigin() - before;
    // The move must come within 4 pixels of one cell pitch.
    EXPECT_GE(moved, CellPitch(kZoom) - 4);
    EXPECT_LE(moved, CellPitch(kZoom) + 4);
}
