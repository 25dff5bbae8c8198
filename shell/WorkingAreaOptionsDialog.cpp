/*
 * A modeless dialog edits one architecture window's grid: whether the grid is shown, its x and y
 * steps, and whether placement is rasterized. The constructor copies the owner's current values
 * and registers the dialog with the owner, which is how the working area opens at most one dialog
 * per window. It builds the grid toggle, two ReadInt step fields and the rasterize toggle in an
 * option frame. Apply pushes valid values to the owner and redraws the whole area. OK applies and,
 * only on success, deletes the dialog. Cancel deletes it at once, and the destructor unregisters
 * the dialog and destroys its shell.
 */
#include "shell/WorkingAreaOptionsDialog.h"

#include <Xm/Form.h>
#include <Xm/LabelG.h>
#include <Xm/RowColumn.h>
#include <Xm/ToggleB.h>
#include <Xm/Xm.h>

#include <cstdint>

#include "shell/ArchitectureWindow.h"
#include "shell/OptionDialogs.h"
#include "shell/Settings.h"
#include "toolkit/FormAttachments.h"
#include "toolkit/ReadInt.h"

namespace {

// A press that ReadIntPressHitCorrection reports goes no further and does not act as OK.
void OkCallback(Widget w, XtPointer self, XtPointer call) {
    if (ReadIntPressHitCorrection(w, call)) return;
    static_cast<WorkingAreaOptionsDialog*>(self)->Ok();
}

void ApplyCallback(Widget w, XtPointer self, XtPointer call) {
    if (ReadIntPressHitCorrection(w, call)) return;
    static_cast<WorkingAreaOptionsDialog*>(self)->Apply();
}

// The same callback is handed to the option frame as well as to the Cancel button.
void CancelCallback(Widget, XtPointer self, XtPointer) {
    static_cast<WorkingAreaOptionsDialog*>(self)->Cancel();
}

void GridToggledCallback(Widget, XtPointer self, XtPointer) {
    static_cast<WorkingAreaOptionsDialog*>(self)->GridToggled();
}

// A labelled grid-step field in a horizontal row; Return in it acts as OK.
Widget CreateStepRow(Widget parent, const char* rowName, const char* labelName, int value,
                     XtPointer self, Widget* label, Widget* field) {
    // Each step field is 3 characters wide and limited to kMinGridStep..kMaxGridStep. Its Return
    // runs OkCallback.
    Widget row = XtVaCreateManagedWidget(rowName, xmRowColumnWidgetClass, parent, XmNorientation,
                                         XmHORIZONTAL, nullptr);
    *label = XtVaCreateManagedWidget(labelName, xmLabelGadgetClass, row, nullptr);
    *field = CreateReadInt(row, ReadIntOptions()
                                    .Size(3, 3)
                                    .Value(value)
                                    .Range(kMinGridStep, kMaxGridStep)
                                    .OnActivate(OkCallback, self));
    return row;
}

} // namespace

WorkingAreaOptionsDialog::WorkingAreaOptionsDialog(ArchitectureWindow* owner)
    : gridVisible(owner->GetGridVisible()), gridX(owner->GetGridX()), gridY(owner->GetGridY()),
      rasterize(owner->GetRasterize()), shell(nullptr), gridToggle(nullptr), xLabel(nullptr),
      yLabel(nullptr), xField(nullptr), yField(nullptr), rasterizeToggle(nullptr), owner(owner) {
    // Registering comes first, before any widget exists, so the owner knows of the dialog from
    // construction on.
    owner->SetWorkingAreaOptionsDialog(this);
    const OptionDialogFrame dialog =
        CreateOptionDialogFrame(owner->GetShell(), "Working Area - Options", CancelCallback, this);
    shell = dialog.shell;

    Widget form = XtVaCreateManagedWidget("form", xmFormWidgetClass, dialog.frame, nullptr);
    gridToggle =
        XtVaCreateManagedWidget("Grid", xmToggleButtonWidgetClass, form, XmNindicatorType,
                                XmN_OF_MANY, XmNset, gridVisible ? True : False, XmNtopAttachment,
                                XmATTACH_FORM, XmNleftAttachment, XmATTACH_FORM, nullptr);
    XtAddCallback(gridToggle, XmNvalueChangedCallback, GridToggledCallback, this);
    Widget gridForm = XtVaCreateManagedWidget(
        "grid_form", xmFormWidgetClass, form, XmNtopAttachment, XmATTACH_FORM, XmNleftAttachment,
        XmATTACH_WIDGET, XmNleftWidget, gridToggle, XmNleftOffset, 20, nullptr);
    Widget xRow = CreateStepRow(gridForm, "x_dim_rc", "x: ", gridX, this, &xLabel, &xField);
    Widget yRow = CreateStepRow(gridForm, "y_dim_rc", "y: ", gridY, this, &yLabel, &yField);
    Attach(xRow).Top(ToForm()).Left(ToForm());
    Attach(yRow).Top(ToWidget(xRow)).Left(ToForm()).Bottom(ToForm());
    rasterizeToggle = XtVaCreateManagedWidget(
        "Rasterize", xmToggleButtonWidgetClass, form, XmNindicatorType, XmN_OF_MANY, XmNset,
        rasterize ? True : False, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, gridForm,
        XmNleftAttachment, XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM, nullptr);
    // The initial state of the toggle sets whether the step fields can be edited.
    GridToggled();

    const ActionAreaRow rows[] = {
        {"OK", OkCallback, this},
        {"Apply", ApplyCallback, this},
        {"Cancel", CancelCallback, this},
    };
    ShowOptionDialog(dialog, rows, XtNumber(rows));
}

WorkingAreaOptionsDialog::~WorkingAreaOptionsDialog() {
    // The dialog clears the owner's pointer only while the owner still points to this dialog.
    if (owner->GetWorkingAreaOptionsDialog() == this) owner->SetWorkingAreaOptionsDialog(nullptr);
    XtDestroyWidget(shell);
}

// Turning the grid off greys out the step labels and fields but keeps their values.
void WorkingAreaOptionsDialog::GridToggled() {
    const Boolean on = XmToggleButtonGetState(gridToggle);
    XtSetSensitive(xLabel, on);
    XtSetSensitive(yLabel, on);
    ReadIntSetSensitive(xField, on);
    ReadIntSetSensitive(yField, on);
}

int WorkingAreaOptionsDialog::Apply() {
    gridVisible = XmToggleButtonGetState(gridToggle) ? 1 : 0;
    rasterize = XmToggleButtonGetState(rasterizeToggle) ? 1 : 0;
    int32_t x = 0;
    int32_t y = 0;
    // When either field holds no valid number, Apply returns 0 and the owner is left unchanged.
    // The toggle values have already been copied into the dialog's members at that point.
    if (!ReadIntGetValue(xField, &x) || !ReadIntGetValue(yField, &y)) return 0;
    gridX = x;
    gridY = y;
    owner->ChangeGridOptions(gridVisible, gridX, gridY, rasterize);
    // The whole working area is redrawn, so a grid that is switched on or off, or changes its
    // steps, appears at once.
    owner->Redraw(1, 0, 0, kAreaWidth, kAreaHeight);
    return 1;
}

void WorkingAreaOptionsDialog::Ok() {
    // When Apply fails, the dialog stays open so the field can be corrected.
    if (Apply()) delete this;
}

void WorkingAreaOptionsDialog::Cancel() {
    // After this call the object is gone; callers must not touch it.
    delete this;
}
