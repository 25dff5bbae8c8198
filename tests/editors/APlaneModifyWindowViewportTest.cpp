// gtest first: Xlib defines None.
#include <gtest/gtest.h>

#include <Xm/ScrollBar.h>
#include <Xm/ScrolledW.h>
#include <Xm/Xm.h>

#include <algorithm>
#include <string>

#include "APlaneModifyWindowTest.h"
#include "toolkit/MatrixViewport.h"

// The plane window over planes whose drawing is larger than a window can be: how its scroll bars
// step through the whole drawing.

namespace {

using PlaneViewportTest = PlaneWindowTest;

struct StepCase {
    int width;
    int height;
    int zoom;
};

// Viewports along either side at both ends of the scale, and a drawing just below the limit.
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

TEST_F(PlaneViewportTest, AnArrowMovesAboutOneCellAndTheTroughOnePage) {
    for (const StepCase& c : kSteps) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " at " +
                     std::to_string(c.zoom));
        input = std::make_unique<AInputElem>(nullptr, 0, 0);
        input->SetInputPlaneSize(0, c.width, c.height);
        input->SetOutputPlaneSize(0, c.width, c.height);
        input->CreateData();
        input->GetStoredData().GetPlaneList() = PlaneList(c.width, c.height, 1);
        input->GetWorkingData().GetPlaneList() = PlaneList(c.width, c.height, 1);
        AInputModifyWindow* window = OpenInput();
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
