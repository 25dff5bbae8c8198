/*
 * Turns the raw X events of an architecture window's working area into editing gestures. A key
 * press deletes the selection. A button press selects, arms a drag, starts a rubber band, opens
 * the options dialog or posts a popup menu. Pointer motion either turns an armed press into a drag
 * through a DragContext, stretches the band, or updates the footer and the pin highlight. One
 * file-wide InputState carries a gesture from press through motion to release.
 * ForgetWorkingAreaElement must be called for an element that goes, so that the state keeps no
 * pointer to it.
 */
#include "shell/WorkingAreaInput.h"

#include <X11/keysym.h>
#include <Xm/RowColumn.h>
#include <Xm/Xm.h>

#include "model/data/Connection.h"
#include "model/data/ElementQueries.h"
#include "model/elements/AElement.h"
#include "model/elements/AHelpElem.h"
#include "model/elements/DropRules.h"
#include "model/elements/PinCode.h"
#include "model/elements/Selection.h"
#include "shell/ArchitectureWindow.h"
#include "shell/DragContext.h"
#include "shell/PinHighlight.h"
#include "shell/WorkingAreaOptionsDialog.h"

namespace {

// The gesture under way. pressed is set together with armed, and both are cleared on release or
// when a drag starts. press is a copy of the pressing event, because StartDrag needs it at the
// first motion, after the event itself is gone.
struct InputState {
    ArchitectureWindow* window = nullptr; // of the current event
    AElement* pressed = nullptr;
    int pressX = 0, pressY = 0;
    bool armed = false;
    XEvent press = {};
    bool rubberBand = false;
    int bandX1 = 0, bandY1 = 0, bandX2 = 0, bandY2 = 0;
    const AElement* lastUnderPointer = nullptr; // only compared, never followed
};

InputState state;

// Buttons 4 and 5 are the scroll wheel by X convention. They neither select nor post a menu.
bool IsWheel(unsigned int button) {
    return button == Button4 || button == Button5;
}

void EraseConnections(ArchitectureWindow& window) {
    PtrArray<Connection>& connections = window.GetConnections();
    for (int i = 0; i < connections.GetCount(); i++)
        connections[i]->Erase();
}

void DrawConnections(ArchitectureWindow& window) {
    PtrArray<Connection>& connections = window.GetConnections();
    for (int i = 0; i < connections.GetCount(); i++)
        connections[i]->Draw();
}

// Draws the elements whose marks changed, keeping the XOR wires consistent.
void DrawChanged(ArchitectureWindow& window, PtrArray<AElement>& changed) {
    if (changed.GetCount() == 0) return;
    // The wires are erased before the elements are drawn and drawn again after them, so wires
    // crossing a redrawn element stay whole.
    EraseConnections(window);
    for (int i = 0; i < changed.GetCount(); i++)
        changed[i]->Draw();
    DrawConnections(window);
}

void Deselect(ArchitectureWindow& window) {
    PtrArray<AElement> changed;
    ClearSelection(window.GetSelection(), &changed);
    DrawChanged(window, changed);
}

// userData tells the menu's callbacks what was clicked: the element, or the window for the
// background menu. XmMenuPosition places the menu at the pointer. A type with no menu (null) posts
// nothing.
void PopupAt(Widget menu, XtPointer userData, XButtonEvent& event) {
    if (menu == nullptr) return;
    XtVaSetValues(menu, XmNuserData, userData, nullptr);
    XmMenuPosition(menu, &event);
    XtManageChild(menu);
}

void OnKeyPress(ArchitectureWindow& window, XKeyEvent& event) {
    // Index 0 gives the unshifted keysym, so Shift+Delete also deletes.
    const KeySym key = XLookupKeysym(&event, 0);
    if (key != XK_BackSpace && key != XK_Delete) return;
    // The pressed or dragged elements must stay while the gesture lasts.
    if (state.armed || state.rubberBand || GetDragContext() != nullptr) return;
    window.DeleteSelection();
}

void OnButtonPress(ArchitectureWindow& window, XButtonEvent& event) {
    AElement* element = ElementAt(window, event.x, event.y);
    if (element != nullptr) {
        // A non-left press on an element posts the menu for the element's type. Wheel presses do
        // nothing.
        if (event.button != Button1) {
            if (!IsWheel(event.button)) {
                PopupAt(window.GetPopupMenus().ForType(static_cast<int>(element->GetType())),
                        element, event);
            }
            return;
        }
        // Shift-click toggles the element's membership in the selection and arms no drag. The
        // wires are erased and redrawn around the draw, as DrawChanged does.
        if (event.state & ShiftMask) {
            EraseConnections(window);
            ToggleSelected(window.GetSelection(), *element);
            element->Draw();
            DrawConnections(window);
            XFlush(event.display);
            return;
        }
        // PinAt takes coordinates relative to the element's origin.
        const int pin = element->PinAt(event.x - element->GetX(), event.y - element->GetY());
        // A press on a pin leaves the selection as it is. A press on the body of an unselected
        // element makes it the only selected one. A press on a selected element keeps the whole
        // selection, so that it can be dragged together.
        if (pin == kNoPin && window.GetSelection().Find(element) < 0) {
            PtrArray<AElement> changed;
            SelectOnly(window.GetSelection(), *element, changed);
            DrawChanged(window, changed);
        }
        // Armed: the first motion starts the drag (StartAreaDrag). A release with no motion in
        // between clears the selection (OnButtonRelease).
        state.pressed = element;
        state.pressX = event.x;
        state.pressY = event.y;
        state.armed = true;
        state.press.xbutton = event;
        return;
    }
    switch (event.button) {
        case Button1:
            // A left press on empty space deselects and starts a band of zero size at the pointer.
            // Drawing the same rectangle twice removes it, which is how motion and release update
            // the band.
            Deselect(window);
            if (!state.rubberBand) {
                state.rubberBand = true;
                state.bandX1 = state.bandX2 = event.x;
                state.bandY1 = state.bandY2 = event.y;
                window.DrawRubberBand(state.bandX1, state.bandY1, state.bandX2, state.bandY2);
            }
            break;
        case Button2:
            // The middle button opens the options dialog once per window. The dialog registers
            // itself with the window in its constructor, so a second press finds it.
            if (window.GetWorkingAreaOptionsDialog() == nullptr) {
                new WorkingAreaOptionsDialog(&window);
            }
            break;
        case Button4:
        case Button5:
            break;
        default:
            // Any other button, such as Button3, posts the background menu with the window as its
            // user data.
            PopupAt(window.GetPopupMenus().background, &window, event);
            break;
    }
}

void OnButtonRelease(ArchitectureWindow& window) {
    if (state.rubberBand) {
        state.rubberBand = false;
        window.DrawRubberBand(state.bandX1, state.bandY1, state.bandX2, state.bandY2);
        SelectInRect(window, window.GetSelection(), state.bandX1, state.bandY1, state.bandX2,
                     state.bandY2);
        window.SetSelectionMarks(0);
    } else if (state.armed) {
        Deselect(window);
    }
    // Every release ends the press, whether or not a band or a drag was under way.
    state.armed = false;
    state.pressed = nullptr;
}

// The press was on a pin: the connection at it, or a new one, hangs on the connection end.
bool PrepareConnectionEnd(ArchitectureWindow& window, DragContext& context, AElement& element,
                          int pin) {
    // Without the window's connection-end helper no wire can be dragged, and the caller gives up
    // the drag.
    AHelpElem* end = window.GetConnectionEnd();
    if (end == nullptr) return false;
    int px = 0, py = 0;
    element.GetPinPosition(pin, px, py);
    end->SetPosition(px, py);
    Connection* connection = element.GetConnection(pin);
    if (connection != nullptr) {
        // An existing wire leaves the window's list and is reconnected to the end with pin 0 of
        // the pressed pin's kind. A new wire from the pin gets pin 0 of the opposite kind on the
        // end, so an output starts a wire towards an input.
        window.GetConnections().Remove(connection);
        connection->Reconnect(end, IsOutputPin(pin) ? OutputPinCode(0) : InputPinCode(0));
    } else {
        new Connection(&window, &element, pin, end,
                       IsOutputPin(pin) ? InputPinCode(0) : OutputPinCode(0), 1);
    }
    // The end is the only element dragged; the wire follows it.
    context.kind = kDragConnectionEnd;
    context.elements->Add(end);
    return true;
}

void StartAreaDrag(ArchitectureWindow& window, Widget area, const XMotionEvent& motion) {
    AElement* pressed = state.pressed;
    // The press is disarmed first, so the next motion does not start another drag even when this
    // one gives up.
    state.armed = false;
    state.pressed = nullptr;
    if (pressed == nullptr) return;
    DragContext* context = NewDragContext();
    context->source = &window;
    context->destination = &window;
    context->startX = state.pressX;
    context->startY = state.pressY;
    PtrArray<AElement>& selection = window.GetSelection();
    const int pin = pressed->PinAt(state.pressX - pressed->GetX(), state.pressY - pressed->GetY());
    Atom target = GetElementTargetAtom();
    if (pin != kNoPin) {
        // The wire at the pin, if any: the drag changes something only where it ends elsewhere.
        const PtrArray<AElement> noElements;
        PtrArray<Connection> held;
        if (Connection* wire = pressed->GetConnection(pin)) held.Add(wire);
        // Only the wire at the pin is noted as held; no element's placement changes.
        NotePlacement(*context, noElements, held);
        if (!PrepareConnectionEnd(window, *context, *pressed, pin)) {
            FreeDragContext();
            return;
        }
        target = GetConnectionTargetAtom();
        // The selection is let go below; its marks must not outlive it.
        PtrArray<AElement> changed;
        ClearSelection(selection, &changed);
        DrawChanged(window, changed);
    } else if (motion.state & ControlMask) {
        // Control-drag copies: CloneSelection fills the context with copies. With no copies made,
        // the context is freed and nothing is dragged.
        context->kind = kDragCopy;
        if (CloneSelection(selection, window, *context->elements, nullptr) == 0) {
            FreeDragContext();
            return;
        }
        PtrArray<AElement> changed;
        ClearSelection(selection, &changed);
        DrawChanged(window, changed);
    } else {
        // A move takes the selected elements out of the window's element list into the context and
        // redraws them.
        context->kind = kDragMove;
        for (int i = 0; i < selection.GetCount(); i++) {
            context->elements->Add(selection[i]);
            window.GetElements().Remove(selection[i]);
        }
        window.RedrawElements(selection);
    }
    PtrArray<AElement>& dragged = *context->elements;
    // The window's drag list is rebuilt from scratch with every wire attached to a dragged
    // element. Each wire is clipped to the dragged set and erased so that it can follow the drag.
    PtrArray<Connection>& carried = window.GetDragConnections();
    carried.Reset();
    for (int i = 0; i < dragged.GetCount(); i++)
        dragged[i]->CollectConnections(carried);
    for (int i = 0; i < carried.GetCount(); i++) {
        context->connections->Add(carried[i]);
        carried[i]->SetRootClip(dragged);
        carried[i]->Erase();
    }
    // Only a move notes the placement of its elements and wires; a copy leaves the originals where
    // they are.
    if (context->kind == kDragMove) NotePlacement(*context, dragged, *context->connections);
    // XSync makes the erasing reach the server before the drag takes over the pointer.
    XSync(XtDisplay(area), False);
    // The selection is emptied in every kind of drag. For a move, its elements now belong to the
    // context.
    selection.Reset();
    StartDrag(area, &state.press, *context, target, state.pressX, state.pressY, 1);
}

void OnPointerMotion(ArchitectureWindow& window, Widget area, XMotionEvent& event) {
    // Any motion at all after an armed press starts the drag; there is no distance threshold.
    if (state.armed) {
        StartAreaDrag(window, area, event);
        return;
    }
    if (state.rubberBand) {
        window.DrawRubberBand(state.bandX1, state.bandY1, state.bandX2, state.bandY2);
        // The old band is drawn again to remove it, then the new one is drawn to the pointer.
        window.DrawRubberBand(state.bandX1, state.bandY1, event.x, event.y);
        state.bandX2 = event.x;
        state.bandY2 = event.y;
        return;
    }
    const AElement* element = ElementAt(window, event.x, event.y);
    // The footer is set only when the element under the pointer changes, not on every motion.
    if (element != state.lastUnderPointer) {
        if (element != nullptr) {
            window.SetFooterText(ElementFooterText(*element).c_str());
        } else {
            window.SetFooterText(" ");
        }
        state.lastUnderPointer = element;
    }
    TrackPinHighlight(window, event.x, event.y);
}

} // namespace

// The element's name and comment joined by ": " only when both are non-empty. For example, "A" and
// "x" give "A: x", "" and "x" give "x", and two empty strings give "".
std::string ElementFooterText(const AElement& element) {
    std::string text = element.GetName();
    const std::string comment = element.GetComment();
    if (!text.empty() && !comment.empty()) text += ": ";
    return text + comment;
}

void HandleWorkingAreaEvent(ArchitectureWindow& window, Widget area, XEvent& event) {
    state.window = &window;
    switch (event.type) {
        case KeyPress:
            OnKeyPress(window, event.xkey);
            break;
        case ButtonPress:
            OnButtonPress(window, event.xbutton);
            break;
        case ButtonRelease:
            OnButtonRelease(window);
            break;
        case MotionNotify:
            OnPointerMotion(window, area, event.xmotion);
            break;
        default:
            break;
    }
}

int IsRubberBandActive() {
    return state.rubberBand ? 1 : 0;
}

int IsDragArmed() {
    return state.armed ? 1 : 0;
}

// A null argument is ignored. A press on the element is disarmed; a rubber band under way is left
// as it is.
void ForgetWorkingAreaElement(const AElement* element) {
    if (element == nullptr) return;
    if (state.pressed == element) {
        state.pressed = nullptr;
        state.armed = false;
    }
    if (state.lastUnderPointer == element) state.lastUnderPointer = nullptr;
}
