/*
 * Implements the mask editor's window around a working copy of a D_MaskElem. The static callbacks
 * below turn Motif events back into member calls on the window passed as client data. Clicks and
 * drags on the grid, the Set All and Unset All buttons and matrix loads all change only the
 * working copy. StoreCopy later writes that copy to the MASK element's data, or to the mask
 * pointer the window was given. For a RULE element, the stored mask-window size and zoom are read
 * before the widgets are built and written back in the destructor.
 */
#include "editors/AMaskModifyWindow.h"

#include <Xm/DrawingA.h>
#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/RowColumn.h>
#include <Xm/Scale.h>

#include <iostream>

#include "editors/EditorHost.h"
#include "model/elements/ARuleElem.h"
#include "toolkit/FormAttachments.h"
#include "toolkit/MatrixDraw.h"
#include "toolkit/WidgetHelpers.h"

namespace {

// Recovers the window from the client data that every callback and handler here was registered
// with.
AMaskModifyWindow* Self(XtPointer self) {
    return static_cast<AMaskModifyWindow*>(self);
}

void SetAllCallback(Widget, XtPointer self, XtPointer) {
    Self(self)->SetAll();
}

void UnsetAllCallback(Widget, XtPointer self, XtPointer) {
    Self(self)->UnsetAll();
}

void SaveCallback(Widget, XtPointer self, XtPointer) {
    Self(self)->SaveAsMatrix();
}

void LoadCallback(Widget, XtPointer self, XtPointer) {
    Self(self)->LoadAsMatrix();
}

// The scale reports its new value in the call data, and that value becomes the zoom.
void ZoomCallback(Widget, XtPointer self, XtPointer call) {
    Self(self)->ZoomChanged(static_cast<XmScaleCallbackStruct*>(call)->value);
}

void ExposeCallback(Widget, XtPointer self, XtPointer call) {
    Self(self)->Exposed(static_cast<XmDrawingAreaCallbackStruct*>(call)->event);
}

// Unlike the callbacks above, this is an event handler: it receives the drawing area's raw pointer
// events, and PointerEvent steps them through the grid pointer.
void DrawEventHandler(Widget, XtPointer self, XEvent* event, Boolean*) {
    Self(self)->PointerEvent(event);
}

} // namespace

AMaskModifyWindow::AMaskModifyWindow(D_MaskElem* mask, AElement* owner, AElementModifyWindow** slot)
    : AElementModifyWindow(owner, slot), maskData(mask),
      workingCopy(std::make_unique<D_MaskElem>(*mask)), draw_window(nullptr), draw(nullptr),
      pos_label(nullptr), zoomScale(nullptr) {
    // Only a RULE element stores a mask-window size and zoom. A MASK element keeps the shell's
    // size and the base window's zoom.
    if (ARuleElem* rule = dynamic_cast<ARuleElem*>(element)) {
        int storedWidth = 0;
        int storedHeight = 0;
        rule->GetMaskWindowSize(storedWidth, storedHeight);
        zoom = rule->GetMaskWindowZoom();
        // The stored size is narrowed to the unsigned short fields. A zero width or height leaves
        // that side of the shell as it is.
        width = static_cast<unsigned short>(storedWidth);
        height = static_cast<unsigned short>(storedHeight);
        if (width != 0) XtVaSetValues(shell, XmNwidth, static_cast<Dimension>(width), nullptr);
        if (height != 0) XtVaSetValues(shell, XmNheight, static_cast<Dimension>(height), nullptr);
    }
    // BuildWidgets starts the zoom scale at zoom, so the RULE's stored zoom has to be in place
    // before it runs.
    BuildWidgets();
}

AMaskModifyWindow::~AMaskModifyWindow() {
    if (ARuleElem* rule = dynamic_cast<ARuleElem*>(element)) {
        // This falls back to the size the window opened with, which is kept if the shell is
        // already gone.
        Dimension shellWidth = width;
        Dimension shellHeight = height;
        if (shell != nullptr) {
            XtVaGetValues(shell, XmNwidth, &shellWidth, XmNheight, &shellHeight, nullptr);
        }
        // The current shell size is stored, so the next mask window for this RULE opens the same
        // way.
        rule->SetMaskWindowSize(shellWidth, shellHeight);
        rule->SetMaskWindowZoom(zoom);
    }
    // Its matrix going closes a file dialog still open on it (and so forgets this window as the
    // dialog's argument).
    workingCopy.reset();
}

// The file argument must be the element's D_MaskElem. Any other type, or null, is reported on
// standard error and no window is made.
ElementView* AMaskModifyWindow::Make(AElement& element, FileArgument* data) {
    D_MaskElem* mask = dynamic_cast<D_MaskElem*>(data);
    if (mask == nullptr) {
        std::cerr << "AMaskModifyWindow::Make: no mask data" << std::endl;
        return nullptr;
    }
    return new AMaskModifyWindow(mask, &element);
}

void AMaskModifyWindow::BuildWidgets() {
    Widget form = XtVaCreateWidget("form", xmFormWidgetClass, shell, XmNmarginHeight, 3,
                                   XmNmarginWidth, 3, nullptr);
    // One helper makes the position label, the scrolled window and the drawing area. It also wires
    // the expose callback and the pointer event handler back to this window.
    const PositionGrid grid =
        CreatePositionGrid(form, "helplabel", "pos_label", "draw_window", "draw", true,
                           ExposeCallback, DrawEventHandler, this);
    pos_label = grid.posLabel;
    draw_window = grid.window;
    draw = grid.draw;
    // The scale starts at the current zoom and reports changes through ZoomCallback.
    Widget zoomFrame = CreateZoomFrame(form, "zoom-label", zoom, ZoomCallback, this, &zoomScale);

    Widget buttonFrame = XtVaCreateManagedWidget("button_frame", xmFrameWidgetClass, form, nullptr);
    // Horizontal packing in two columns lays the four buttons out as a two-by-two block.
    Widget rowColumn =
        XtVaCreateManagedWidget("rowcolumn1", xmRowColumnWidgetClass, buttonFrame, XmNadjustLast,
                                False, XmNnumColumns, 2, XmNorientation, XmHORIZONTAL, XmNpacking,
                                XmPACK_COLUMN, XmNentryAlignment, XmALIGNMENT_CENTER, nullptr);
    CreateDialogButton(rowColumn, " Set All ", SetAllCallback, this);
    CreateDialogButton(rowColumn, " Unset All ", UnsetAllCallback, this);
    CreateDialogButton(rowColumn, " Save As Matrix ", SaveCallback, this);
    CreateDialogButton(rowColumn, " Load As Matrix ", LoadCallback, this);

    Widget actionArea = CreateModifyActionArea(form);

    // Bottom up: the action area, the buttons, the zoom; the grid takes the rest.
    Attach(actionArea).Left(ToForm()).Right(ToForm()).Bottom(ToForm());
    Attach(buttonFrame).Left(ToForm()).Right(ToForm()).Bottom(ToWidget(actionArea));
    Attach(zoomFrame).Left(ToForm()).Right(ToForm()).Bottom(ToWidget(buttonFrame));
    Attach(draw_window).Bottom(ToWidget(zoomFrame));
    XtManageChild(form);
    Show();

    // The zoom the window was made with only starts the scale: the plane is fitted to the view.
    const Matrix* plane = element->GetOutputPlane(0);
    // When the element has no output plane, the working mask is fitted instead.
    zoom = FitZoom(draw, plane != nullptr ? *plane : workingCopy->GetMask(), zoomScale);
    ResizeDrawArea();
}

void AMaskModifyWindow::StoreCopy() {
    // A MASK element's data is reached through the element: a load may have replaced it.
    if (AMaskElem* mask = dynamic_cast<AMaskElem*>(element)) {
        mask->GetData() = *workingCopy;
    } else if (maskData != nullptr) {
        *maskData = *workingCopy;
    }
}

std::unique_ptr<StoredItem> AMaskModifyWindow::ChangedItem() {
    // The rule editor's mask window stores into the rule window's mask, which the rule's file
    // need not hold yet: the mask itself tells whether OK or Apply changed it.
    if (dynamic_cast<AMaskElem*>(element) == nullptr && maskData != nullptr) {
        return std::make_unique<StoredMatrix>(maskData->GetMask(), *element);
    }
    return AElementModifyWindow::ChangedItem();
}

void AMaskModifyWindow::RefreshModifyWindow() {
    // The area is sized to the mask before drawing, so a mask with new dimensions is drawn into an
    // area that fits it.
    ResizeDrawArea();
    DrawMask(1);
}

void AMaskModifyWindow::RefreshAfterRead() {
    RefreshModifyWindow();
}

void AMaskModifyWindow::DrawMask(int clear) {
    // Before BuildWidgets has made the drawing area, there is nothing to draw on.
    if (draw != nullptr) Draw(workingCopy->GetMask(), draw, zoom, clear);
}

void AMaskModifyWindow::ToggleCell(int x, int y) {
    Matrix& mask = workingCopy->GetMask();
    // A cell outside the mask is never written.
    if (x < 0 || y < 0 || x >= mask.GetDimX() || y >= mask.GetDimY()) return;
    // Flips the cell in the working copy and draws it.
    ToggleAndDraw(mask, draw, zoom, x, y);
}

void AMaskModifyWindow::ResizeDrawArea() {
    if (draw == nullptr) return;
    const Matrix& mask = workingCopy->GetMask();
    SizeGridArea(draw, zoom, mask.GetDimX(), mask.GetDimY());
}

void AMaskModifyWindow::SetAll() {
    workingCopy->GetMask().SetAll();
    // Drawn with clear 0, since after SetAll no cell is left unset.
    DrawMask(0);
}

void AMaskModifyWindow::UnsetAll() {
    workingCopy->GetMask().UnsetAll();
    // Drawn with clear 1, so that cells shown as set disappear.
    DrawMask(1);
}

void AMaskModifyWindow::SaveAsMatrix() {
    EditorHost* host = GetEditorHost();
    // The window itself is the file argument. With no editor host, nothing happens.
    if (host != nullptr) host->SaveFileAs(workingCopy->GetMask(), kMatrixFile, this);
}

void AMaskModifyWindow::LoadAsMatrix() {
    EditorHost* host = GetEditorHost();
    // Because this window is the argument, a matrix read into the working copy reaches
    // RefreshAfterRead and is shown at once.
    if (host != nullptr) host->OpenFile(workingCopy->GetMask(), kMatrixFile, this);
}

void AMaskModifyWindow::ZoomChanged(int value) {
    // A new zoom changes the cell size, so the area is resized and redrawn with clearing.
    zoom = value;
    ResizeDrawArea();
    DrawMask(1);
}

void AMaskModifyWindow::Exposed(XEvent* event) {
    // Only the last event of a run of exposes redraws, so an exposure of several rectangles costs
    // one drawing.
    if (IsLastExpose(event)) DrawMask(0);
}

void AMaskModifyWindow::PointerEvent(XEvent* event) {
    // -1 stands for no cell until StepGridEvent finds one.
    int x = -1;
    int y = -1;
    GridPointerStep step = {};
    // The grid pointer keeps the drag state from one event to the next. A false return means this
    // event leads to nothing.
    if (!StepGridEvent(pointer, event, &workingCopy->GetMask(), zoom, &x, &y, &step)) return;
    if (step.toggle) ToggleCell(x, y);
    ShowGridCell(pos_label, step, x, y);
}
