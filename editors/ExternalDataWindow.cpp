/*
 * Shows a LOGIC element's external-data matrix as a zoomable grid in its own popup window, and
 * edits a working copy of that matrix. Pointer steps toggle cells and name the cycle and external
 * input under the pointer. The Cycles dialog changes the number of rows, and Apply writes the copy
 * into the element's matrix through ApplyChange. Make checks the element and its matrix, the
 * constructor builds and pops up the widgets, and each Xt callback forwards its client pointer to
 * the matching member. The window deletes itself on OK, Cancel, window close or destruction of its
 * shell; its destructor stores the view size and zoom in the element, detaches from it and
 * destroys the shell.
 */
#include "editors/ExternalDataWindow.h"

#include <Xm/DrawingA.h>
#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/LabelG.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Scale.h>
#include <Xm/ScrolledW.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "editors/DialogShell.h"
#include "editors/EditorHost.h"
#include "editors/ModifyValueDialog.h"
#include "model/elements/ALogicElem.h"
#include "model/elements/ElementChange.h"
#include "model/elements/ElementHeader.h"
#include "toolkit/ActionArea.h"
#include "toolkit/FormAttachments.h"
#include "toolkit/MatrixDraw.h"
#include "toolkit/OwnedXmString.h"
#include "toolkit/WidgetHelpers.h"

namespace {

// Recovers the window from the client data; each registration in this file passes this.
ExternalDataWindow* Self(XtPointer self) {
    return static_cast<ExternalDataWindow*>(self);
}

void OkCallback(Widget, XtPointer self, XtPointer) {
    Self(self)->Ok();
}

void ApplyCallback(Widget, XtPointer self, XtPointer) {
    Self(self)->Apply();
}

void CancelCallback(Widget, XtPointer self, XtPointer) {
    Self(self)->Cancel();
}

void CyclesCallback(Widget, XtPointer self, XtPointer) {
    Self(self)->AskCycles();
}

// The value dialog answers through a plain void pointer rather than an Xt callback signature.
void CyclesResultCallback(int cancelled, int value, void* self) {
    Self(self)->CyclesResult(cancelled, value);
}

void ZoomCallback(Widget, XtPointer self, XtPointer call) {
    Self(self)->ZoomChanged(static_cast<XmScaleCallbackStruct*>(call)->value);
}

void ExposeCallback(Widget, XtPointer self, XtPointer call) {
    Self(self)->Exposed(static_cast<XmDrawingAreaCallbackStruct*>(call)->event);
}

// Receives the pointer events that CreateGridArea registered for the grid area.
void DrawEventHandler(Widget, XtPointer self, XEvent* event, Boolean*) {
    Self(self)->PointerEvent(event);
}

// Makes a left-aligned label gadget whose widget name and shown text are given separately.
Widget CreateLabel(const char* name, Widget parent, const char* text) {
    OwnedXmString string(text);
    return XtVaCreateManagedWidget(name, xmLabelGadgetClass, parent, XmNlabelString, string.Get(),
                                   XmNalignment, XmALIGNMENT_BEGINNING, nullptr);
}

} // namespace

// Only LOGIC elements have external data. A LOGIC element without an external matrix also gets no
// window, and the request yields null.
ElementView* ExternalDataWindow::Make(AElement& element, const ViewRequest&) {
    ALogicElem* logic = dynamic_cast<ALogicElem*>(&element);
    if (logic == nullptr) {
        std::cerr << "ExternalDataWindow::Make: no LOGIC element" << std::endl;
        return nullptr;
    }
    Matrix* externalData = logic->GetData().GetExternalData();
    return externalData != nullptr ? new ExternalDataWindow(externalData, logic) : nullptr;
}

// copy holds all edits; the element's matrix changes only through Apply.
ExternalDataWindow::ExternalDataWindow(Matrix* data, ALogicElem* owner)
    : externalData(data), copy(*data), shell(nullptr), draw_window(nullptr), draw(nullptr),
      cycle_label(nullptr), name_label(nullptr), zoomScale(nullptr), zoom(100), element(owner),
      cyclesDialog(nullptr) {
    // The element's stored zoom replaces the default of 100 before BuildWidgets hands it to the
    // zoom scale.
    zoom = element->GetExternalDataWindowZoom();
    BuildWidgets();
}

ExternalDataWindow::~ExternalDataWindow() {
    // A dialog still asking would answer a window that is gone.
    if (cyclesDialog != nullptr) {
        // The pointer is cleared through ForgetCyclesDialog first, which also removes the destroy
        // callback, so deleting the dialog cannot call back into this window while it is being
        // destroyed.
        ModifyValueDialog* dialog = cyclesDialog;
        ForgetCyclesDialog();
        delete dialog;
    }
    // When the shell was already destroyed from outside, the view size cannot be read and the
    // element keeps its stored size.
    if (shell != nullptr) {
        Dimension viewWidth = 0;
        Dimension viewHeight = 0;
        XtVaGetValues(draw_window, XmNwidth, &viewWidth, XmNheight, &viewHeight, nullptr);
        element->SetExternalDataWindowSize(viewWidth, viewHeight);
    }
    element->SetExternalDataWindowZoom(zoom);
    element->DetachView(this);
    if (shell != nullptr) {
        // The destroy callback is removed before destroying the shell, because it would otherwise
        // delete this window a second time.
        XtRemoveCallback(shell, XmNdestroyCallback, ShellDestroyedCallback, this);
        XtDestroyWidget(shell);
    }
}

void ExternalDataWindow::BuildWidgets() {
    Widget parent = nullptr;
    // The host's top-level shell is preferred as parent; the shell over the element's owner window
    // is the fallback.
    if (EditorHost* host = GetEditorHost()) parent = host->GetTopLevel();
    if (parent == nullptr) parent = GetElementParentShell(*element);
    shell =
        XtVaCreatePopupShell("Modify - External Data", transientShellWidgetClass, parent, XmNtitle,
                             "Modify - External Data", XmNdeleteResponse, XmDO_NOTHING, nullptr);
    // Because of XmDO_NOTHING the window manager's close does not destroy the shell; it goes
    // through CancelCallback and deletes the window like the Cancel button.
    AddWindowCloseCallback(shell, CancelCallback, this);
    // The top-level shell going takes this window with it.
    XtAddCallback(shell, XmNdestroyCallback, ShellDestroyedCallback, this);

    // With a fraction base of 100, ToPosition(35) below means 35 percent of the form's width.
    Widget form = XtVaCreateWidget("form", xmFormWidgetClass, shell, XmNfractionBase, 100,
                                   XmNmarginHeight, 3, XmNmarginWidth, 3, nullptr);
    Widget cycleTitle = CreateLabel("Cycle: ", form, "Cycle: ");
    XtVaSetValues(cycleTitle, XmNmarginLeft, 5, nullptr);
    Attach(cycleTitle).Left(ToForm()).Top(ToForm());
    Widget nameTitle = CreateLabel("Name: ", form, "Name: ");
    Attach(nameTitle).Left(ToPosition(35)).Top(ToForm());
    cycle_label = CreateLabel("cycle_label", form, " ");
    Attach(cycle_label).Left(ToWidget(cycleTitle)).Right(ToWidget(nameTitle)).Top(ToForm());
    name_label = CreateLabel("name_label", form, " ");
    Attach(name_label).Left(ToWidget(nameTitle)).Right(ToForm()).Top(ToForm());
    // The window is made wide enough for the largest values: the last cycle a file can hold and
    // the widest name.
    XtVaSetValues(cycle_label, XmNrecomputeSize, False, nullptr);
    // Turning off recomputeSize just before this keeps later, shorter cycle numbers from shrinking
    // the label.
    ReserveLabelWidth(cycle_label, std::to_string(kMaxPlaneSize).c_str());
    XtVaSetValues(name_label, XmNrecomputeSize, False, nullptr);
    ReserveLabelWidth(name_label, WidestLogicName(name_label).c_str());

    // A stored size of 0 or less leaves the scrolled window at its default size in that direction.
    int storedWidth = 0;
    int storedHeight = 0;
    element->GetExternalDataWindowSize(storedWidth, storedHeight);
    draw_window = XtVaCreateManagedWidget("draw_window", xmScrolledWindowWidgetClass, form,
                                          XmNscrollingPolicy, XmAUTOMATIC,
                                          XmNscrollBarDisplayPolicy, XmSTATIC, nullptr);
    if (storedWidth > 0) {
        XtVaSetValues(draw_window, XmNwidth, static_cast<Dimension>(storedWidth), nullptr);
    }
    if (storedHeight > 0) {
        XtVaSetValues(draw_window, XmNheight, static_cast<Dimension>(storedHeight), nullptr);
    }
    // Expose and pointer events of the grid come back to this window through ExposeCallback and
    // DrawEventHandler.
    draw = CreateGridArea(draw_window, "draw", ExposeCallback, DrawEventHandler, this);

    Widget zoomFrame = CreateZoomFrame(form, "Zoom: ", zoom, ZoomCallback, this, &zoomScale);

    Widget buttonFrame = XtVaCreateManagedWidget("button_frame", xmFrameWidgetClass, form, nullptr);
    Widget rowColumn = XtVaCreateManagedWidget("rowcolumn", xmRowColumnWidgetClass, buttonFrame,
                                               XmNorientation, XmHORIZONTAL, nullptr);
    OwnedXmString cyclesText(" Cycles ");
    Widget cycles = XtVaCreateManagedWidget("DialogButton", xmPushButtonWidgetClass, rowColumn,
                                            XmNlabelString, cyclesText.Get(), nullptr);
    XtAddCallback(cycles, XmNactivateCallback, CyclesCallback, this);

    const ActionAreaRow rows[] = {
        {"OK", OkCallback, this},
        {"Apply", ApplyCallback, this},
        {"Cancel", CancelCallback, this},
    };
    Widget actionArea = CreateActionArea(form, rows, XtNumber(rows));

    // Bottom up: the action area, the button, the zoom; the grid takes the rest.
    Attach(actionArea).Left(ToForm()).Right(ToForm()).Bottom(ToForm());
    Attach(buttonFrame).Left(ToForm()).Right(ToForm()).Bottom(ToWidget(actionArea));
    Attach(zoomFrame).Left(ToForm()).Right(ToForm()).Bottom(ToWidget(buttonFrame));
    Attach(draw_window)
        .Left(ToForm())
        .Right(ToForm())
        .Top(ToWidget(cycleTitle))
        .Bottom(ToWidget(zoomFrame));
    // The form is managed only after all children and their attachments exist.
    XtManageChild(form);
    // Fitting the zoom and scrolling come after the popup, when the widgets have their sizes.
    XtRealizeWidget(shell);
    XtPopup(shell, XtGrabNone);

    // The stored zoom only starts the scale: the matrix is fitted to the view.
    zoom = FitZoom(draw, copy, zoomScale);
    ResizeDrawArea();
    // Cycle 1 is the bottom row.
    ScrollToEnd(draw_window);
}

// A null matrix is ignored, leaving the window on its old one.
void ExternalDataWindow::SetData(Matrix* newData, const std::vector<int>& columns) {
    if (newData == nullptr) return;
    externalData = newData;
    // The edits not yet applied stay with their names, over the copy's own cycles.
    copy = TakeColumns(&copy, newData->GetDimX(), columns);
    // The pointer state is reset, since the cell it tracked may not exist in the new copy.
    pointer = GridPointer();
    ResizeDrawArea();
    // Drawn with clearing, as the copy may have become smaller than before.
    DrawCopy(1);
}

// Apply runs before the window deletes itself; if Apply refuses to write, the edits go with the
// window.
void ExternalDataWindow::Ok() {
    Apply();
    delete this;
}

void ExternalDataWindow::Apply() {
    // The element tells the window of every new matrix; one it did not tell of is not written.
    Matrix* target = element->GetData().GetExternalData();
    // externalData is the matrix last given by Make or SetData. If the element now holds another
    // matrix, or none, the copy is not written.
    if (target == nullptr || target != externalData) {
        std::cerr << "ExternalDataWindow::Apply: the element's matrix is not the window's"
                  << std::endl;
        return;
    }
    // The assignment of copy into the element's matrix runs inside ApplyChange, with item naming
    // the element's stored matrix.
    StoredMatrix item(*target, *element);
    ApplyChange(item, [&] { *target = copy; });
}

void ExternalDataWindow::Cancel() {
    delete this;
}

void ExternalDataWindow::AskCycles() {
    // One question at a time.
    if (cyclesDialog != nullptr) return;
    // The dialog starts at the copy's current cycle count and accepts 1 to kMaxExternalCycles; its
    // answer goes to CyclesResult.
    cyclesDialog = new ModifyValueDialog(shell, "External-Cycles", "Number:", copy.GetDimY(), 1,
                                         kMaxExternalCycles, CyclesResultCallback, this);
    // If the dialog's shell is destroyed without an answer, the destroy callback clears
    // cyclesDialog, so the Cycles button can ask again.
    if (cyclesDialog->GetShell() != nullptr) {
        XtAddCallback(cyclesDialog->GetShell(), XmNdestroyCallback, DialogDestroyedCallback, this);
    }
}

// Unhooks the destroy callback and clears the pointer, so the dialog's later destruction no longer
// reaches this window.
void ExternalDataWindow::ForgetCyclesDialog() {
    if (cyclesDialog != nullptr && cyclesDialog->GetShell() != nullptr) {
        XtRemoveCallback(cyclesDialog->GetShell(), XmNdestroyCallback, DialogDestroyedCallback,
                         this);
    }
    cyclesDialog = nullptr;
}

void ExternalDataWindow::DialogDestroyedCallback(Widget, XtPointer self, XtPointer) {
    // The dialog went with its shell; it deletes itself.
    Self(self)->cyclesDialog = nullptr;
}

void ExternalDataWindow::CyclesResult(int cancelled, int cycles) {
    // The dialog deletes itself after this answer.
    ForgetCyclesDialog();
    // The range check repeats the dialog's bounds, so an out-of-range answer leaves the copy
    // unchanged.
    if (cancelled || cycles < 1 || cycles > kMaxExternalCycles) return;
    // The lowest cycles stay.
    Matrix resized(copy.GetDimX(), cycles);
    resized.CopyOverlap(copy);
    copy = resized;
    pointer = GridPointer();
    ResizeDrawArea();
    DrawCopy(1);
    // Scrolls back to the bottom, where cycle 1 is.
    ScrollToEnd(draw_window);
}

void ExternalDataWindow::ZoomChanged(int value) {
    zoom = value;
    ResizeDrawArea();
    DrawCopy(1);
}

void ExternalDataWindow::Exposed(XEvent* event) {
    // Draws once per run of expose events rather than once per event.
    if (IsLastExpose(event)) DrawCopy(0);
}

void ExternalDataWindow::PointerEvent(XEvent* event) {
    int x = -1;
    int y = -1;
    GridPointerStep step = {};
    // StepGridEvent updates the pointer state and reports the cell and the actions to take; false
    // means there is nothing to do.
    if (!StepGridEvent(pointer, event, &copy, zoom, &x, &y, &step)) return;
    if (step.show) {
        char text[16];
        // Rows count from 0 and cycles from 1, so row 4 shows as cycle 5.
        std::snprintf(text, sizeof text, "%d", y + 1);
        SetLabelText(cycle_label, text);
        const std::vector<std::string>& names = element->GetData().GetExternalNames();
        // A column beyond the element's list of external names shows a blank.
        SetLabelText(name_label, x < static_cast<int>(names.size())
                                     ? names[static_cast<size_t>(x)].c_str()
                                     : " ");
    }
    if (step.clear) {
        SetLabelText(cycle_label, " ");
        SetLabelText(name_label, " ");
    }
    // A cell outside the copy is never written.
    if (step.toggle && x < copy.GetDimX() && y < copy.GetDimY()) {
        ToggleAndDraw(copy, draw, zoom, x, y);
    }
}

void ExternalDataWindow::ResizeDrawArea() {
    // draw is null before BuildWidgets creates it and after the shell is destroyed.
    if (draw == nullptr) return;
    SizeGridArea(draw, zoom, copy.GetDimX(), copy.GetDimY());
}

void ExternalDataWindow::DrawCopy(int clear) {
    if (draw != nullptr) Draw(copy, draw, zoom, clear);
}

// Runs when the shell is destroyed from outside, for example with the top-level shell. The widget
// fields are nulled first, so the destructor neither reads the view size nor destroys the shell
// again.
void ExternalDataWindow::ShellDestroyedCallback(Widget, XtPointer self, XtPointer) {
    ExternalDataWindow* window = Self(self);
    window->shell = nullptr;
    // Its children went with it.
    window->draw_window = nullptr;
    window->draw = nullptr;
    delete window;
}
