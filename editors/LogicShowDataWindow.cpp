/*
 * Extends the stock show-data window for LOGIC elements. Over output 0 it outlines the processing
 * element (PE) block under the pointer and names the cell and its PE data. A lower strip draws the
 * internal data of the current PE and names the bit under the pointer. The base class calls the
 * overrides to add and lay out widgets, resize, redraw and report pointer moves. Between calls
 * this class keeps the PE dimension, the outline origin and the current PE number. The PE
 * dimension is read again in the constructor, in Rebuild and on every pointer move, and a missing
 * or non-positive dimension turns the PE features off.
 */
#include "editors/LogicShowDataWindow.h"

#include <Xm/DrawingA.h>
#include <Xm/Form.h>
#include <Xm/LabelG.h>
#include <Xm/ScrolledW.h>

#include <iostream>
#include <string>

#include "editors/MatrixGridView.h"
#include "model/elements/ALogicElem.h"
#include "model/elements/ElementHeader.h"
#include "toolkit/Colors.h"
#include "toolkit/FormAttachments.h"
#include "toolkit/MatrixDraw.h"
#include "toolkit/MatrixViewport.h"
#include "toolkit/OwnedXmString.h"
#include "toolkit/WidgetHelpers.h"

namespace {

// Fixed heights of the internal-data scrolled window and of its drawing area.
const int kInternalViewHeight = 77; // pixels
const int kInternalAreaHeight = 45;
// Only motion and leave events; InternalPointerEvent blanks the bit name on both.
const EventMask kInternalEvents = PointerMotionMask | ButtonMotionMask | LeaveWindowMask;
// Ten characters, as kTenBlanks is, so both fit the label's reserved width.
const char* const kNotDefined = "not def.  ";
const char* const kTenBlanks = "          ";

LogicShowDataWindow* Self(XtPointer self) {
    return static_cast<LogicShowDataWindow*>(self);
}

void InternalExposeCallback(Widget area, XtPointer self, XtPointer call) {
    Self(self)->Exposed(area, static_cast<XmDrawingAreaCallbackStruct*>(call)->event);
}

void InternalEventHandler(Widget, XtPointer self, XEvent* event, Boolean*) {
    Self(self)->InternalPointerEvent(event);
}

} // namespace

// Only LOGIC elements get this window. Its widgets are built after construction, as in the stock
// window's maker.
ElementView* LogicShowDataWindow::Make(AElement& element, const ViewRequest&) {
    ALogicElem* logic = dynamic_cast<ALogicElem*>(&element);
    if (logic == nullptr) {
        std::cerr << "LogicShowDataWindow::Make: no LOGIC element" << std::endl;
        return nullptr;
    }
    auto* window = new LogicShowDataWindow(logic, element.GetShowDataGeometry());
    window->CreateWidgets();
    return window;
}

LogicShowDataWindow::LogicShowDataWindow(ALogicElem* element, ShowDataGeometry& geometry)
    : ShowDataWindow(element, 0, geometry), int_label(nullptr), int_drawarea(nullptr), peWidth(0),
      peHeight(0), defined(0), currentPE(-1), originX(-1), originY(-1), internalCell(-1),
      logicElement(element) {
    ReadPEDimension();
    // When a dimension exists, PE 0 is current from the start, so its internal data shows before
    // the pointer moves.
    currentPE = defined ? 0 : -1;
}

void LogicShowDataWindow::ReadPEDimension() {
    int x = 0;
    int y = 0;
    defined = logicElement->GetPEDimension(x, y);
    peWidth = defined ? x : 0;
    peHeight = defined ? y : 0;
    // For example, a reported dimension of 4 by 0 leaves peWidth at 4 but sets defined to 0, so no
    // later step divides by peHeight.
    if (peWidth <= 0 || peHeight <= 0) defined = 0;
}

std::optional<Matrix> LogicShowDataWindow::GetInternalData() const {
    if (currentPE < 0) return std::nullopt;
    return logicElement->GetData().GetInternalMatrix(currentPE);
}

void LogicShowDataWindow::CreateExtraWidgets() {
    // The base window's output title and label are reused as the PE title and the PE coordinates.
    SetLabel(outputTitle, " PE: ");
    SetLabel(outLabel, defined ? kTenBlanks : kNotDefined);
    XtVaSetValues(outLabel, XmNalignment, XmALIGNMENT_BEGINNING, nullptr);
    // The window is made wide enough for the largest values at once, so that the pointer never
    // finds a label cut: the farthest cell of the largest plane with the widest PE data name,
    // the farthest PE.
    const std::string farthest =
        std::to_string(kMaxPlaneSize - 1) + "," + std::to_string(kMaxPlaneSize - 1);
    ReserveLabelWidth(outLabel, kNotDefined);
    ReserveLabelWidth(outLabel, farthest.c_str());
    XtVaSetValues(posLabel, XmNrecomputeSize, False, nullptr);
    // The position label shows the cell and the PE data name together, as in "12,7 name".
    ReserveLabelWidth(posLabel, (farthest + " " + WidestLogicName(posLabel)).c_str());

    OwnedXmString titleText(" Internal Data of PE: ");
    Widget title = XtVaCreateManagedWidget(" Internal Data of PE: ", xmLabelGadgetClass, lowerForm,
                                           XmNlabelString, titleText.Get(), XmNleftAttachment,
                                           XmATTACH_FORM, XmNtopAttachment, XmATTACH_FORM, nullptr);
    OwnedXmString blanks(kTenBlanks);
    int_label = XtVaCreateManagedWidget("int_label", xmLabelGadgetClass, lowerForm, XmNlabelString,
                                        blanks.Get(), XmNalignment, XmALIGNMENT_BEGINNING,
                                        XmNleftAttachment, XmATTACH_WIDGET, XmNleftWidget, title,
                                        XmNrecomputeSize, False, XmNrightAttachment, XmATTACH_FORM,
                                        XmNtopAttachment, XmATTACH_FORM, nullptr);
    ReserveLabelWidth(int_label, WidestLogicName(int_label).c_str());
    Widget scrolled = XtVaCreateManagedWidget(
        "int_scrollw", xmScrolledWindowWidgetClass, lowerForm, XmNscrollingPolicy, XmAUTOMATIC,
        XmNtraversalOn, False, XmNheight, kInternalViewHeight, XmNleftAttachment, XmATTACH_FORM,
        XmNrightAttachment, XmATTACH_FORM, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, title,
        XmNbottomAttachment, XmATTACH_FORM, nullptr);
    Widget vertical = nullptr;
    Widget clip = nullptr;
    XtVaGetValues(scrolled, XmNverticalScrollBar, &vertical, XmNclipWindow, &clip, nullptr);
    // One row of bits never needs to scroll up and down.
    if (vertical != nullptr) XtUnmanageChild(vertical);
    if (clip != nullptr) XtVaSetValues(clip, XmNbackground, GetGray90(), nullptr);
    int_drawarea = XtVaCreateManagedWidget("int_drawarea", xmDrawingAreaWidgetClass, scrolled,
                                           XmNbackground, GetGray90(), XmNuserData,
                                           reinterpret_cast<XtPointer>(static_cast<intptr_t>(1)),
                                           XmNheight, kInternalAreaHeight, nullptr);
    XtAddCallback(int_drawarea, XmNexposeCallback, InternalExposeCallback, this);
    XtAddEventHandler(int_drawarea, kInternalEvents, False, InternalEventHandler, this);
}

void LogicShowDataWindow::LayoutExtra() {
    // Both at once: the title alone would be attached to a label the form does not lay out. And
    // before the position label is attached to the title, for the same reason.
    Widget peWidgets[] = {outputTitle, outLabel};
    XtManageChildren(peWidgets, XtNumber(peWidgets));
    Attach(posLabel).Left(ToWidget(positionTitle)).Right(ToWidget(outputTitle));
}

void LogicShowDataWindow::ResizeDrawAreas() {
    ShowDataWindow::ResizeDrawAreas();
    const std::optional<Matrix> internal = GetInternalData();
    if (!internal || int_drawarea == nullptr) return;
    // Sized from the current PE's internal matrix at the shared zoom, so it follows zoom changes
    // of the output panes.
    SizeMatrixArea(int_drawarea, geometry.zoom, internal->GetDimX(), internal->GetDimY());
}

void LogicShowDataWindow::Redraw(int index, int clear) {
    // For example, Redraw(-1, 1) redraws output 0 with its outline and then the internal area.
    if (index == -1 || index == 0) {
        ShowDataWindow::Redraw(0, clear);
        // Drawing the plane again covers the outline of the PE under the pointer.
        const Matrix* plane = ShownPlane(0);
        // The outline is drawn only with a defined dimension and a PE under the pointer, that is,
        // when originX is not -1.
        if (defined && originX >= 0 && plane != nullptr && GetDrawArea(0) != nullptr) {
            DrawHighlight(*plane, GetDrawArea(0), geometry.zoom, originX, originY, peWidth,
                          peHeight);
        }
    }
    if (index == -1 || index == 1) {
        if (int_drawarea == nullptr) return;
        const std::optional<Matrix> internal = GetInternalData();
        if (internal) {
            // Resized before each drawing because a replaced state may have another size.
            ResizeDrawAreas();
            Draw(*internal, int_drawarea, geometry.zoom, clear);
        } else if (XtIsRealized(int_drawarea)) {
            XClearWindow(XtDisplay(int_drawarea), XtWindow(int_drawarea));
        }
    }
}

void LogicShowDataWindow::Rebuild() {
    ReadPEDimension();
    // The old outline and bit refer to the old data, so they are dropped; the redraw below with
    // clearing removes what they drew.
    originX = -1;
    originY = -1;
    internalCell = -1;
    if (defined) {
        SetLabel(outLabel, " ");
        currentPE = 0;
        ResizeDrawAreas();
    } else {
        // The state of the old data is gone with it.
        SetLabel(outLabel, kNotDefined);
        currentPE = -1;
    }
    Redraw(-1, 1);
    FitLabels();
}

void LogicShowDataWindow::EraseOutline() {
    const Matrix* plane = ShownPlane(0);
    // Erasing uses the current PE size, which is why PointerMoved drops the origin when the size
    // changes instead of erasing with new sizes.
    if (originX >= 0 && defined && plane != nullptr && GetDrawArea(0) != nullptr) {
        EraseHighlight(*plane, GetDrawArea(0), geometry.zoom, originX, originY, peWidth, peHeight);
    }
    originX = -1;
    originY = -1;
}

void LogicShowDataWindow::PointerMoved(Widget area, int x, int y, int inside) {
    // Only output 0 carries the PE grid; moves over other panes are ignored.
    if (area != GetDrawArea(0)) return;
    // A load may have given the element another PE dimension.
    const int oldWidth = peWidth;
    const int oldHeight = peHeight;
    ReadPEDimension();
    if (peWidth != oldWidth || peHeight != oldHeight) originX = originY = -1;
    if (!defined) {
        SetLabel(outLabel, "not def.");
        return;
    }
    const Matrix* plane = ShownPlane(0);
    if (!inside || plane == nullptr) {
        EraseOutline();
        SetLabel(outLabel, " ");
        return;
    }
    EraseOutline();
    // For example, with 4 by 2 PEs, cell (9,5) gives origin (8,4), PE coordinates (2,2) and PE
    // data index (9%4)*2 + 5%2 = 3.
    originX = x - x % peWidth;
    originY = y - y % peHeight;
    DrawHighlight(*plane, area, geometry.zoom, originX, originY, peWidth, peHeight);
    const char* name =
        logicElement->GetData().GetPEDataName((x % peWidth) * peHeight + y % peHeight);
    SetLabel(posLabel,
             (std::to_string(x) + "," + std::to_string(y) + " " + (name != nullptr ? name : ""))
                 .c_str());
    SetLabel(
        outLabel,
        (std::to_string(originX / peWidth) + "," + std::to_string(originY / peHeight)).c_str());
    // PEs are numbered row by row. A plane 16 cells wide with 4-wide PEs has 4 PEs per row, so PE
    // (2,2) is number 2*4+2 = 10; the product is computed in 64 bits.
    currentPE =
        static_cast<int64_t>(originY / peHeight) * (plane->GetDimX() / peWidth) + originX / peWidth;
    // Only the internal area is redrawn; the outline was already drawn above.
    Redraw(1, 1);
}

void LogicShowDataWindow::FitLabels() {
    ShowDataWindow::FitLabels();
    if (int_label == nullptr || shell == nullptr || !XtIsRealized(shell)) return;
    // Stretched to the window's right edge: it grows with the window.
    Widen(LabelShortfall(int_label));
}

void LogicShowDataWindow::InternalPointerEvent(XEvent* event) {
    const std::optional<Matrix> internal = GetInternalData();
    if (!internal) return;
    int cellX = 0;
    int cellY = 0;
    if (event->type == MotionNotify &&
        AreaPixelToCell(*internal, int_drawarea, event->xmotion.x, event->xmotion.y, geometry.zoom,
                        cellX, cellY)) {
        // Same bit as the last event: the label and its fit are left alone.
        if (cellX == internalCell) return;
        // Internal bits are named by their column alone.
        const char* name = logicElement->GetData().GetInternalName(cellX);
        SetLabel(int_label, name != nullptr ? name : " ");
        internalCell = cellX;
        FitLabels();
        return;
    }
    // Motion outside any bit, or leaving the area, blanks the bit name and forgets the last bit.
    if (event->type == MotionNotify || event->type == LeaveNotify) {
        SetLabel(int_label, " ");
        internalCell = -1;
    }
}
