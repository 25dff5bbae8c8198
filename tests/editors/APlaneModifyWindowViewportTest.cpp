// gtest first: Xlib defines None.
#include <gtest/gtest.h>

#include <Xm/ScrollBar.h>
#include <Xm/ScrolledW.h>
#include <Xm/Xm.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>

#include "APlaneModifyWindowTest.h"
#include "editors/MatrixGridView.h"
#include "editors/PlaneCodec.h"
#include "model/data/PlaneList.h"
#include "model/elements/ElementHeader.h"
#include "model/format/ParseError.h"
#include "tests/support/screenshot/Screenshot.h"
#include "toolkit/Colors.h"
#include "toolkit/MatrixGeometry.h"
#include "toolkit/MatrixViewport.h"
#include "toolkit/ReadInt.h"

// What the plane window shows of large planes and stacks: how its scroll bars step through a
// drawing larger than a window can be, the marks of the value line over the plane after every
// redraw, and labels and fields that hold their largest values whole.

namespace {

using APlaneModifyWindowTest = PlaneWindowTest;

struct StepCase {
    int width;
    int height;
    int zoom;
};

// Viewports along either side at both ends of the scale, and a drawing just below the limit
// (whose arrow keeps the scrolled window's own step).
const StepCase kSteps[] = {
    {65536, 1, 12}, {65536, 1, 150}, {1, 65536, 12}, {1, 65536, 150},
    {7281, 1, 111}, {4096, 1, 100},  {1300, 1, 100},
};

// A widget's extent along or across a side.
int Extent(Widget w, bool horizontal) {
    Dimension width = 0, height = 0;
    XtVaGetValues(w, XmNwidth, &width, XmNheight, &height, nullptr);
    return horizontal ? width : height;
}

// The pixel of the whole drawing at the clip window's left or top edge.
int64_t ShownOrigin(Widget draw, bool horizontal) {
    const ViewOffset offset = MatrixAreaOffset(draw);
    Position x = 0, y = 0;
    XtVaGetValues(draw, XmNx, &x, XmNy, &y, nullptr);
    return horizontal ? offset.x - x : offset.y - y;
}

} // namespace

TEST_F(APlaneModifyWindowTest, AnArrowMovesAboutOneCellAndTheTroughOnePage) {
    for (const StepCase& c : kSteps) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " at " +
                     std::to_string(c.zoom));
        AInputModifyWindow* window = OpenBlankInput(c.width, c.height, 1);
        ASSERT_NE(window, nullptr);
        SetScaleZoom(window->GetZoomScale(), c.zoom);
        Widget draw = window->GetDrawArea();
        const bool horizontal = c.height == 1;
        Widget bar = nullptr;
        XtVaGetValues(window->GetDrawWindow(),
                      horizontal ? XmNhorizontalScrollBar : XmNverticalScrollBar, &bar, nullptr);
        ASSERT_NE(bar, nullptr);
        // One step a click, however slow the click: no repeat while the button is held.
        XtVaSetValues(bar, XmNinitialDelay, 60000, XmNrepeatDelay, 60000, nullptr);
        const int pitch = c.zoom / 4;
        const bool viewport = (horizontal ? c.width : c.height) * int64_t{pitch} + 21 > 32767;
        int minimum = 0, maximum = 0;
        XtVaGetValues(bar, XmNminimum, &minimum, XmNmaximum, &maximum, nullptr);
        XmScrollBarSetValues(bar, minimum, 0, 0, 0, True);
        Flush();

        // The arrow at the far end of the bar, then the trough just before it; again after the
        // window was made larger, which lays the scrolled window out anew.
        for (int resized = 0; resized < 2; resized++) {
            SCOPED_TRACE(resized ? "resized" : "as opened");
            if (resized) {
                Dimension width = 0, height = 0;
                XtVaGetValues(window->GetShell(), XmNwidth, &width, XmNheight, &height, nullptr);
                XtVaSetValues(window->GetShell(), XmNwidth, width + 40, XmNheight, height + 40,
                              nullptr);
                Flush();
                XmScrollBarSetValues(bar, minimum, 0, 0, 0, True);
                Flush();
            }
            const int clip = Extent(XtParent(draw), horizontal);
            const int along = Extent(bar, horizontal);
            const int across = Extent(bar, !horizontal);
            const int arrowAt = along - across / 2;
            const int troughAt = along - across - 4;
            int64_t before = ShownOrigin(draw, horizontal);
            ASSERT_TRUE(horizontal ? RealClickAt(bar, arrowAt, across / 2)
                                   : RealClickAt(bar, across / 2, arrowAt));
            Flush();
            const int64_t arrow = ShownOrigin(draw, horizontal) - before;
            // A pixel of the area is about cells * pitch / 32767 pixels of the drawing.
            const int64_t pixel =
                viewport ? (horizontal ? c.width : c.height) * int64_t{pitch} / 32767 + 1 : 1;
            if (viewport) {
                // About one cell, and never less than one pixel of the area.
                EXPECT_GE(arrow, 1);
                EXPECT_LE(arrow, std::max<int64_t>(pitch, pixel) + pixel);
                EXPECT_GE(arrow, pitch - pixel);
            }
            before = ShownOrigin(draw, horizontal);
            ASSERT_TRUE(horizontal ? RealClickAt(bar, troughAt, across / 2)
                                   : RealClickAt(bar, across / 2, troughAt));
            Flush();
            const int64_t page = ShownOrigin(draw, horizontal) - before;
            EXPECT_LE(page, clip);
            // Nine tenths of the clip, as below the limit, to the nearest pixel of the area.
            EXPECT_GE(page, clip * 9 / 10 - pixel);
        }
        input.reset();
        Flush();
    }
}

namespace {

// With QUIRAN_SCREENSHOTS set to a folder, the shell's window goes there as <name>.ppm.
void SaveScreenshot(Widget shell, const char* name) {
    EXPECT_TRUE(testshot::Save(XtDisplay(shell), XtWindow(shell), name)) << name;
}

// The pixels of the mark colour on the outline of value cell (x, y) as the window shows it now.
int MarkPixels(APlaneModifyWindow* window, int x, int y) {
    Widget draw = window->GetDrawArea();
    const PixelRect rect =
        MatrixHighlightRect(window->GetShownPlane().GetDimY(), window->GetZoom(), x, y, 1, 1);
    const ViewOffset offset = MatrixAreaOffset(draw);
    Display* display = XtDisplay(draw);
    XSync(display, False);
    XImage* image =
        XGetImage(display, XtWindow(draw), static_cast<int>(rect.x - offset.x),
                  static_cast<int>(rect.y - offset.y), static_cast<unsigned>(rect.width + 1),
                  static_cast<unsigned>(rect.height + 1), AllPlanes, ZPixmap);
    if (image == nullptr) return -1;
    int count = 0;
    for (int j = 0; j <= rect.height; j++) {
        for (int i = 0; i <= rect.width; i++) {
            if (XGetPixel(image, i, j) == GetYellow()) count++;
        }
    }
    XDestroyImage(image);
    return count;
}

std::string MatrixFile(int width, int height) {
    std::string text = "MATRIX {\n  DIMENSION: (" + std::to_string(width) + "," +
                       std::to_string(height) + ")\n  DATA {\n";
    for (int y = 0; y < height; y++)
        text += "    " + std::string(static_cast<size_t>(width), y % 2 ? '1' : '0') + "\n";
    return text + "  }\n}\n";
}

struct RedrawCase {
    const char* what;
    std::function<void(PlaneWindowTest&, APlaneModifyWindow*)> redraw;
};

void ScrollAwayAndBack(APlaneModifyWindow* window) {
    Widget bar = nullptr;
    XtVaGetValues(window->GetDrawWindow(), XmNhorizontalScrollBar, &bar, nullptr);
    int minimum = 0, maximum = 0, slider = 0;
    XtVaGetValues(bar, XmNminimum, &minimum, XmNmaximum, &maximum, XmNsliderSize, &slider, nullptr);
    XmScrollBarSetValues(bar, (maximum - slider) / 2, 0, 0, 0, True);
    Flush();
    XmScrollBarSetValues(bar, minimum, 0, 0, 0, True);
}

} // namespace

// Each way the plane is drawn again, on a small plane and on a viewport: the least significant
// cells of the line (East-West along row 0, at its left end) keep their marks.
TEST_F(APlaneModifyWindowTest, EveryRedrawDrawsTheValueMarksAgain) {
    const RedrawCase cases[] = {
        {"load",
         [](PlaneWindowTest&, APlaneModifyWindow* window) {
             const Matrix& shown = window->GetShownPlane();
             std::istringstream file(MatrixFile(shown.GetDimX(), shown.GetDimY()));
             ClearParseError();
             // What the file dialog's OK does: the reader refreshes the element's window.
             EXPECT_EQ(const_cast<Matrix&>(shown).Read(file, window->GetElement()), kNoError);
         }},
        {"expose",
         [](PlaneWindowTest&, APlaneModifyWindow* window) {
             Widget draw = window->GetDrawArea();
             XClearArea(XtDisplay(draw), XtWindow(draw), 0, 0, 0, 0, True);
         }},
        {"scroll", [](PlaneWindowTest&, APlaneModifyWindow* window) { ScrollAwayAndBack(window); }},
        {"zoom",
         [](PlaneWindowTest&, APlaneModifyWindow* window) {
             SetScaleZoom(window->GetZoomScale(), window->GetZoom() == 40 ? 44 : 40);
         }},
        {"plane",
         [](PlaneWindowTest&, APlaneModifyWindow* window) {
             PlaneWindowTest::Enter(window->GetPositionField(), window->GetPosition() ? 0 : 1);
         }},
        {"view",
         [](PlaneWindowTest&, APlaneModifyWindow* window) {
             PlaneWindowTest::Choose(window, "XZ-Plane");
             Flush();
             PlaneWindowTest::Choose(window, "XY-Plane");
         }},
        {"set all",
         [](PlaneWindowTest&, APlaneModifyWindow* window) {
             Click(PlaneWindowTest::Button(window, " Set All "));
         }},
        {"unset all",
         [](PlaneWindowTest&, APlaneModifyWindow* window) {
             Click(PlaneWindowTest::Button(window, " Unset All "));
         }},
        {"step", [](PlaneWindowTest&, APlaneModifyWindow* window) { window->ShowPlane(1); }},
        {"reset", [](PlaneWindowTest&, APlaneModifyWindow* window) { window->ReloadStack(); }},
        {"read",
         [](PlaneWindowTest&, APlaneModifyWindow* window) { window->RefreshModifyWindow(); }},
    };
    const std::pair<int, int> sizes[] = {{8, 8}, {65536, 1}};
    for (const std::pair<int, int>& size : sizes) {
        SCOPED_TRACE(std::to_string(size.first) + " x " + std::to_string(size.second));
        AInputModifyWindow* window = OpenBlankInput(size.first, size.second, 2);
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->GetCodecSettings().direction, kEastWest);
        ASSERT_EQ(window->GetCodecSettings().line, 0);
        EXPECT_GT(MarkPixels(window, 0, 0), 0) << "as opened";
        for (const RedrawCase& c : cases) {
            SCOPED_TRACE(c.what);
            c.redraw(*this, window);
            Flush();
            EXPECT_GT(MarkPixels(window, 0, 0), 0);
            EXPECT_GT(MarkPixels(window, 1, 0), 0);
        }
        // At the far end of the line, whichever end its least significant cell is at.
        ScrollToTopRight(window->GetDrawArea());
        const int last = size.first - 1;
        for (const char* direction : {"East-West", "West-East"}) {
            SCOPED_TRACE(direction);
            Choose(window, direction);
            Flush();
            EXPECT_GT(MarkPixels(window, last, 0), 0);
            EXPECT_GT(MarkPixels(window, last - 1, 0), 0);
        }
        input.reset();
        Flush();
    }
}

namespace {

// Whether the label lies inside the form that holds it and clear of the widget below it.
void ExpectWithinRow(Widget label, Widget below) {
    Position x = 0, y = 0, belowY = 0;
    Dimension width = 0, height = 0, formWidth = 0;
    XtVaGetValues(label, XmNx, &x, XmNy, &y, XmNwidth, &width, XmNheight, &height, nullptr);
    XtVaGetValues(XtParent(label), XmNwidth, &formWidth, nullptr);
    XtVaGetValues(below, XmNy, &belowY, nullptr);
    EXPECT_GE(x, 0);
    EXPECT_LE(x + width, formWidth);
    EXPECT_LE(y + height, belowY);
}

} // namespace

// The largest stack a file can declare and the farthest cell of it, in both windows at their
// default size.
TEST_F(APlaneModifyWindowTest, TheTopRowShowsTheLargestDimensionsAndPositionWhole) {
    MakeInput({"1000/0001", "0100/0011"});
    MakeOutput(99999, 1, 3);
    for (const bool inputWindow : {true, false}) {
        APlaneModifyWindow* window = inputWindow ? static_cast<APlaneModifyWindow*>(OpenInput())
                                                 : static_cast<APlaneModifyWindow*>(OpenOutput());
        ASSERT_NE(window, nullptr);
        SCOPED_TRACE(window->IsInput() ? "INPUT" : "OUTPUT");
        Dimension width = 0, height = 0;
        XtVaGetValues(window->GetShell(), XmNwidth, &width, XmNheight, &height, nullptr);
        EXPECT_EQ(width, 424);
        EXPECT_EQ(height, 591);
        if (!window->IsInput()) {
            // A real five-digit side.
            EXPECT_EQ(LabelText(window->GetDimLabel()), "[99999,1,3]");
            EXPECT_TRUE(ShowsWholeText(window->GetDimLabel()));
        }
        SetLabelText(window->GetDimLabel(),
                     PlaneDimensionsText(kMaxPlaneSize, kMaxPlaneSize, kMaxPlaneCount).c_str());
        SetLabelText(
            window->GetPosLabel(),
            PlanePositionText(kMaxPlaneSize - 1, kMaxPlaneSize - 1, kMaxPlaneCount - 1).c_str());
        Flush();
        EXPECT_TRUE(ShowsWholeText(window->GetDimLabel()));
        EXPECT_TRUE(ShowsWholeText(window->GetPosLabel()));
        Widget dimTitle = Child(window->GetShell(), "*Dim: ");
        ASSERT_NE(dimTitle, nullptr);
        Position posX = 0, dimTitleX = 0;
        Dimension posWidth = 0;
        XtVaGetValues(window->GetPosLabel(), XmNx, &posX, XmNwidth, &posWidth, nullptr);
        XtVaGetValues(dimTitle, XmNx, &dimTitleX, nullptr);
        EXPECT_LE(posX + posWidth, dimTitleX);
        Widget viewFrame = Child(window->GetShell(), "*view_frame");
        ASSERT_NE(viewFrame, nullptr);
        ExpectWithinRow(window->GetDimLabel(), viewFrame);
        // The view column still holds its buttons above the data frame.
        Widget lowest = Button(window, window->IsInput() ? " Load As Matrix " : " Save As Matrix ");
        Position buttonY = 0, fieldY = 0;
        Dimension fieldHeight = 0;
        XtVaGetValues(lowest, XmNy, &buttonY, nullptr);
        XtVaGetValues(window->GetPositionField(), XmNy, &fieldY, XmNheight, &fieldHeight, nullptr);
        EXPECT_GE(buttonY, fieldY + fieldHeight);
        SaveScreenshot(window->GetShell(),
                       window->IsInput() ? "input-window-largest" : "output-window-largest");
        // Each picture shows its own window.
        window->GetElement()->CloseModifyWindow();
        Flush();
    }
}

// A field takes and shows its extreme values whole: the last plane of a stack of more than
// 99 999 planes and the lowest offset of the widest plane, typed at the keyboard.
TEST_F(APlaneModifyWindowTest, ThePositionAndOffsetFieldsTakeTheirExtremes) {
    struct FieldCase {
        int width;
        int depth;
        const char* typed;
    };
    const FieldCase cases[] = {{1, 150000, "149999"}, {kMaxPlaneSize, 1, "-99998"}};
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.typed);
        input = std::make_unique<AInputElem>(nullptr, 0, 0);
        input->SetInputPlaneSize(0, c.width, 1);
        input->SetOutputPlaneSize(0, c.width, 1);
        input->CreateData();
        input->GetStoredData().GetPlaneList() = PlaneList(c.width, 1, c.depth);
        input->GetWorkingData().GetPlaneList() = PlaneList(c.width, 1, c.depth);
        AInputModifyWindow* window = OpenInput();
        ASSERT_NE(window, nullptr);
        const bool position = c.depth > 1;
        Widget field = position ? window->GetPositionField() : window->GetOffsetField();
        // xdotool takes a leading "-" for an option of its own: the sign is typed after.
        const bool negative = c.typed[0] == '-';
        ASSERT_TRUE(RealTypeInto(field, c.typed + (negative ? 1 : 0)));
        ASSERT_TRUE(
            testgui::RealKeys(window->GetShell(), negative ? "Home minus Return" : "Return"));
        EXPECT_EQ(position ? window->GetPosition() : window->GetCodecSettings().offset,
                  std::stoi(c.typed));
        EXPECT_EQ(testgui::TextOf(field), c.typed);
        Widget text = ReadIntGetText(field);
        short columns = 0;
        XtVaGetValues(text, XmNcolumns, &columns, nullptr);
        EXPECT_GE(columns, static_cast<short>(std::string(c.typed).size()));
        input.reset();
        Flush();
    }
}
