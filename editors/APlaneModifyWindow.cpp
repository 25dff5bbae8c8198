/*
 * Implements a plane-stack editor shared by input and OUTPUT windows; the OUTPUT window passes
 * input false. It works on a copy of an element's stack of planes and shows one XY, XZ or YZ slice
 * as a zoomable grid beside a small view icon. ExtractPlane copies the slice into shownPlane,
 * where all drawing and cell edits happen. StorePlane writes the slice back before the position or
 * view moves on or the stack is reshaped. A codec reads and writes an integer along a line of
 * cells under the line, interleave, offset, direction, sign and coding settings. UpdateLimits
 * keeps every field's range in step with the slice.
 */
#include "editors/APlaneModifyWindow.h"

#include <Xm/DrawingA.h>
#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/Label.h>
#include <Xm/LabelG.h>
#include <Xm/RowColumn.h>
#include <Xm/Scale.h>
#include <Xm/ScrolledW.h>
#include <Xm/Separator.h>
#include <Xm/ToggleBG.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "editors/EditorHost.h"
#include "editors/ModifyTwoValuesDialog.h"
#include "model/data/PlaneList.h"
#include "model/elements/AIOElem.h"
#include "model/elements/ElementHeader.h"
#include "toolkit/ActionArea.h"
#include "toolkit/Colors.h"
#include "toolkit/FormAttachments.h"
#include "toolkit/GraphicsContexts.h"
#include "toolkit/MatrixDraw.h"
#include "toolkit/OwnedXmString.h"
#include "toolkit/ReadInt.h"
#include "toolkit/WidgetHelpers.h"

namespace {

const int kFieldLimit = 99999; // the fields' range until UpdateLimits narrows it
// Characters of the fields' extremes: the last plane of the deepest stack ("999999") and the
// lowest offset ("-99998"); the line number and interleave, which need five, line up with it.
const int kPositionDigits = 6;
const int kLineFrameDigits = 6;
// The upper bound of the Number field in the Add dialog.
const int kMaxPlanesAdded = 100000;

// The direction pixmaps, 16 by 13: an arrow from the least to the most significant cell with a
// ring at its tail. The other two are these mirrored.
const int kArrowWidth = 16;
const int kArrowHeight = 13;
// Each 'x' is a set pixel, and each row string is exactly kArrowWidth characters long.
const char* const kWestEastArt[kArrowHeight] = {
    "                ", //
    "                ", //
    "                ", //
    "           x    ", //
    " xx         x   ", //
    "x  x         x  ", //
    "x  xxxxxxxxxxxx ", //
    "x  x         x  ", //
    " xx         x   ", //
    "           x    ", //
    "                ", //
    "                ", //
    "                ", //
};
const char* const kSouthNorthArt[kArrowHeight] = {
    "       x        ", //
    "      xxx       ", //
    "     x x x      ", //
    "    x  x  x     ", //
    "       x        ", //
    "       x        ", //
    "       x        ", //
    "       x        ", //
    "       x        ", //
    "      xxx       ", //
    "     x   x      ", //
    "     x   x      ", //
    "      xxx       ", //
};

// XBM bits of the art, mirrored left-right or top-bottom when asked.
void ArtToBits(const char* const* art, bool mirrorX, bool mirrorY, unsigned char* bits) {
    // XBM rows are padded to whole bytes: (16 + 7) / 8 = 2 bytes per row, or 26 bytes for all 13
    // rows.
    const int bytesPerRow = (kArrowWidth + 7) / 8;
    std::memset(bits, 0, static_cast<size_t>(bytesPerRow * kArrowHeight));
    for (int y = 0; y < kArrowHeight; y++) {
        // Mirroring reads the source from the other end rather than flipping the result. With
        // mirrorY, output row 0 takes art row 12.
        const char* row = art[mirrorY ? kArrowHeight - 1 - y : y];
        for (int x = 0; x < kArrowWidth; x++) {
            if (row[mirrorX ? kArrowWidth - 1 - x : x] != 'x') continue;
            // XBM keeps the leftmost pixel in the lowest bit. For example, x = 10 sets bit 2 of
            // the row's second byte.
            bits[y * bytesPerRow + x / 8] |= static_cast<unsigned char>(1u << (x % 8));
        }
    }
}

APlaneModifyWindow* Self(XtPointer self) {
    return static_cast<APlaneModifyWindow*>(self);
}

// Each toggle carries its index in XmNuserData. The pointer-sized value is narrowed back to the
// int that IndexData stored.
int UserIndex(Widget w) {
    XtPointer data = nullptr;
    XtVaGetValues(w, XmNuserData, &data, nullptr);
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

XtPointer IndexData(int index) {
    return reinterpret_cast<XtPointer>(static_cast<intptr_t>(index));
}

// The fields report on Return, on leaving and (all but the position field) at each arrow step;
// an invalid text is the field's to correct.
void PositionFieldCallback(Widget form, XtPointer self, XtPointer) {
    // If ReadIntGetValue cannot read the text, the window's state is left unchanged.
    int32_t value = 0;
    if (ReadIntGetValue(form, &value)) Self(self)->PositionChanged(value);
}

void LineFieldCallback(Widget form, XtPointer self, XtPointer) {
    int32_t value = 0;
    if (ReadIntGetValue(form, &value)) Self(self)->LineChanged(value);
}

void InterleaveFieldCallback(Widget form, XtPointer self, XtPointer) {
    int32_t value = 0;
    if (ReadIntGetValue(form, &value)) Self(self)->InterleaveChanged(value);
}

void OffsetFieldCallback(Widget form, XtPointer self, XtPointer) {
    int32_t value = 0;
    if (ReadIntGetValue(form, &value)) Self(self)->OffsetChanged(value);
}

void ValueFieldCallback(Widget form, XtPointer self, XtPointer) {
    int32_t value = 0;
    if (ReadIntGetValue(form, &value)) Self(self)->ValueChanged(value);
}

// A radio box reports both the toggle turned off and the one turned on. The callbacks below pass
// on only the index of the toggle that is now set.
bool ToggleSet(XtPointer call) {
    return static_cast<XmToggleButtonCallbackStruct*>(call)->set != 0;
}

void ViewToggleCallback(Widget toggle, XtPointer self, XtPointer call) {
    if (ToggleSet(call)) Self(self)->ViewChanged(UserIndex(toggle));
}

void DirectionToggleCallback(Widget toggle, XtPointer self, XtPointer call) {
    if (ToggleSet(call)) Self(self)->DirectionChanged(UserIndex(toggle));
}

void SignToggleCallback(Widget toggle, XtPointer self, XtPointer call) {
    if (ToggleSet(call)) Self(self)->SignChanged(UserIndex(toggle));
}

void CodingToggleCallback(Widget toggle, XtPointer self, XtPointer call) {
    if (ToggleSet(call)) Self(self)->CodingChanged(UserIndex(toggle));
}

void ZoomCallback(Widget, XtPointer self, XtPointer call) {
    Self(self)->ZoomChanged(static_cast<XmScaleCallbackStruct*>(call)->value);
}

void DrawExposeCallback(Widget, XtPointer self, XtPointer call) {
    Self(self)->PlaneExposed(static_cast<XmDrawingAreaCallbackStruct*>(call)->event);
}

void ViewExposeCallback(Widget, XtPointer self, XtPointer call) {
    Self(self)->ViewIconExposed(static_cast<XmDrawingAreaCallbackStruct*>(call)->event);
}

void DrawEventHandler(Widget, XtPointer self, XEvent* event, Boolean*) {
    Self(self)->PointerEvent(event);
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

void AddCallback(Widget, XtPointer self, XtPointer) {
    Self(self)->AddPlanes();
}

void DeleteCallback(Widget, XtPointer self, XtPointer) {
    Self(self)->DeletePlanes();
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

// Routes the dialog's answer back to the window that opened it. A non-zero cancelled means nothing
// is to change.
void AddResult(int cancelled, int zPosition, int number, void* self) {
    Self(self)->AddPlanesResult(cancelled, zPosition, number);
}

void DeleteResult(int cancelled, int zPosition, int number, void* self) {
    Self(self)->DeletePlanesResult(cancelled, zPosition, number);
}

Widget Label(const char* name, WidgetClass type, Widget parent, const char* text) {
    OwnedXmString string(text);
    return XtVaCreateManagedWidget(name, type, parent, XmNlabelString, string.Get(), nullptr);
}

Widget Frame(const char* name, Widget parent) {
    return XtVaCreateManagedWidget(name, xmFrameWidgetClass, parent, XmNmarginWidth, 5, nullptr);
}

Widget RadioBox(const char* name, Widget parent, short columns) {
    // Packed tight: the window's default height holds the view column only so.
    Arg args[4];
    XtSetArg(args[0], XmNnumColumns, columns);
    XtSetArg(args[1], XmNpacking, XmPACK_COLUMN);
    XtSetArg(args[2], XmNspacing, 0);
    XtSetArg(args[3], XmNmarginHeight, 0);
    Widget box = XmCreateRadioBox(parent, const_cast<char*>(name), args, 4);
    XtManageChild(box);
    return box;
}

// Only the toggle whose index equals current starts set, so the box shows the stored setting.
Widget Toggle(const char* name, Widget box, int index, int current, XtCallbackProc callback,
              XtPointer self) {
    Widget toggle =
        XtVaCreateManagedWidget(name, xmToggleButtonGadgetClass, box, XmNuserData, IndexData(index),
                                XmNset, index == current ? True : False, nullptr);
    XtAddCallback(toggle, XmNvalueChangedCallback, callback, self);
    return toggle;
}

} // namespace

// Gives the character count for the value field. log10(2147483647) is about 9.33, truncated to 9;
// adding 2 gives 11, room for INT32_MAX's ten digits and a sign.
int StaticInitDigits() {
    return static_cast<int>(std::log10(2147483647.0)) + 2;
}

// Writes the stack's size as "[width,height,count]", for example "[32,16,5]".
std::string PlaneDimensionsText(int width, int height, int count) {
    char text[64];
    std::snprintf(text, sizeof text, "[%d,%d,%d]", width, height, count);
    return text;
}

std::string PlanePositionText(int x, int y, int z) {
    char text[64];
    std::snprintf(text, sizeof text, "(%d,%d,%d)", x, y, z);
    return text;
}

// Picks which quarter of the icon marks the position: the first slice gives 0, the last gives 3,
// past the middle gives 2, and the rest give 1. With size 10, position 5 gives 1 (5 is not above
// 5), position 6 gives 2, and position 9 gives 3.
int ViewIconQuarter(int position, int size) {
    if (position == 0) return 0;
    if (position == size - 1) return 3;
    if (position > size / 2) return 2;
    return 1;
}

APlaneModifyWindow::APlaneModifyWindow(AIOElem* owner, D_IOElem* stackCopy, bool inputWindow)
    : AElementModifyWindow(owner), stack(stackCopy), edited(false), display(XtDisplay(shell)),
      form(nullptr), draw_window(nullptr), draw(nullptr), pos_label(nullptr), dim_label(nullptr),
      positionField(nullptr), lineField(nullptr), interleaveField(nullptr), offsetField(nullptr),
      valueField(nullptr), view_draw(nullptr), deleteButton(nullptr), zoomScale(nullptr),
      planeDialog(nullptr), pointer(), position(0), line(0), interleave(0), offset(0), lastValue(0),
      view(0), direction(0), sign(0), coding(0), directionPixmaps{0, 0, 0, 0}, shownPlane(1, 1),
      iconGC(nullptr), input(inputWindow) {
    // The settings the element kept from its previous window come first, so the window reopens as
    // it was left.
    const IOViewSettings& settings = owner->GetViewSettings();
    // A stored view outside 0..2 is moved to the nearest valid one.
    view = std::clamp(settings.view, 0, 2);
    direction = settings.direction;
    sign = settings.sign;
    coding = settings.coding;
    position = settings.position;
    line = settings.line;
    interleave = settings.interleave;
    offset = settings.offset;
    // The base window's zoom is brought into the grid's zoom range.
    zoom = ClampGridZoom(zoom);
    // The stack may have shrunk since the settings were stored: never cut a slice outside it.
    position = std::clamp(position, 0, PositionExtent() - 1);
    // The black GC draws the view icon.
    CreateBlackGC(&iconGC, shell);
    // The slice must exist before BuildWidgets, because ResizeDrawArea there sizes the area from
    // shownPlane's dimensions.
    ExtractPlane();
    BuildWidgets();
    ShowDimensions();
    // UpdateLimits writes into the fields, so it can run only once they exist. It also narrows
    // line, interleave and offset to the slice.
    UpdateLimits();
}

APlaneModifyWindow::~APlaneModifyWindow() {
    // Saved so the next window on this element starts with the same view, slice and coding.
    static_cast<AIOElem*>(element)->SetViewSettings(
        {view, direction, sign, coding, position, line, interleave, offset});
    // An open Add or Delete dialog is deleted with its destroy callback removed first, so it
    // cannot reach this window while it goes.
    ForgetPlaneDialog();
    // Pixmaps are server resources and are not freed by destroying the widgets. A zero entry marks
    // one that was never made.
    for (Pixmap& pixmap : directionPixmaps) {
        if (pixmap != 0) XFreePixmap(display, pixmap);
        pixmap = 0;
    }
    if (iconGC != nullptr) XFreeGC(display, iconGC);
    // The shown plane goes with the window, and with it a file dialog opened for it.
}

// The codec functions take the coding state as one value. Building it fresh on each call keeps it
// in step with the members.
CodecSettings APlaneModifyWindow::GetCodecSettings() const {
    return {direction, sign, coding, line, interleave, offset};
}

// ---- widgets

void APlaneModifyWindow::BuildWidgets() {
    // The form is created unmanaged and managed only after all its children are attached, so it
    // lays out once.
    form = XtVaCreateWidget("form", xmFormWidgetClass, shell, XmNmarginHeight, 3, XmNmarginWidth, 3,
                            nullptr);

    Widget positionTitle = Label("Position: ", xmLabelGadgetClass, form, "Position: ");
    XtVaSetValues(positionTitle, XmNmarginLeft, 5, nullptr);
    pos_label = Label("pos_label", xmLabelGadgetClass, form, " ");
    XtVaSetValues(pos_label, XmNalignment, XmALIGNMENT_BEGINNING, nullptr);
    Widget dimTitle = Label("Dim: ", xmLabelGadgetClass, form, "Dim: ");
    dim_label = Label("dim_label", xmLabelWidgetClass, form, "             ");
    XtVaSetValues(dim_label, XmNalignment, XmALIGNMENT_BEGINNING, XmNrecomputeSize, False, nullptr);
    // With recomputeSize off, the label keeps a width that fits the largest dimensions, so
    // changing its text never shifts the top row.
    ReserveLabelWidth(dim_label,
                      PlaneDimensionsText(kMaxPlaneSize, kMaxPlaneSize, kMaxPlaneCount).c_str());

    // Scrolling is automatic and the bars are always shown. Traversal is off, so keyboard focus
    // never moves into the grid.
    draw_window = XtVaCreateManagedWidget(
        "draw_window", xmScrolledWindowWidgetClass, form, XmNscrollingPolicy, XmAUTOMATIC,
        XmNscrollBarDisplayPolicy, XmSTATIC, XmNtraversalOn, False, nullptr);
    // A non-zero base-window width or height sizes the view, while a zero leaves that side to the
    // form.
    if (width != 0) XtVaSetValues(draw_window, XmNwidth, static_cast<Dimension>(width), nullptr);
    if (height != 0) {
        XtVaSetValues(draw_window, XmNheight, static_cast<Dimension>(height), nullptr);
    }
    // The drawing area gets an expose callback and a pointer event handler, both routed back to
    // this window.
    draw = CreateGridArea(draw_window, "draw", DrawExposeCallback, DrawEventHandler, this);

    Widget zoomFrame = CreateZoomFrame(form, "Zoom: ", zoom, ZoomCallback, this, &zoomScale);

    Widget viewFrame = BuildViewFrame(form);
    Widget dataFrame = BuildDataFrame(form);
    Widget buttonFrame = BuildPlaneButtons(form);
    Widget actionArea = BuildActionArea(form);

    // Bottom up: the action area, the plane buttons, the data frame; above it the view column
    // at the right and, left of it, the top row, the plane and the zoom.
    Attach(actionArea).Left(ToForm()).Right(ToForm()).Bottom(ToForm());
    Attach(buttonFrame).Left(ToForm()).Right(ToForm()).Bottom(ToWidget(actionArea));
    Attach(dataFrame).Left(ToForm()).Right(ToForm()).Bottom(ToWidget(buttonFrame));
    // The top row spans the window: beside the plane alone, the largest dimensions and position
    // would not fit at the default size.
    Attach(viewFrame).Right(ToForm()).Top(ToWidget(dim_label, 2)).Bottom(ToWidget(dataFrame));
    Attach(positionTitle).Left(ToForm()).Top(ToForm());
    Attach(dim_label).Right(ToForm()).Top(ToForm());
    Attach(dimTitle).Right(ToWidget(dim_label)).Top(ToForm());
    Attach(pos_label).Left(ToWidget(positionTitle)).Right(ToWidget(dimTitle)).Top(ToForm());
    Attach(zoomFrame).Left(ToForm()).Right(ToWidget(viewFrame)).Bottom(ToWidget(dataFrame));
    Attach(draw_window)
        .Left(ToForm())
        .Right(ToWidget(viewFrame))
        .Top(ToWidget(positionTitle))
        .Bottom(ToWidget(zoomFrame));

    // Sized before the form is managed, so the scrolled window starts at the slice's extent.
    ResizeDrawArea();
    XtManageChild(form);
    Show();
    // Runs after Show, when the frames have real widths to compare.
    PlaceRadioFrames();
    ScrollToEnd(draw_window);
}

void APlaneModifyWindow::PlaceRadioFrames() {
    // The value frame can be the wider one: the radio frames must not overlap it.
    Widget lineFrame = XtNameToWidget(form, "*line_frame");
    Widget valueFrame = XtNameToWidget(form, "*value_frame");
    Widget dualFrame = XtNameToWidget(form, "*dual_radio_frame");
    Widget signFrame = XtNameToWidget(form, "*sign_radio_frame");
    if (lineFrame == nullptr || valueFrame == nullptr || dualFrame == nullptr ||
        signFrame == nullptr) {
        // If any frame is not found by name, the layout stays as built.
        return;
    }
    Dimension lineWidth = 0;
    Dimension valueWidth = 0;
    XtVaGetValues(lineFrame, XmNwidth, &lineWidth, nullptr);
    XtVaGetValues(valueFrame, XmNwidth, &valueWidth, nullptr);
    // When the line frame is at least as wide, the attachments made in BuildDataFrame stand.
    if (valueWidth <= lineWidth) return;
    Attach(dualFrame).Left(ToWidget(valueFrame));
    Attach(signFrame).Left(ToWidget(valueFrame));
}

Widget APlaneModifyWindow::BuildViewFrame(Widget parent) {
    Widget viewFrame = Frame("view_frame", parent);
    Widget viewForm = XtVaCreateManagedWidget("view_form", xmFormWidgetClass, viewFrame, nullptr);
    Widget viewTitle = Label("View:", xmLabelGadgetClass, viewForm, "View:");
    Widget drawFrame = XtVaCreateManagedWidget("view_draw_frame", xmFrameWidgetClass, viewForm,
                                               XmNshadowType, XmSHADOW_IN, nullptr);
    view_draw = XtVaCreateManagedWidget("view_draw", xmDrawingAreaWidgetClass, drawFrame, XmNwidth,
                                        100, XmNheight, 100, XmNbackground, GetGray90(), nullptr);
    XtAddCallback(view_draw, XmNexposeCallback, ViewExposeCallback, this);
    Widget radioFrame = Frame("view_radio_frame", viewForm);
    Widget radioBox = RadioBox("view_radio_box", radioFrame, 1);
    const char* const views[3] = {"XY-Plane", "XZ-Plane", "YZ-Plane"};
    // Each toggle carries its view index as user data, and ViewChanged receives that index.
    for (int i = 0; i < 3; i++) {
        Widget toggle = Toggle(views[i], radioBox, i, view, ViewToggleCallback, this);
        XtVaSetValues(toggle, XmNmarginHeight, 0, nullptr);
    }
    Widget positionTitle = Label("Position: ", xmLabelGadgetClass, viewForm, "Position: ");
    // The field starts at the whole field range. UpdateLimits later narrows its maximum to the
    // last slice.
    positionField = CreateReadInt(viewForm, ReadIntOptions()
                                                .Size(kPositionDigits, kPositionDigits)
                                                .Value(position)
                                                .Range(0, kFieldLimit)
                                                .OnActivate(PositionFieldCallback, this)
                                                .OnCommit(PositionFieldCallback, this));
    // An invisible separator fills the gap between the field and the buttons, which keeps the
    // buttons at the bottom.
    Widget separator =
        XtVaCreateManagedWidget("helpseparator", xmSeparatorWidgetClass, viewForm, XmNorientation,
                                XmHORIZONTAL, XmNseparatorType, XmNO_LINE, nullptr);

    // The buttons stack upwards from the bottom; listed here from the top.
    Widget buttons[4];
    int count = 0;
    // A window with input false gets only Save As Matrix: one button instead of four.
    if (input) {
        buttons[count++] = CreateDialogButton(viewForm, " Set All ", SetAllCallback, this);
        buttons[count++] = CreateDialogButton(viewForm, " Unset All ", UnsetAllCallback, this);
    }
    buttons[count++] = CreateDialogButton(viewForm, " Save As Matrix ", SaveCallback, this);
    if (input)
        buttons[count++] = CreateDialogButton(viewForm, " Load As Matrix ", LoadCallback, this);
    // Walks from the last button upward. The last button sits on the form's bottom and each other
    // one sits on the button after it, so they read top to bottom in creation order.
    for (int i = count - 1; i >= 0; i--) {
        // Flat enough that the four fit beside the plane at the default height.
        XtVaSetValues(buttons[i], XmNmarginHeight, 0, nullptr);
        if (i == count - 1) {
            Attach(buttons[i]).Left(ToForm()).Right(ToForm()).Bottom(ToForm());
        } else {
            Attach(buttons[i]).Left(ToForm()).Right(ToForm()).Bottom(ToWidget(buttons[i + 1]));
        }
    }

    Attach(viewTitle).Left(ToForm()).Top(ToForm());
    Attach(drawFrame).Left(ToForm()).Top(ToWidget(viewTitle));
    Attach(radioFrame).Left(ToForm()).Right(ToForm()).Top(ToWidget(drawFrame, 5));
    Attach(positionTitle).Left(ToForm()).Top(ToWidget(radioFrame));
    Attach(positionField).Left(ToForm()).Top(ToWidget(positionTitle));
    // buttons[0] is the topmost button whatever the count, so the separator always ends just above
    // the buttons.
    Attach(separator)
        .Left(ToForm())
        .Right(ToForm())
        .Top(ToWidget(positionField))
        .Bottom(ToWidget(buttons[0]));
    return viewFrame;
}

// The line-number, interleave and offset fields.
Widget APlaneModifyWindow::BuildLineFrame(Widget parent) {
    Widget lineFrame = Frame("line_frame", parent);
    Widget lineForm = XtVaCreateManagedWidget("line_form", xmFormWidgetClass, lineFrame, nullptr);
    const char* const titles[3] = {"Line-Number: ", "Interleave: ", "Offset: "};
    const XtCallbackProc callbacks[3] = {LineFieldCallback, InterleaveFieldCallback,
                                         OffsetFieldCallback};
    // The fields start at the settings read from the element.
    const int32_t values[3] = {line, interleave, offset};
    Widget labels[3];
    Widget fields[3];
    // Unlike the position field, these fields also report each arrow step, so the marks follow the
    // value as it is stepped.
    for (int i = 0; i < 3; i++) {
        labels[i] = Label(titles[i], xmLabelGadgetClass, lineForm, titles[i]);
        XtVaSetValues(labels[i], XmNmarginBottom, 8, XmNalignment, XmALIGNMENT_BEGINNING, nullptr);
        fields[i] = CreateReadInt(lineForm, ReadIntOptions()
                                                .Size(kLineFrameDigits, kLineFrameDigits)
                                                .Value(values[i])
                                                .Range(0, kFieldLimit)
                                                .OnActivate(callbacks[i], this)
                                                .OnStep(callbacks[i], this)
                                                .OnCommit(callbacks[i], this));
    }
    // Equal label widths make the three fields start in one column.
    EqualizeWidths({labels[0], labels[1], labels[2]});
    // Each label beside its field, the fields one below the other.
    for (int i = 0; i < 3; i++) {
        Attach(fields[i])
            .Left(ToWidget(labels[i]))
            .Top(i == 0 ? ToForm() : ToWidget(fields[i - 1]));
        // Each label takes its field's top and bottom, so the text lies level with the field.
        Attach(labels[i])
            .Left(ToForm())
            .Top(ToOppositeWidget(fields[i]))
            .Bottom(ToOppositeWidget(fields[i]));
    }
    lineField = fields[0];
    interleaveField = fields[1];
    offsetField = fields[2];
    return lineFrame;
}

Widget APlaneModifyWindow::BuildDataFrame(Widget parent) {
    Widget dataFrame = Frame("data_frame", parent);
    Widget dataForm = XtVaCreateManagedWidget("data_form", xmFormWidgetClass, dataFrame, nullptr);
    Widget dataTitle =
        Label("Data-Manipulation:", xmLabelGadgetClass, dataForm, "Data-Manipulation:");
    Widget dataForm2 = XtVaCreateManagedWidget("data_form2", xmFormWidgetClass, dataForm, nullptr);
    Attach(dataTitle).Left(ToForm()).Top(ToForm());
    Attach(dataForm2).Left(ToForm()).Right(ToForm()).Top(ToWidget(dataTitle)).Bottom(ToForm());

    Widget lineFrame = BuildLineFrame(dataForm2);
    Widget valueFrame = Frame("value_frame", dataForm2);
    Widget valueForm =
        XtVaCreateManagedWidget("value_form", xmFormWidgetClass, valueFrame, nullptr);
    Widget valueTitle = Label("Value: ", xmLabelGadgetClass, valueForm, "Value: ");
    const int digits = StaticInitDigits();
    // The field starts with the full non-negative range. UpdateLimits replaces both ends with what
    // the cell count and sign allow.
    valueField = CreateReadInt(valueForm, ReadIntOptions()
                                              .Size(digits, digits)
                                              .Range(0, INT32_MAX)
                                              .OnActivate(ValueFieldCallback, this)
                                              .OnStep(ValueFieldCallback, this)
                                              .OnCommit(ValueFieldCallback, this));
    // The OUTPUT window shows values but takes none.
    if (!input) XtSetSensitive(valueField, False);
    Attach(valueTitle).Left(ToForm()).Top(ToForm()).Bottom(ToForm());
    Attach(valueField).Left(ToWidget(valueTitle)).Right(ToForm()).Top(ToForm()).Bottom(ToForm());

    Widget directionFrame = Frame("direction_radio_frame", dataForm2);
    Widget directionBox = RadioBox("direction_radio_box", directionFrame, 1);
    // The pixmaps are made before the toggles so each toggle can show its arrow. A zero pixmap
    // leaves that toggle with its text label.
    CreateDirectionPixmaps(directionBox);
    const char* const directions[4] = {"East-West", "West-East", "South-North", "North-South"};
    // Toggle index i is the direction value, in the same order as the pixmaps.
    for (int i = 0; i < 4; i++) {
        Widget toggle =
            Toggle(directions[i], directionBox, i, direction, DirectionToggleCallback, this);
        if (directionPixmaps[i] != 0) {
            XtVaSetValues(toggle, XmNlabelType, XmPIXMAP, XmNlabelPixmap, directionPixmaps[i],
                          nullptr);
        }
    }

    Widget dualFrame = Frame("dual_radio_frame", dataForm2);
    Widget dualBox = RadioBox("dual_radio_box", dualFrame, 1);
    // The coding and sign toggles carry their constants, not their place in the box.
    Toggle("Dual", dualBox, kDual, coding, CodingToggleCallback, this);
    Toggle("Dual-Rail Ver", dualBox, kDualRailVer, coding, CodingToggleCallback, this);
    Toggle("Dual-Rail Hor", dualBox, kDualRailHor, coding, CodingToggleCallback, this);

    Widget signFrame = Frame("sign_radio_frame", dataForm2);
    // Two columns put "+" and "-/+" side by side.
    Widget signBox = RadioBox("sign_radio_box", signFrame, 2);
    Toggle("+", signBox, kUnsigned, sign, SignToggleCallback, this);
    Toggle("-/+", signBox, kTwosComplement, sign, SignToggleCallback, this);

    Attach(lineFrame).Left(ToForm()).Top(ToForm());
    // The offset of 5 leaves a margin under the value frame.
    Attach(valueFrame).Left(ToForm()).Top(ToWidget(lineFrame)).Bottom(ToForm(5));
    Attach(directionFrame).Right(ToForm()).Top(ToForm()).Bottom(ToForm());
    // Right of both the line and the value frame; PlaceRadioFrames picks the wider once sized.
    Attach(dualFrame).Left(ToWidget(lineFrame)).Top(ToForm());
    Attach(signFrame).Left(ToWidget(lineFrame)).Top(ToWidget(dualFrame));
    return dataFrame;
}

Widget APlaneModifyWindow::BuildPlaneButtons(Widget parent) {
    Widget buttonFrame = XtVaCreateManagedWidget("b_frame", xmFrameWidgetClass, parent, nullptr);
    Widget buttonForm = XtVaCreateManagedWidget("b_form", xmFormWidgetClass, buttonFrame, nullptr);
    Widget addButton = CreateDialogButton(buttonForm, " Add XY-Plane ", AddCallback, this);
    deleteButton = CreateDialogButton(buttonForm, " Del XY-Plane ", DeleteCallback, this);
    EqualizeWidths({addButton, deleteButton});
    Attach(deleteButton).Right(ToForm()).Top(ToForm()).Bottom(ToForm());
    Attach(addButton).Right(ToWidget(deleteButton)).Top(ToForm()).Bottom(ToForm());
    // The button starts insensitive when the stack holds a single plane.
    UpdateDeleteButton();
    return buttonFrame;
}

Widget APlaneModifyWindow::BuildActionArea(Widget parent) {
    // Only an input window offers Apply. The OUTPUT window has OK and Cancel.
    if (input) {
        const ActionAreaRow rows[] = {
            {"OK", OkCallback, this},
            {"Apply", ApplyCallback, this},
            {"Cancel", CancelCallback, this},
        };
        return CreateActionArea(parent, rows, XtNumber(rows));
    }
    const ActionAreaRow rows[] = {
        {"OK", OkCallback, this},
        {"Cancel", CancelCallback, this},
    };
    return CreateActionArea(parent, rows, XtNumber(rows));
}

void APlaneModifyWindow::CreateDirectionPixmaps(Widget box) {
    Pixel foreground = 0;
    Pixel background = 0;
    XtVaGetValues(box, XmNforeground, &foreground, XmNbackground, &background, nullptr);
    Screen* screen = XtScreen(box);
    // East-West, West-East, South-North, North-South.
    const char* const* const art[4] = {kWestEastArt, kWestEastArt, kSouthNorthArt, kSouthNorthArt};
    // East-West is the West-East art mirrored left to right, and North-South is the South-North
    // art mirrored top to bottom. The other two use the art as drawn.
    const bool mirrorX[4] = {true, false, false, false};
    const bool mirrorY[4] = {false, false, false, true};
    // 26 bytes, refilled for each pixmap.
    unsigned char bits[((kArrowWidth + 7) / 8) * kArrowHeight];
    for (int i = 0; i < 4; i++) {
        ArtToBits(art[i], mirrorX[i], mirrorY[i], bits);
        // The arrows take the radio box's colours and the screen's depth, so they match the
        // toggles around them.
        directionPixmaps[i] = XCreatePixmapFromBitmapData(
            display, RootWindowOfScreen(screen), reinterpret_cast<char*>(bits), kArrowWidth,
            kArrowHeight, foreground, background,
            static_cast<unsigned int>(DefaultDepthOfScreen(screen)));
    }
}

void APlaneModifyWindow::UpdateDeleteButton() {
    if (deleteButton != nullptr) {
        // With only one plane left the button is greyed out, because a delete must leave at least
        // one plane; DeletePlanes refuses the same case.
        XtSetSensitive(deleteButton, stack->GetPlaneList().GetCount() > 1 ? True : False);
    }
}

// ---- slices and drawing

int APlaneModifyWindow::PositionExtent() const {
    // Counts the slices the current view has: one XZ slice per row, one YZ slice per column, or
    // one XY slice per plane.
    switch (view) {
        case kXZPlane:
            return stack->GetPlaneList().GetHeight();
        case kYZPlane:
            return stack->GetPlaneList().GetWidth();
        default:
            return stack->GetPlaneList().GetCount();
    }
}

// Copies the slice at position out of the stack. Nothing written to shownPlane reaches the stack
// until StorePlane runs.
void APlaneModifyWindow::ExtractPlane() {
    switch (view) {
        case kXZPlane:
            shownPlane = stack->GetPlaneList().GetXZPlane(position);
            break;
        case kYZPlane:
            shownPlane = stack->GetPlaneList().GetYZPlane(position);
            break;
        default:
            shownPlane = stack->GetPlaneList().GetXYPlane(position);
            break;
    }
}

// Writes shownPlane back at the view and position it was taken from, so it must run before either
// of them changes.
void APlaneModifyWindow::StorePlane() {
    switch (view) {
        case kXZPlane:
            stack->GetPlaneList().SetXZPlane(shownPlane, position);
            break;
        case kYZPlane:
            stack->GetPlaneList().SetYZPlane(shownPlane, position);
            break;
        default:
            stack->GetPlaneList().SetXYPlane(shownPlane, position);
            break;
    }
}

// When the list's position is not zero, its planes are copied in XY index order into a fresh list
// of the same size, which then replaces it. InsertPlanes and RemovePlanes then find plane k where
// GetXYPlane(k) found it.
void APlaneModifyWindow::NormalizeStack() {
    PlaneList& planes = stack->GetPlaneList();
    if (planes.GetPosition() == 0) return;
    PlaneList rotated(planes.GetWidth(), planes.GetHeight(), planes.GetCount());
    for (int k = 0; k < planes.GetCount(); k++)
        rotated.SetXYPlane(planes.GetXYPlane(k), k);
    planes = rotated;
}

void APlaneModifyWindow::DrawPlane(int clear) {
    Draw(shownPlane, draw, zoom, clear);
    // The marks lie over the plane: every drawing of it covers them.
    DrawValueMarks();
}

// The area follows the slice rather than the stack, so switching views can change its size.
void APlaneModifyWindow::ResizeDrawArea() {
    SizeGridArea(draw, zoom, shownPlane.GetDimX(), shownPlane.GetDimY());
}

void APlaneModifyWindow::ShowDimensions() {
    const PlaneList& planes = stack->GetPlaneList();
    SetLabelText(
        dim_label,
        PlaneDimensionsText(planes.GetWidth(), planes.GetHeight(), planes.GetCount()).c_str());
    // The only place the number of planes is shown: the delete button follows it.
    UpdateDeleteButton();
}

// (a, b) is the grid cell, and -1 in either clears the label. The position supplies the third
// coordinate: cell (4, 2) at position 7 shows as (4,7,2) in the XZ view and (7,4,2) in the YZ
// view.
void APlaneModifyWindow::ShowPointerPosition(int a, int b) {
    if (a < 0 || b < 0) {
        SetLabelText(pos_label, " ");
        return;
    }
    int x = a;
    int y = b;
    int z = position;
    if (view == kXZPlane) {
        y = position;
        z = b;
    } else if (view == kYZPlane) {
        x = position;
        y = a;
        z = b;
    }
    SetLabelText(pos_label, PlanePositionText(x, y, z).c_str());
}

bool APlaneModifyWindow::OnValueLine(int x, int y) const {
    if (direction == kEastWest || direction == kWestEast) {
        return y == line || (coding == kDualRailVer && y == line + 1);
    }
    if (direction == kSouthNorth || direction == kNorthSouth) {
        return x == line || (coding == kDualRailHor && x == line + 1);
    }
    // Any other direction has no value line.
    return false;
}

void APlaneModifyWindow::ToggleCellAt(int x, int y) {
    edited = true;
    ToggleAndDraw(shownPlane, draw, zoom, x, y);
    // A toggle off the line cannot change the value, so only a toggle on it rereads the value.
    if (OnValueLine(x, y)) ReadValue();
}

void APlaneModifyWindow::DrawViewIcon() {
    // Before the area is realized it has no window. The expose callback draws the icon later.
    if (view_draw == nullptr || !XtIsRealized(view_draw) || iconGC == nullptr) return;
    Window window = XtWindow(view_draw);
    XClearWindow(display, window);
    // The quarter of the position within the current view's extent decides what the icon fills.
    const int quarter = ViewIconQuarter(position, PositionExtent());
    for (int i = 0; i < 4; i++) {
        // Square 0 at the back, square 3 (the first planes) in front.
        const int sx = 50 - 6 * i;
        const int sy = 10 + 6 * i;
        XClearArea(display, window, sx, sy, 40, 40, False);
        for (int k = 0; k <= 4; k++) {
            XDrawLine(display, window, iconGC, sx + 10 * k, sy, sx + 10 * k, sy + 40);
            XDrawLine(display, window, iconGC, sx, sy + 10 * k, sx + 40, sy + 10 * k);
        }
        // The XY view fills the whole square 3 - quarter. The XZ view fills one row strip in every
        // square: the bottom strip for quarter 0, the top for 3. The YZ view fills one column
        // strip, the leftmost for quarter 0.
        if (view == kXYPlane && 3 - i == quarter) {
            XFillRectangle(display, window, iconGC, sx, sy, 41, 41);
        } else if (view == kXZPlane) {
            XFillRectangle(display, window, iconGC, sx, sy + 30 - 10 * quarter, 41, 11);
        } else if (view == kYZPlane) {
            XFillRectangle(display, window, iconGC, sx + 10 * quarter, sy, 11, 41);
        }
    }
    const XSegment axes[] = {
        // x: the arrow, its head and the letter beyond the tip.
        {10, 90, 25, 90},
        {25, 90, 22, 87},
        {25, 90, 22, 93},
        {28, 88, 32, 92},
        {28, 92, 32, 88},
        // y
        {10, 90, 10, 75},
        {10, 75, 7, 78},
        {10, 75, 13, 78},
        {8, 67, 10, 70},
        {12, 67, 10, 70},
        {10, 70, 10, 73},
        // z
        {10, 90, 20, 80},
        {20, 80, 16, 80},
        {20, 80, 20, 84},
        {22, 73, 26, 73},
        {26, 73, 22, 77},
        {22, 77, 26, 77},
    };
    XDrawSegments(display, window, iconGC, const_cast<XSegment*>(axes), XtNumber(axes));
}

// ---- the value coding

int APlaneModifyWindow::CellCount() const {
    // The number of value cells the settings fit into the slice. The value range depends on it.
    return CodecCellCount(shownPlane.GetDimX(), shownPlane.GetDimY(), GetCodecSettings());
}

// Fits the fields to the current slice and settings. The value range comes from the cell count and
// sign, and the position maximum from the slice count.
void APlaneModifyWindow::UpdateLimits() {
    const int width = shownPlane.GetDimX();
    const int height = shownPlane.GetDimY();
    int32_t minimum = 0;
    int32_t maximum = 0;
    CodecValueRange(CellCount(), sign, &minimum, &maximum);
    ReadIntSetMax(valueField, maximum);
    ReadIntSetMin(valueField, minimum);

    // With an empty extent the limit is 0, so the field still has a valid range.
    const int32_t positionLimit = std::max(PositionExtent() - 1, 0);
    if (position > positionLimit) {
        position = positionLimit;
        ReadIntSetValue(positionField, position);
    }
    ReadIntSetMax(positionField, positionLimit);

    CodecSettings settings = GetCodecSettings();
    const CodecLimits limits = CodecLineLimits(width, height, settings);
    // Without valid limits for this plane size, line, interleave and offset keep their fields and
    // ranges unchanged.
    if (!limits.valid) return;
    // Each clamped setting is written to its field only where it differs, and then adopted. The
    // offset bounds are taken from the clamped settings because they depend on the interleave.
    CodecClampSettings(width, height, &settings);
    if (settings.line != line) ReadIntSetValue(lineField, settings.line);
    if (settings.interleave != interleave) ReadIntSetValue(interleaveField, settings.interleave);
    if (settings.offset != offset) ReadIntSetValue(offsetField, settings.offset);
    line = settings.line;
    interleave = settings.interleave;
    offset = settings.offset;
    int32_t offsetMin = 0;
    int32_t offsetMax = 0;
    CodecOffsetBounds(width, height, settings, &offsetMin, &offsetMax);
    ReadIntSetMax(lineField, limits.lineMax);
    ReadIntSetMax(interleaveField, limits.interleaveMax);
    ReadIntSetMax(offsetField, offsetMax);
    ReadIntSetMin(offsetField, offsetMin);
}

// Marks the cells being read, decodes them into the value field and remembers the result in
// lastValue. ValueChanged uses it to tell a typed value from the one just shown.
int32_t APlaneModifyWindow::ReadValue() {
    DrawValueMarks();
    const int32_t result = CodecReadValue(shownPlane, GetCodecSettings());
    ReadIntSetValue(valueField, result);
    lastValue = result;
    return result;
}

// Returns the highlight rectangles for those value cells that lie in the visible part of the grid.
// The result is empty when the settings don't fit the plane or nothing is visible.
std::vector<CellBlock> APlaneModifyWindow::SeenValueBlocks() const {
    std::vector<CellBlock> blocks;
    const int width = shownPlane.GetDimX();
    const int height = shownPlane.GetDimY();
    const CodecSettings settings = GetCodecSettings();
    SeenCellRange seen{};
    if (!CodecUsable(width, height, settings) || !SeenMatrixCells(shownPlane, draw, zoom, &seen)) {
        return blocks;
    }
    int cellWidth = 0;
    int cellHeight = 0;
    CodingExtent(coding, &cellWidth, &cellHeight);
    const int count = CodecCellCount(width, height, settings);
    // The cells follow each other along the line in one direction: those seen are one run of
    // indices, found by halving, so that a line of a large plane costs what can be seen of it.
    const bool alongRow = direction == kEastWest || direction == kWestEast;
    // Cells are compared along the reading direction, columns for east-west and rows for
    // north-south, each cell spanning extent columns or rows.
    const int extent = alongRow ? cellWidth : cellHeight;
    const int low = alongRow ? seen.firstColumn : seen.firstRow;
    const int high = alongRow ? seen.lastColumn : seen.lastRow;
    auto at = [&](int i) {
        const CodecCell cell = CodecCellPosition(width, height, settings, count, i);
        return alongRow ? cell.x : cell.y;
    };
    // Tells whether cell positions grow with the index. Fewer than two cells count as rising.
    const bool rising = count < 2 || at(count - 1) > at(0);
    // The first index at which pred holds, pred false and then true over 0..count.
    auto first = [&](auto pred) {
        int lo = 0, hi = count;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (pred(mid)) {
                hi = mid;
            } else {
                lo = mid + 1;
            }
        }
        return lo;
    };
    // For rising cells, begin is the first cell whose far edge reaches the first seen column, and
    // end is the first cell starting past the last seen column. With cells 2 wide at x = 0, 2, 4,
    // … and columns 5 to 8 seen, begin is 2 (x = 4) and end is 5 (x = 10), giving the cells at 4,
    // 6 and 8. Falling cells swap the tests.
    const int begin = rising ? first([&](int i) { return at(i) + extent - 1 >= low; })
                             : first([&](int i) { return at(i) <= high; });
    const int end = rising ? first([&](int i) { return at(i) > high; })
                           : first([&](int i) { return at(i) + extent - 1 < low; });
    for (int i = begin; i < end; i++) {
        const CodecCell cell = CodecCellPosition(width, height, settings, count, i);
        blocks.push_back({cell.x, cell.y, cellWidth, cellHeight});
    }
    return blocks;
}

void APlaneModifyWindow::DrawValueMarks() {
    DrawHighlights(shownPlane, draw, zoom, SeenValueBlocks());
}

// Called before a setting changes, while SeenValueBlocks still finds the old cells.
void APlaneModifyWindow::EraseValueMarks() {
    EraseHighlights(shownPlane, draw, zoom, SeenValueBlocks());
}

// Does nothing when the settings don't fit the plane. Otherwise only the cells the new value
// changes are toggled and drawn. lastValue becomes the value as the codec saturates it, so a value
// beyond the cells' range is remembered as what the cells actually hold.
void APlaneModifyWindow::WriteValue(int32_t value) {
    const CodecSettings settings = GetCodecSettings();
    if (!CodecUsable(shownPlane.GetDimX(), shownPlane.GetDimY(), settings)) return;
    for (const CodecCell& cell : CodecWriteChanges(shownPlane, settings, value))
        ToggleAndDraw(shownPlane, draw, zoom, cell.x, cell.y);
    lastValue = CodecSaturate(shownPlane.GetDimX(), shownPlane.GetDimY(), settings, value);
}

int APlaneModifyWindow::GetValueCell(int x, int y) const {
    return CodecGetValueCell(shownPlane, coding, x, y);
}

void APlaneModifyWindow::SetValueCell(int x, int y) {
    // Only cells that differ from the requested state are toggled, and each is drawn as it
    // changes.
    for (const CodecCell& cell : CodecValueCellChanges(shownPlane, coding, x, y, 1))
        ToggleAndDraw(shownPlane, draw, zoom, cell.x, cell.y);
}

void APlaneModifyWindow::ClearValueCell(int x, int y) {
    for (const CodecCell& cell : CodecValueCellChanges(shownPlane, coding, x, y, 0))
        ToggleAndDraw(shownPlane, draw, zoom, cell.x, cell.y);
}

// ---- the element model's entry points

void APlaneModifyWindow::RecordPlane() {
    // Pushes the element's first input plane onto the stack. Nothing happens when there is no
    // input plane or the stack is empty.
    const Matrix* in = element->GetInputPlane(0);
    if (in != nullptr && stack->GetPlaneList().GetCount() > 0) stack->GetPlaneList().Push(*in);
}

void APlaneModifyWindow::ShowPlane(int quiet) {
    ExtractPlane();
    DrawPlane(1);
    ReadValue();
    if (!quiet) {
        ShowDimensions();
        DrawViewIcon();
    }
}

void APlaneModifyWindow::ReloadStack() {
    // The old shape is kept to tell whether the limits and the area need redoing.
    const int oldWidth = shownPlane.GetDimX();
    const int oldHeight = shownPlane.GetDimY();
    const int oldCount = stack->GetPlaneList().GetCount();
    // The element's stack replaces the window's, edits included: nothing is left to commit.
    *stack = ElementData();
    edited = false;
    // A shorter stack pulls the position back to its last slice, or to 0 if the view has none.
    const int32_t limit = std::max(PositionExtent() - 1, 0);
    if (position > limit) {
        position = limit;
        ReadIntSetValue(positionField, position);
    }
    ShowPlane(0);
    // ShowPlane drew into the area at its old size. A new shape needs new limits, a resized area
    // and a second drawing.
    if (shownPlane.GetDimX() != oldWidth || shownPlane.GetDimY() != oldHeight ||
        stack->GetPlaneList().GetCount() != oldCount) {
        UpdateLimits();
        ResizeDrawArea();
        DrawPlane(1);
        ReadValue();
    }
}

void APlaneModifyWindow::RefreshModifyWindow() {
    ShowFirstSlice();
    ShowDimensions();
    DrawViewIcon();
}

// Moves to position 0 of the current view. The field, slice, limits and area follow in this order,
// because UpdateLimits and ResizeDrawArea read the new slice.
void APlaneModifyWindow::ShowFirstSlice() {
    position = 0;
    ReadIntSetValue(positionField, 0);
    ExtractPlane();
    UpdateLimits();
    ResizeDrawArea();
    DrawPlane(1);
    ScrollToEnd(draw_window);
    ReadValue();
}

void APlaneModifyWindow::Refresh() {
    // Setting edited means that OUTPUT's Ok stores the stack when the window closes.
    edited = true;
    DrawPlane(1);
}

// ---- the user's actions

void APlaneModifyWindow::PositionChanged(int32_t value) {
    // The slice being left is written back first. The new position is then clamped to the view's
    // extent, extracted and shown.
    if (value == position) return;
    StorePlane();
    position = std::clamp(value, 0, std::max(PositionExtent() - 1, 0));
    ExtractPlane();
    DrawPlane(1);
    ReadValue();
    DrawViewIcon();
}

void APlaneModifyWindow::LineChanged(int32_t value) {
    if (value == line) return;
    // The old marks are erased before line changes, while they can still be found.
    EraseValueMarks();
    line = value;
    ReadValue();
}

void APlaneModifyWindow::InterleaveChanged(int32_t value) {
    if (value == interleave) return;
    EraseValueMarks();
    interleave = value;
    int32_t minimum = 0;
    int32_t maximum = 0;
    CodecOffsetBounds(shownPlane.GetDimX(), shownPlane.GetDimY(), GetCodecSettings(), &minimum,
                      &maximum);
    // A new interleave moves the offset bounds. An offset of 7 with bounds 0..4 is pulled to 4 and
    // shown, and then the field's range is reset.
    const int32_t pulled = std::max(std::min(offset, maximum), minimum);
    if (pulled != offset) {
        offset = pulled;
        ReadIntSetValue(offsetField, offset);
    }
    ReadIntSetMax(offsetField, maximum);
    ReadIntSetMin(offsetField, minimum);
    ReadValue();
}

void APlaneModifyWindow::OffsetChanged(int32_t value) {
    if (value == offset) return;
    EraseValueMarks();
    offset = value;
    // Unlike an interleave change, a new offset reruns all of UpdateLimits.
    UpdateLimits();
    ReadValue();
}

void APlaneModifyWindow::ValueChanged(int32_t value) {
    // ReadValue stores what it shows in lastValue, so a field echoing the value just read writes
    // nothing.
    if (value == lastValue) return;
    edited = true;
    lastValue = value;
    WriteValue(value);
}

void APlaneModifyWindow::ViewChanged(int index) {
    // An index outside the three views is ignored.
    if (index < kXYPlane || index > kYZPlane) return;
    // The old view's slice goes back into the stack before the view changes. The new view starts
    // at its first slice.
    StorePlane();
    view = index;
    ShowFirstSlice();
    DrawViewIcon();
}

void APlaneModifyWindow::DirectionChanged(int index) {
    EraseValueMarks();
    direction = index;
    UpdateLimits();
    ReadValue();
}

void APlaneModifyWindow::SignChanged(int index) {
    // Sign changes only the value range, not which cells are read, so no marks are erased.
    sign = index;
    UpdateLimits();
    ReadValue();
}

void APlaneModifyWindow::CodingChanged(int index) {
    EraseValueMarks();
    coding = index;
    UpdateLimits();
    ReadValue();
}

void APlaneModifyWindow::ZoomChanged(int value) {
    zoom = value;
    ResizeDrawArea();
    DrawPlane(1);
    ReadValue();
}

void APlaneModifyWindow::SetAll() {
    edited = true;
    shownPlane.SetAll();
    // Drawn with clear 0, since every cell is now set.
    DrawPlane(0);
    ReadValue();
}

void APlaneModifyWindow::UnsetAll() {
    edited = true;
    shownPlane.UnsetAll();
    DrawPlane(1);
    ReadValue();
}

void APlaneModifyWindow::SaveAsMatrix() {
    EditorHost* host = GetEditorHost();
    // Saves only the shown slice, not the whole stack.
    if (host != nullptr) host->SaveFileAs(shownPlane, kMatrixFile, element);
}

void APlaneModifyWindow::LoadAsMatrix() {
    // The matrix reader insists on the shown plane's dimensions and, with the element as its
    // argument, has the element refresh this window after a successful load.
    EditorHost* host = GetEditorHost();
    if (host != nullptr) host->OpenFile(shownPlane, kMatrixFile, element);
}

void APlaneModifyWindow::AddPlanes() {
    // Only one plane dialog is open at a time; a second click while one is open does nothing.
    if (planeDialog != nullptr) return;
    const int count = stack->GetPlaneList().GetCount();
    // Z-Position may be 0..count and starts at count, after the last plane. Number runs from 1 to
    // kMaxPlanesAdded.
    planeDialog = new ModifyTwoValuesDialog(shell, "Add XY-Plane", "Z-Position:", count, 0, count,
                                            "Number:", 1, 1, kMaxPlanesAdded, AddResult, this, 0);
    // If the dialog's shell is destroyed along with this window's shell, the callback forgets the
    // pointer.
    XtAddCallback(planeDialog->GetShell(), XmNdestroyCallback, PlaneDialogGoneCallback, this);
}

void APlaneModifyWindow::DeletePlanes() {
    const int count = stack->GetPlaneList().GetCount();
    // A dialog without planes to delete would have no valid number.
    if (planeDialog != nullptr || count <= 1) return;
    // Z-Position is 0..count-1 and starts at the last plane. Number is 1..count-1, so at least one
    // plane stays.
    planeDialog =
        new ModifyTwoValuesDialog(shell, "Delete XY-Plane", "Z-Position:", count - 1, 0, count - 1,
                                  "Number:", 1, 1, count - 1, DeleteResult, this, 0);
    XtAddCallback(planeDialog->GetShell(), XmNdestroyCallback, PlaneDialogGoneCallback, this);
}

void APlaneModifyWindow::PlaneDialogGoneCallback(Widget, XtPointer self, XtPointer) {
    // The dialog went with its parent, this window's shell; it has not called back.
    Self(self)->planeDialog = nullptr;
}

void APlaneModifyWindow::ForgetPlaneDialog() {
    if (planeDialog == nullptr) return;
    ModifyTwoValuesDialog* dialog = planeDialog;
    // The pointer is cleared first, and the destroy callback is unhooked, so the delete cannot
    // call back into this window.
    planeDialog = nullptr;
    // The shell may already be gone, in which case there is no callback to remove.
    if (dialog->GetShell() != nullptr) {
        XtRemoveCallback(dialog->GetShell(), XmNdestroyCallback, PlaneDialogGoneCallback, this);
    }
    // Deleting it destroys its shell without calling back.
    delete dialog;
}

void APlaneModifyWindow::PlaneDialogAnswered() {
    // The dialog deletes itself after its answer.
    if (planeDialog != nullptr && planeDialog->GetShell() != nullptr) {
        XtRemoveCallback(planeDialog->GetShell(), XmNdestroyCallback, PlaneDialogGoneCallback,
                         this);
    }
    planeDialog = nullptr;
}

// Runs after the stack's shape has changed. The dimensions, slice, area, limits, value and icon
// all follow, and the slice is extracted before the area is sized from it.
void APlaneModifyWindow::ShowChangedStack() {
    ShowDimensions();
    ExtractPlane();
    ResizeDrawArea();
    DrawPlane(1);
    UpdateLimits();
    ReadValue();
    DrawViewIcon();
}

void APlaneModifyWindow::AddPlanesResult(int cancelled, int zPosition, int number) {
    // A cancelled dialog still clears planeDialog first, so Add or Delete can open another one.
    PlaneDialogAnswered();
    if (cancelled) return;
    edited = true;
    // The shown slice goes back into the stack, and the stack is put in index order, before the
    // insertion.
    StorePlane();
    NormalizeStack();
    // zPosition is clamped to 0..count, where count appends after the last plane.
    stack->GetPlaneList().InsertPlanes(number,
                                       std::clamp(zPosition, 0, stack->GetPlaneList().GetCount()));
    ShowChangedStack();
    UpdateDeleteButton();
}

void APlaneModifyWindow::DeletePlanesResult(int cancelled, int zPosition, int number) {
    PlaneDialogAnswered();
    if (cancelled) return;
    edited = true;
    StorePlane();
    NormalizeStack();
    // zPosition is clamped to an existing plane, 0..count-1.
    stack->GetPlaneList().RemovePlanes(
        number, std::clamp(zPosition, 0, stack->GetPlaneList().GetCount() - 1));
    UpdateDeleteButton();
    // In the XY view, a position past the new end moves to the last plane. The XZ and YZ views
    // keep as many slices as before.
    if (view == kXYPlane && position >= stack->GetPlaneList().GetCount()) {
        position = stack->GetPlaneList().GetCount() - 1;
        ReadIntSetValue(positionField, position);
        ReadIntSetMax(positionField, position);
    }
    ShowChangedStack();
}

void APlaneModifyWindow::PointerEvent(XEvent* event) {
    // The OUTPUT window's cells take no clicks.
    if (event->type == ButtonPress && !input) return;
    int x = -1;
    int y = -1;
    GridPointerStep step = {};
    if (!StepGridEvent(pointer, event, &shownPlane, zoom, &x, &y, &step)) return;
    if (step.show) ShowPointerPosition(x, y);
    if (step.clear) ShowPointerPosition(-1, -1);
    // Dragging with a button (or a modifier) held toggles every cell entered.
    if (step.toggle && input) ToggleCellAt(x, y);
}

// Repaints once per run of exposes and rereads the value into the field.
void APlaneModifyWindow::PlaneExposed(XEvent* event) {
    if (!IsLastExpose(event)) return;
    DrawPlane(0);
    ReadValue();
}

void APlaneModifyWindow::ViewIconExposed(XEvent* event) {
    if (IsLastExpose(event)) DrawViewIcon();
}
