/*
 * Gives the matrix editors their shared grid behaviour: zoom limits, drawing-area size, expose
 * filtering, the pointer rule, position-label text and the widget builders. A pointer event
 * handler passes its event to StepGridEvent. That reads the pixel through GridPointerOf, maps it
 * to a cell with AreaPixelToCell, and hands the result to StepGridPointer, which decides toggle,
 * show or clear and updates the caller's GridPointer record. ShowGridCell then writes the label
 * from that step. The record's labelShown flag has to track what the label really shows, so every
 * step must reach ShowGridCell. CreatePositionGrid builds the labels and the scrolled window and
 * then calls CreateGridArea for the drawing area.
 */
#include "editors/MatrixGridView.h"

#include <Xm/DrawingA.h>
#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/LabelG.h>
#include <Xm/PushB.h>
#include <Xm/Scale.h>
#include <Xm/ScrolledW.h>

#include <algorithm>
#include <cstdio>

#include "model/data/Matrix.h"
#include "model/elements/ALogicElem.h"
#include "model/elements/LogicCompiler.h"
#include "toolkit/Colors.h"
#include "toolkit/MatrixViewport.h"
#include "toolkit/OwnedXmString.h"
#include "toolkit/WidgetHelpers.h"

// Keeps a zoom within the scale's range; for example 200 gives 150 and 5 gives 12.
int ClampGridZoom(int zoom) {
    return std::clamp(zoom, kMinGridZoom, kMaxGridZoom);
}

void SizeGridArea(Widget draw, int zoom, int cellsX, int cellsY) {
    SizeMatrixArea(draw, zoom, cellsX, cellsY);
}

// X sends a series of exposes and counts down the ones still to come, so count 0 marks the last. A
// call without an event, or with another event type, is also treated as last, so it still redraws.
bool IsLastExpose(const XEvent* event) {
    return event == nullptr || event->type != Expose || event->xexpose.count == 0;
}

GridPointerStep StepGridPointer(GridPointer& pointer, int eventType, int onCell, int x, int y,
                                unsigned int state) {
    // When all three stay false, the label and the cells are left as they are.
    GridPointerStep step = {false, false, false};
    // Whether the label showed a cell before this event decides whether a show or a clear is
    // needed, so the label is not set again with the same text.
    const bool shown = pointer.labelShown != 0;
    switch (eventType) {
        case ButtonPress:
            // Recording the pressed cell means that later motion inside the same cell does not
            // toggle it a second time.
            if (onCell) {
                step.toggle = true;
                pointer.lastX = x;
                pointer.lastY = y;
            } else {
                // A press off the cells blanks the label only if it was showing a cell.
                step.clear = shown;
            }
            break;
        case MotionNotify:
            if (!onCell) {
                step.clear = shown;
            } else if (x == pointer.lastX && y == pointer.lastY) {
                // Still on the last cell: the label is shown again only if it was blanked in
                // between, for example after the pointer left the window and came back onto the
                // same cell.
                step.show = !shown;
            } else {
                // A new cell is always shown, and it toggles only while a button or modifier is
                // held. For example, dragging with Button1 from (2,3) to (3,3) toggles (3,3) once,
                // and further motion inside (3,3) does not toggle it again.
                step.show = true;
                step.toggle = state != 0;
                pointer.lastX = x;
                pointer.lastY = y;
            }
            break;
        case LeaveNotify:
            // Leaving the window blanks a shown label but never toggles a cell.
            step.clear = shown;
            break;
        default:
            break;
    }
    // Each branch sets at most one of show and clear, so the flag follows whichever one was set.
    if (step.show) pointer.labelShown = 1;
    if (step.clear) pointer.labelShown = 0;
    return step;
}

// event must not be null because it is read at once. A leave gives no pixel, so it reports (-1,
// -1).
bool GridPointerOf(const XEvent* event, int* px, int* py, unsigned int* state) {
    switch (event->type) {
        case ButtonPress:
            *px = event->xbutton.x;
            *py = event->xbutton.y;
            *state = event->xbutton.state;
            return true;
        case MotionNotify:
            *px = event->xmotion.x;
            *py = event->xmotion.y;
            *state = event->xmotion.state;
            return true;
        case LeaveNotify:
            *px = -1;
            *py = -1;
            *state = 0;
            return true;
        default:
            return false;
    }
}

// Starts by writing (-1, -1) as the cell, so x and y keep that value when the pointer is not on a
// cell or the event is a leave.
bool StepGridEvent(GridPointer& pointer, const XEvent* event, const Matrix* matrix, int zoom,
                   int* x, int* y, GridPointerStep* step) {
    int px = 0;
    int py = 0;
    unsigned int state = 0;
    // Any other event returns here, before x, y, step or the record are written.
    if (!GridPointerOf(event, &px, &py, &state)) return false;
    *x = -1;
    *y = -1;
    // The area's own pixels: a viewport shows a part of its drawing that moves as it is scrolled.
    Widget area = XtWindowToWidget(event->xany.display, event->xany.window);
    // A leave is never on a cell. The && stops early, so AreaPixelToCell is called only when the
    // matrix and the event's widget both exist.
    const int onCell = event->type != LeaveNotify && matrix != nullptr && area != nullptr &&
                       AreaPixelToCell(*matrix, area, px, py, zoom, *x, *y);
    *step = StepGridPointer(pointer, event->type, onCell, *x, *y, state);
    return true;
}

void SetLabelText(Widget label, const char* text) {
    // The XmString is freed when this scope ends; Motif labels keep their own copy of labelString.
    OwnedXmString string(text);
    XtVaSetValues(label, XmNlabelString, string.Get(), nullptr);
}

// The current text and width are read before anything changes, so that both can be put back after
// the widest text has been measured.
void ReserveLabelWidth(Widget label, const char* widest) {
    XmString shown = nullptr;
    Dimension width = 0;
    XtVaGetValues(label, XmNlabelString, &shown, XmNwidth, &width, nullptr);
    const OwnedXmString kept(shown); // the label hands out a copy
    SetLabelText(label, widest);
    // Only a positive shortfall widens the label, so a label that is already wide enough keeps its
    // width.
    const int shortfall = LabelShortfall(label);
    if (shortfall > 0) {
        XtVaSetValues(label, XmNwidth, static_cast<Dimension>(width + shortfall), nullptr);
    }
    // Puts the original text back: the label now shows what it showed before, only wider.
    XtVaSetValues(label, XmNlabelString, kept.Get(), nullptr);
}

// Measures each allowed printing byte on its own in the label's render table. Because the test is
// a strict >, a tie keeps the earlier byte. If no byte is allowed the text is made of spaces, and
// a negative length gives an empty string.
std::string WidestText(Widget label, int length, bool (*allowed)(unsigned char)) {
    XmRenderTable table = nullptr;
    XtVaGetValues(label, XmNrenderTable, &table, nullptr);
    char widest = ' ';
    Dimension widestWidth = 0;
    for (int byte = 0x21; byte <= 0xff; byte++) {
        // Between the two printing ranges lie DEL and the control codes of the upper half.
        if (byte >= 0x7f && byte < 0xa1) continue;
        // A byte the predicate rejects is not measured at all.
        if (!allowed(static_cast<unsigned char>(byte))) continue;
        const char text[2] = {static_cast<char>(byte), '\0'};
        const OwnedXmString string(text);
        const Dimension width = XmStringWidth(table, string.Get());
        if (width > widestWidth) {
            widestWidth = width;
            widest = text[0];
        }
    }
    // For example, length 3 with 'W' as the widest byte gives "WWW".
    return std::string(static_cast<size_t>(std::max(length, 0)), widest);
}

std::string WidestLogicName(Widget label) {
    // Any byte a name may hold after its first (where a digit may not stand).
    const auto allowed = [](unsigned char c) {
        // The 'a' in front tests the byte in a later position of a name, where the rule for the
        // first character does not apply.
        const char name[3] = {'a', static_cast<char>(c), '\0'};
        return D_LogicElem::IsValidName(name) != 0;
    };
    return WidestText(label, kLogicNameLength, allowed);
}

// A step with neither show nor clear leaves the label text as it is.
void ShowGridCell(Widget label, const GridPointerStep& step, int x, int y) {
    if (step.show) {
        char text[32];
        std::snprintf(text, sizeof text, "%d,%d", x, y);
        SetLabelText(label, text);
    } else if (step.clear) {
        // Writes a single space, the same blank text that CreatePositionGrid gives the position
        // label.
        SetLabelText(label, " ");
    }
}

Widget CreateDialogButton(Widget parent, const char* text, XtCallbackProc callback,
                          XtPointer client) {
    OwnedXmString label(text);
    Widget button =
        XtVaCreateManagedWidget("DialogButton", xmPushButtonWidgetClass, parent, XmNlabelString,
                                label.Get(), XmNalignment, XmALIGNMENT_CENTER, nullptr);
    XtAddCallback(button, XmNactivateCallback, callback, client);
    return button;
}

// Clamping the value keeps a zoom outside the limits (for example one read from a file) within the
// scale's minimum and maximum.
Widget CreateZoomFrame(Widget form, const char* labelName, int zoom, XtCallbackProc changed,
                       XtPointer client, Widget* scale) {
    Widget zoomFrame =
        XtVaCreateManagedWidget("zoom-frame", xmFrameWidgetClass, form, XmNmarginWidth, 5, nullptr);
    Widget zoomForm = XtVaCreateManagedWidget("zoom-form", xmFormWidgetClass, zoomFrame, nullptr);
    OwnedXmString zoomText("Zoom: ");
    Widget zoomLabel = XtVaCreateManagedWidget(
        labelName, xmLabelGadgetClass, zoomForm, XmNlabelString, zoomText.Get(), XmNleftAttachment,
        XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM, nullptr);
    *scale = XtVaCreateManagedWidget(
        "zoom-scale", xmScaleWidgetClass, zoomForm, XmNshowValue, True, XmNorientation,
        XmHORIZONTAL, XmNprocessingDirection, XmMAX_ON_RIGHT, XmNminimum, kMinGridZoom, XmNmaximum,
        kMaxGridZoom, XmNvalue, ClampGridZoom(zoom), XmNleftAttachment, XmATTACH_WIDGET,
        XmNleftWidget, zoomLabel, XmNrightAttachment, XmATTACH_FORM, XmNtopAttachment,
        XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM, nullptr);
    // The same callback gets both the value-changed and the drag notices, so the grid follows the
    // slider while it is dragged as well as when it is released.
    XtAddCallback(*scale, XmNvalueChangedCallback, changed, client);
    XtAddCallback(*scale, XmNdragCallback, changed, client);
    return zoomFrame;
}

Widget CreateGridArea(Widget scrolled, const char* drawName, XtCallbackProc expose,
                      XtEventHandler pointer, XtPointer client) {
    // Painting the clip window gray90 as well makes the space around a small drawing match the
    // drawing's background. A scrolled window without a clip window is skipped.
    Widget clip = nullptr;
    XtVaGetValues(scrolled, XmNclipWindow, &clip, nullptr);
    if (clip != nullptr) XtVaSetValues(clip, XmNbackground, GetGray90(), nullptr);
    // The area starts at 1 by 1; SizeGridArea gives it its real size once the zoom and the cell
    // counts are known.
    Widget draw = XtVaCreateManagedWidget(drawName, xmDrawingAreaWidgetClass, scrolled, XmNwidth, 1,
                                          XmNheight, 1, XmNbackground, GetGray90(), nullptr);
    XtAddCallback(draw, XmNexposeCallback, expose, client);
    // Without a handler the area takes no pointer input, so the grid can only be viewed.
    if (pointer != nullptr) XtAddEventHandler(draw, kGridEvents, False, pointer, client);
    return draw;
}

PositionGrid CreatePositionGrid(Widget parent, const char* helpName, const char* labelName,
                                const char* windowName, const char* drawName, bool staticBars,
                                XtCallbackProc expose, XtEventHandler pointer, XtPointer client) {
    PositionGrid grid = {nullptr, nullptr, nullptr};
    OwnedXmString helpText("Position: ");
    Widget helpLabel = XtVaCreateManagedWidget(
        helpName, xmLabelGadgetClass, parent, XmNlabelString, helpText.Get(), XmNmarginLeft, 5,
        XmNleftAttachment, XmATTACH_FORM, XmNtopAttachment, XmATTACH_FORM, nullptr);
    OwnedXmString blank(" ");
    grid.posLabel = XtVaCreateManagedWidget(
        labelName, xmLabelGadgetClass, parent, XmNlabelString, blank.Get(), XmNalignment,
        XmALIGNMENT_BEGINNING, XmNleftAttachment, XmATTACH_WIDGET, XmNleftWidget, helpLabel,
        XmNrightAttachment, XmATTACH_FORM, XmNtopAttachment, XmATTACH_FORM, nullptr);
    // Both policies are passed as int so that the varargs list gets the same type either way.
    const int bars = staticBars ? static_cast<int>(XmSTATIC) : static_cast<int>(XmAS_NEEDED);
    grid.window = XtVaCreateManagedWidget(
        windowName, xmScrolledWindowWidgetClass, parent, XmNscrollingPolicy, XmAUTOMATIC,
        XmNscrollBarDisplayPolicy, bars, XmNtraversalOn, False, XmNleftAttachment, XmATTACH_FORM,
        XmNrightAttachment, XmATTACH_FORM, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget,
        helpLabel, nullptr);
    // The drawing area becomes the scrolled window's work area, below the position line.
    grid.draw = CreateGridArea(grid.window, drawName, expose, pointer, client);
    return grid;
}
