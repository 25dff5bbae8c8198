/*
 * Carries elements and wires from one architecture window to another, or into the library window,
 * through Motif drag and drop. NewDragContext creates the single current context over two
 * file-level lists, which the caller fills. StartDrag then marks the elements, draws the wires on
 * the root window and hands the drag to the toolkit, and DragMotionCallback moves the images. A
 * drop site's proc checks the drop and starts a transfer; DragConvertProc sends nine words headed
 * by the drag's serial, and the transfer proc moves the carried items into the destination when
 * that serial matches. DragDropFinishCallback then puts back or deletes whatever was not taken,
 * marks changed windows modified, redraws and frees the context.
 */
#include "shell/DragContext.h"

#include <Xm/AtomMgr.h>
#include <Xm/DragC.h>
#include <Xm/DragDrop.h>
#include <Xm/DragIcon.h>
#include <Xm/DropSMgr.h>
#include <Xm/DropTrans.h>

#include <initializer_list>
#include <iostream>
#include <ostream>
#include <vector>

#include "model/data/Connection.h"
#include "model/data/ElementQueries.h"
#include "model/elements/AElement.h"
#include "model/elements/AHelpElem.h"
#include "model/elements/DropRules.h"
#include "model/elements/ElementType.h"
#include "model/elements/ElementUi.h"
#include "shell/AMacroElem.h"
#include "shell/ArchitectureWindow.h"
#include "shell/DragDisplay.h"
#include "shell/LibraryWindow.h"
#include "shell/PinHighlight.h"
#include "shell/Startup.h"

namespace {

// The two lists every record points at; they live for the whole run.
PtrArray<AElement> dragElements;
PtrArray<Connection> dragConnections;

// Zero until interned; afterwards these are the targets the drag exports, the drop sites import,
// and the convert and transfer procs compare against.
Atom elementTarget = 0;
Atom connectionTarget = 0;
Pixmap dragIconBitmap = 0;

// Set and cleared together with current by NewDragContext and FreeDragContext; GetDragContext
// returns null outside a drag.
bool dragInProgress = false;
DragContext* current = nullptr;
// Pre-incremented, so the first drag gets serial 1; a transfer whose first word carries a
// different drag's serial is ignored.
uint32_t lastSerial = 0;
// Kept at file level because its address is the transfer proc's client data, which is used after
// the drop proc that fills it has returned.
DropInfo dropInfo = {nullptr, 0, 0};

// The transfer carries nine 32-bit words: the serial, then the record's plain numbers.
const unsigned long kTransferWords = 9;

// Nothing is flushed when there is no drag display.
void FlushDragDisplay() {
    if (GetDragDisplay() != nullptr) XFlush(GetDragDisplay());
}

// Erases every carried wire drawn on the root window and flushes, so the erase shows before
// anything is drawn over that spot.
void EraseCarriedOnRoot(DragContext& context) {
    for (int i = 0; i < context.connections->GetCount(); i++) {
        (*context.connections)[i]->EraseOnRoot();
    }
    FlushDragDisplay();
}

// The elements of a macro stay with it; whatever is simulated inside goes too.
void Unschedule(AElement& element) {
    GetElementUi().RemoveFromQueue(&element);
    // Recurses through every level of nested macros.
    auto* inner = dynamic_cast<Architecture*>(&element);
    if (inner == nullptr) return;
    PtrArray<AElement>& elements = inner->GetElements();
    for (int i = 0; i < elements.GetCount(); i++)
        Unschedule(*elements[i]);
}

// A single transfer entry asks for the element target and passes client to proc, which then
// receives the words from DragConvertProc.
void StartTransfer(Widget dragContext, XtPointer client, XtSelectionCallbackProc proc) {
    XmDropTransferEntryRec transfer = {client, elementTarget};
    Arg args[3];
    int n = 0;
    XtSetArg(args[n], XmNdropTransfers, &transfer);
    n++;
    XtSetArg(args[n], XmNnumDropTransfers, 1);
    n++;
    XtSetArg(args[n], XmNtransferProc, proc);
    n++;
    XmDropTransferStart(dragContext, args, static_cast<Cardinal>(n));
}

// A failure status with no transfers ends the drop, and the drag then finishes without anything
// taken.
void RefuseTransfer(Widget dragContext) {
    Arg args[2];
    XtSetArg(args[0], XmNtransferStatus, XmTRANSFER_FAILURE);
    XtSetArg(args[1], XmNnumDropTransfers, 0);
    XmDropTransferStart(dragContext, args, 2);
}

// Only an actual drop of a copy counts; the drop sites offer nothing but XmDROP_COPY.
bool IsCopyDrop(const XmDropProcCallbackStruct& drop) {
    return drop.dropAction == XmDROP && drop.operation == XmDROP_COPY;
}

// A refused copy drop and any other refusal get different statuses; neither is kDragTaken, so
// FinishDrag undoes the drag.
void Refuse(const XmDropProcCallbackStruct& drop) {
    if (current != nullptr) {
        current->status = IsCopyDrop(drop) ? kDragRefusedCopy : kDragNotTaken;
    }
    RefuseTransfer(drop.dragContext);
}

// The drop site's drawing area is expected to hold its ArchitectureWindow in XmNuserData.
ArchitectureWindow* WindowOf(Widget widget) {
    XtPointer data = nullptr;
    XtVaGetValues(widget, XmNuserData, &data, nullptr);
    return static_cast<ArchitectureWindow*>(data);
}

// True when the transferred words name the current drag.
bool NamesCurrentDrag(Atom* type, XtPointer value, unsigned long* length, int* format) {
    // Each pointer, the type, the nine-word length and format 32 are all checked before the first
    // word is read.
    if (current == nullptr || type == nullptr || *type != elementTarget || value == nullptr ||
        length == nullptr || *length != kTransferWords || format == nullptr || *format != 32) {
        return false;
    }
    const long* words = static_cast<const long*>(value);
    return static_cast<uint32_t>(words[0]) == current->serial;
}

// A drop site accepts only the element target and only copies, shows no drag-under effect, and
// calls proc on a drop.
void Register(Widget area, XtCallbackProc proc) {
    Atom targets[1] = {elementTarget};
    Arg args[5];
    int n = 0;
    XtSetArg(args[n], XmNimportTargets, targets);
    n++;
    XtSetArg(args[n], XmNnumImportTargets, 1);
    n++;
    XtSetArg(args[n], XmNdropSiteOperations, XmDROP_COPY);
    n++;
    XtSetArg(args[n], XmNanimationStyle, XmDRAG_UNDER_NONE);
    n++;
    XtSetArg(args[n], XmNdropProc, proc);
    n++;
    XmDropSiteRegister(area, args, static_cast<Cardinal>(n));
}

} // namespace

// Without a top-level shell nothing is interned, and the last stored value is returned, zero at
// first.
Atom InternElementTargetAtom() {
    Widget top = GetTopLevelShell();
    if (top != nullptr) {
        elementTarget =
            XmInternAtom(XtDisplay(top), const_cast<char*>("QUIRAN_AELEMENT_TARGET"), False);
    }
    return elementTarget;
}

Atom InternConnectionTargetAtom() {
    Widget top = GetTopLevelShell();
    if (top != nullptr) {
        connectionTarget =
            XmInternAtom(XtDisplay(top), const_cast<char*>("QUIRAN_VERBINDG_TARGET"), False);
    }
    return connectionTarget;
}

Atom GetElementTargetAtom() {
    return elementTarget;
}

Atom GetConnectionTargetAtom() {
    return connectionTarget;
}

// Interns both targets and makes the 1 by 1 bitmap that CreateDragIcon uses as its pixmap and
// mask; without a top-level shell it stops after the atoms and leaves the bitmap 0.
void InitDragAndDrop() {
    InternElementTargetAtom();
    InternConnectionTargetAtom();
    Widget top = GetTopLevelShell();
    if (top == nullptr) return;
    static const char kZero[1] = {0};
    dragIconBitmap =
        XCreateBitmapFromData(XtDisplay(top), RootWindowOfScreen(XtScreen(top)), kZero, 1, 1);
}

// Only one drag runs at a time: a leftover context is reported and deleted, and the shared lists
// are emptied with Reset. The new context starts as a copy that is not taken, with no source or
// destination, and gets the next serial.
DragContext* NewDragContext() {
    if (current != nullptr) {
        std::cerr << "NewDragContext: a drag is still in progress" << std::endl;
        delete current;
    }
    dragElements.Reset();
    dragConnections.Reset();
    current = new DragContext{GetTopLevelShell(),
                              nullptr,
                              nullptr,
                              kDragCopy,
                              &dragElements,
                              &dragConnections,
                              0,
                              0,
                              kDragNotTaken,
                              nullptr,
                              ++lastSerial,
                              ChangeCheck()};
    dragInProgress = true;
    return current;
}

void FreeDragContext() {
    delete current;
    current = nullptr;
    dragInProgress = false;
}

namespace {

// What a drag may change that the files store: the windows and places of the dragged elements and
// what the carried wires join. The loose end of a wire being drawn is stored nowhere.
class StoredPlacement : public StoredItem {
public:
    // Holds references only, so an instance must not outlive the lists it is given; marked lists
    // the windows that MarkModified marks.
    StoredPlacement(const PtrArray<AElement>& elements, const PtrArray<Connection>& wires,
                    std::initializer_list<ArchitectureWindow*> marked = {})
        : elements(elements), wires(wires), marked(marked) {}
    void Write(std::ostream& out) override {
        // Writes each element's address, owner and position, and each wire's end elements and
        // pins, one per line. Two writings differ when an element moved, changed window, or a wire
        // was rejoined.
        for (int i = 0; i < elements.GetCount(); i++) {
            const AElement* element = elements[i];
            if (element->GetType() == kHelpElement) continue;
            out << element << ' ' << element->GetOwner() << " (" << element->GetX() << ','
                << element->GetY() << ")\n";
        }
        for (int i = 0; i < wires.GetCount(); i++) {
            const Connection* wire = wires[i];
            out << wire << ' ' << wire->GetSource() << ',' << wire->GetSourcePin() << ' '
                << wire->GetTarget() << ',' << wire->GetTargetPin() << '\n';
        }
    }
    void MarkModified() override {
        // Null entries, such as the source of a copy, are skipped.
        for (ArchitectureWindow* window : marked) {
            if (window != nullptr) window->SetModified();
        }
    }

private:
    const PtrArray<AElement>& elements;
    const PtrArray<Connection>& wires;
    std::vector<ArchitectureWindow*> marked;
};

} // namespace

// Records the placement before the drag changes it; FinishDrag later passes a placement of the
// same lists to context.placed.MarkIfChanged.
void NotePlacement(DragContext& context, const PtrArray<AElement>& elements,
                   const PtrArray<Connection>& wires) {
    StoredPlacement placement(elements, wires);
    context.placed = ChangeCheck(placement);
}

DragContext* GetDragContext() {
    return dragInProgress ? current : nullptr;
}

// Makes the 1 by 1 drag cursor icon, white on black with its hot spot at the corner. The caller
// destroys it, as StartDrag does on failure and DragDropFinishCallback does at the end.
Widget CreateDragIcon() {
    Widget top = GetTopLevelShell();
    if (top == nullptr) return nullptr;
    Arg args[8];
    int n = 0;
    XtSetArg(args[n], XmNhotX, 0);
    n++;
    XtSetArg(args[n], XmNhotY, 0);
    n++;
    XtSetArg(args[n], XmNwidth, 1);
    n++;
    XtSetArg(args[n], XmNheight, 1);
    n++;
    XtSetArg(args[n], XmNforeground, WhitePixelOfScreen(XtScreen(top)));
    n++;
    XtSetArg(args[n], XmNbackground, BlackPixelOfScreen(XtScreen(top)));
    n++;
    XtSetArg(args[n], XmNpixmap, dragIconBitmap);
    n++;
    XtSetArg(args[n], XmNmask, dragIconBitmap);
    n++;
    return XmCreateDragIcon(top, const_cast<char*>("drag_icon"), args, static_cast<Cardinal>(n));
}

int StartDrag(Widget from, XEvent* press, DragContext& context, Atom target, int px, int py,
              int drawConnections) {
    // Each carried element is marked and begins its drag at px, py.
    for (int i = 0; i < context.elements->GetCount(); i++) {
        AElement* element = (*context.elements)[i];
        element->Mark();
        element->BeginDrag(px, py);
    }
    // Wires are clipped against the carried elements and drawn on the root window only when asked;
    // the flush makes them visible before the toolkit takes over.
    if (drawConnections) {
        for (int i = 0; i < context.connections->GetCount(); i++) {
            Connection* connection = (*context.connections)[i];
            connection->SetRootClip(*context.elements);
            connection->DrawOnRoot();
        }
    }
    FlushDragDisplay();
    context.sourceIcon = CreateDragIcon();
    Atom targets[1] = {target};
    Arg args[10];
    int n = 0;
    XtSetArg(args[n], XmNsourceCursorIcon, context.sourceIcon);
    n++;
    XtSetArg(args[n], XmNexportTargets, targets);
    n++;
    XtSetArg(args[n], XmNnumExportTargets, 1);
    n++;
    XtSetArg(args[n], XmNdragOperations, XmDROP_COPY);
    n++;
    XtSetArg(args[n], XmNconvertProc, DragConvertProc);
    n++;
    XtSetArg(args[n], XmNblendModel, XmBLEND_JUST_SOURCE);
    n++;
    XtSetArg(args[n], XmNclientData, static_cast<XtPointer>(&context));
    n++;
    // Given at the start: the drag may run before XmDragStart returns.
    XtCallbackRec motion[2] = {{DragMotionCallback, static_cast<XtPointer>(&context)},
                               {nullptr, nullptr}};
    // The finish callback gets no client data and works on current instead.
    XtCallbackRec finish[2] = {{DragDropFinishCallback, nullptr}, {nullptr, nullptr}};
    XtSetArg(args[n], XmNdragMotionCallback, motion);
    n++;
    XtSetArg(args[n], XmNdragDropFinishCallback, finish);
    n++;
    Widget drag = XmDragStart(from, press, args, static_cast<Cardinal>(n));
    // On failure the icon is destroyed, FinishDrag puts back or deletes the carried items, and the
    // current context is freed; after a return of 0 the caller must not use context.
    if (drag == nullptr) {
        std::cerr << "StartDrag: the toolkit did not start the drag" << std::endl;
        if (context.sourceIcon != nullptr) XtDestroyWidget(context.sourceIcon);
        context.sourceIcon = nullptr;
        FinishDrag(context);
        FreeDragContext();
        return 0;
    }
    return 1;
}

void RegisterAreaDropSite(Widget area) {
    if (area != nullptr) Register(area, AreaDropProc);
}

void RegisterLibraryDropSite(Widget area) {
    if (area != nullptr) Register(area, LibraryDropProc);
}

Boolean DragConvertProc(Widget, Atom*, Atom* target, Atom* typeReturn, XtPointer* valueReturn,
                        unsigned long* lengthReturn, int* formatReturn, unsigned long*, XtPointer,
                        XtRequestId*) {
    // Answers only for the element target, and only while a drag exists.
    if (target == nullptr || *target != elementTarget || current == nullptr) return False;
    // Format 32 items are longs in memory; the toolkit frees the block.
    auto* words = reinterpret_cast<long*>(XtMalloc(kTransferWords * sizeof(long)));
    // NamesCurrentDrag reads only the first word, the serial; the other words copy the record's
    // kind, list counts, start position and status.
    const long values[kTransferWords] = {
        static_cast<long>(current->serial),
        0,
        0,
        current->kind,
        current->elements->GetCount(),
        current->connections->GetCount(),
        current->startX,
        current->startY,
        current->status,
    };
    for (unsigned long i = 0; i < kTransferWords; i++)
        words[i] = values[i];
    *typeReturn = elementTarget;
    *valueReturn = words;
    *lengthReturn = kTransferWords;
    *formatReturn = 32;
    return True;
}

void DragMotionCallback(Widget widget, XtPointer client, XtPointer callData) {
    auto* context = static_cast<DragContext*>(client);
    auto* motion = static_cast<XmDragMotionCallbackStruct*>(callData);
    // Motion reported for any context other than the current one is ignored.
    if (context == nullptr || motion == nullptr || context != current) return;
    // The toolkit holds the server during a drag; the drag display could not draw.
    XUngrabServer(XtDisplay(widget));
    ArchitectureWindow* source = context->source;
    Widget area = source != nullptr ? source->GetCadArea() : nullptr;
    // Nothing moves while the source's drawing area has no window.
    if (area == nullptr || XtWindow(area) == 0) return;
    Window child;
    int x = 0, y = 0;
    // The pointer's root position is translated into the source area's coordinates. Elements are
    // moved by these coordinates, while drag images and saved backgrounds use the root position.
    XTranslateCoordinates(XtDisplay(area), RootWindowOfScreen(XtScreen(area)), XtWindow(area),
                          motion->x, motion->y, &x, &y, &child);
    PtrArray<AElement>& elements = *context->elements;
    PtrArray<Connection>& connections = *context->connections;
    for (int i = 0; i < connections.GetCount(); i++)
        connections[i]->EraseOnRoot();
    // Dragging a wire end highlights the pin under the pointer and moves the loose end, the first
    // carried element, to the pointer.
    if (context->kind == kDragConnectionEnd) {
        TrackPinHighlight(*source, x, y);
        if (elements.GetCount() > 0) elements[0]->SetPosition(x, y);
    } else {
        // Every background is restored before any is saved again, so that no saved background
        // contains another element's image from the previous step.
        for (int i = 0; i < elements.GetCount(); i++)
            elements[i]->RestoreDragBackground();
        for (int i = 0; i < elements.GetCount(); i++) {
            elements[i]->SaveDragBackground(motion->x, motion->y);
        }
        for (int i = 0; i < elements.GetCount(); i++) {
            elements[i]->MoveToPointer(x, y);
            elements[i]->DrawDragImage(motion->x, motion->y);
        }
    }
    for (int i = 0; i < connections.GetCount(); i++)
        connections[i]->MoveOnRoot();
    FlushDragDisplay();
}

int AcceptAreaDrop(DragContext& context, ArchitectureWindow& destination, int x, int y) {
    // The carried wires are erased before the check, so they disappear whether or not the drop is
    // accepted. A wire end is accepted only through its source's connection end; the element and
    // pin found here are discarded, and TransferToArea looks them up again. Elements are checked
    // against the destination's grid, snapping and the kAreaWidth by kAreaHeight area, and the
    // check is told whether they stay in the same window.
    EraseCarriedOnRoot(context);
    if (context.kind == kDragConnectionEnd) {
        AHelpElem* end = context.source != nullptr ? context.source->GetConnectionEnd() : nullptr;
        AElement* element = nullptr;
        int pin = 0;
        return end != nullptr && CheckConnectionEndDrop(*context.source, destination, *end, x, y,
                                                        element, pin) == kDropAccepted;
    }
    return CheckElementDrop(destination, *context.elements, x, y, destination.GetRasterize(),
                            destination.GetGridX(), destination.GetGridY(), kAreaWidth, kAreaHeight,
                            context.source == &destination) == kDropAccepted;
}

void AreaDropProc(Widget widget, XtPointer, XtPointer callData) {
    auto* drop = static_cast<XmDropProcCallbackStruct*>(callData);
    if (drop == nullptr) return;
    ArchitectureWindow* destination = WindowOf(widget);
    // Refused when it is not a copy drop, when no drag is current, when the area has no window, or
    // when AcceptAreaDrop rejects it.
    if (!IsCopyDrop(*drop) || current == nullptr || destination == nullptr ||
        !AcceptAreaDrop(*current, *destination, drop->x, drop->y)) {
        Refuse(*drop);
        return;
    }
    // The destination is recorded before the transfer, so FinishDrag marks and redraws it even if
    // the transfer later finds nothing to do.
    current->destination = destination;
    dropInfo = {destination, drop->x, drop->y};
    StartTransfer(drop->dragContext, &dropInfo, AreaTransferProc);
}

int AcceptLibraryDrop(DragContext& context, ArchitectureWindow& library, int x, int y) {
    // The library never takes its own elements.
    if (context.source == &library) return 0;
    EraseCarriedOnRoot(context);
    PtrArray<AElement>& elements = *context.elements;
    // The first element is moved to the drop point before the check.
    if (elements.GetCount() > 0) elements[0]->MoveToPointer(x, y);
    // A macro port belongs to its macro: in the library it would leave the macro a pointer to
    // an element that is not in its window.
    return context.kind != kDragConnectionEnd && elements.GetCount() == 1 &&
           !IsMacroPort(*elements[0]);
}

void LibraryDropProc(Widget widget, XtPointer, XtPointer callData) {
    auto* drop = static_cast<XmDropProcCallbackStruct*>(callData);
    if (drop == nullptr) return;
    ArchitectureWindow* library = WindowOf(widget);
    if (!IsCopyDrop(*drop) || current == nullptr || library == nullptr ||
        !AcceptLibraryDrop(*current, *library, drop->x, drop->y)) {
        Refuse(*drop);
        return;
    }
    current->destination = library;
    dropInfo = {library, drop->x, drop->y};
    StartTransfer(drop->dragContext, &dropInfo, LibraryTransferProc);
}

void TransferToArea(DragContext& context, const DropInfo& info) {
    ArchitectureWindow* destination = info.destination;
    ArchitectureWindow* source = context.source;
    if (destination == nullptr || source == nullptr) return;
    PtrArray<AElement>& elements = *context.elements;
    PtrArray<Connection>& connections = *context.connections;
    if (context.kind == kDragConnectionEnd) {
        AHelpElem* end = source->GetConnectionEnd();
        Connection* connection = end != nullptr ? end->GetConnection(0) : nullptr;
        // The pin is asked for relative to the element's origin: a drop at (130, 75) on an element
        // at (120, 60) asks PinAt(10, 15), and 0 means no pin there.
        AElement* element = ElementAt(*destination, info.x, info.y);
        const int pin = element != nullptr
                            ? element->PinAt(info.x - element->GetX(), info.y - element->GetY())
                            : 0;
        // Checked on the drop; the transfer only finds what the checks found.
        if (connection == nullptr || element == nullptr || pin == 0 || destination != source) {
            return;
        }
        // Reconnect joins the wire's loose end to that pin, and the wire is added to the source's
        // connection list.
        connection->Reconnect(element, pin);
        source->GetConnections().Add(connection);
        context.status = kDragTaken;
        return;
    }
    bool portSentBack = false;
    PtrArray<AElement> sentBack;
    // i advances only when the element stays in the list; a removal leaves i pointing at the next
    // element.
    for (int i = 0; i < elements.GetCount();) {
        AElement* element = elements[i];
        if (IsMacroPort(*element) && destination != source) {
            // A port never leaves its macro's window.
            elements.Remove(element);
            portSentBack = true;
            // A copied port is deleted. A moved port goes back to its start position in the source
            // window, with its background restored and its backing freed, and is redrawn there
            // further down.
            if (context.kind == kDragCopy) {
                delete element;
                continue;
            }
            element->MoveToPointer(context.startX, context.startY);
            element->RestoreDragBackground();
            element->Unmark();
            element->FreeDragBacking();
            source->GetElements().Add(element);
            sentBack.Add(element);
            continue;
        }
        if (IsMacroPort(*element) && context.kind == kDragCopy) {
            // A copied port becomes the macro's next input or output, or is discarded.
            auto* macro = dynamic_cast<AMacroElem*>(destination);
            const int taken = macro == nullptr                    ? 0
                              : element->GetType() == kMacroInput ? macro->AddMacroInput(element)
                                                                  : macro->AddMacroOutput(element);
            if (!taken) {
                elements.Remove(element);
                delete element;
                continue;
            }
        }
        // Every element that stays takes the destination as its owner and is added to its element
        // list.
        element->SetOwner(destination);
        destination->GetElements().Add(element);
        i++;
    }
    if (sentBack.GetCount() > 0) {
        source->RedrawElements(sentBack);
        // XmUpdateDisplay makes the ports sent back appear at once.
        if (source->GetCadArea() != nullptr) XmUpdateDisplay(source->GetCadArea());
    }
    for (int i = 0; i < connections.GetCount();) {
        Connection* connection = connections[i];
        AElement* from = connection->GetSource();
        AElement* to = connection->GetTarget();
        // A wire with a missing end, or with its ends in two windows, is deleted; once any port
        // has been sent back, every carried wire is deleted.
        const bool split = from == nullptr || to == nullptr || from->GetOwner() != to->GetOwner();
        if (split || portSentBack) {
            connections.Remove(connection);
            delete connection;
            continue;
        }
        // A kept wire leaves the source's list and joins the destination's, with the destination
        // as its architecture.
        source->GetConnections().Remove(connection);
        connection->SetArchitecture(destination);
        destination->GetConnections().Add(connection);
        i++;
    }
    context.status = kDragTaken;
}

void AreaTransferProc(Widget, XtPointer info, Atom*, Atom* type, XtPointer value,
                      unsigned long* length, int* format) {
    if (NamesCurrentDrag(type, value, length, format) && info != nullptr) {
        TransferToArea(*current, *static_cast<DropInfo*>(info));
    }
    // The received block is freed whether or not it named the current drag.
    if (value != nullptr) XtFree(static_cast<char*>(value));
}

void TransferToLibrary(DragContext& context, const DropInfo& info) {
    auto* library = dynamic_cast<LibraryWindow*>(info.destination);
    PtrArray<AElement>& elements = *context.elements;
    // Nothing is stored without a library destination or without a carried element.
    if (library == nullptr || elements.GetCount() == 0) return;
    PtrArray<Connection>& connections = *context.connections;
    // Wires cannot go into the library, so all carried wires are deleted.
    while (connections.GetCount() > 0) {
        Connection* connection = connections[0];
        connections.Remove(connection);
        delete connection;
    }
    // AcceptLibraryDrop lets exactly one element through, so the first element is the one stored.
    AElement* element = elements[0];
    // A stored element is no longer part of the simulated architecture.
    Unschedule(*element);
    library->AddToLibrary(element);
    context.status = kDragTaken;
}

void LibraryTransferProc(Widget, XtPointer info, Atom*, Atom* type, XtPointer value,
                         unsigned long* length, int* format) {
    if (NamesCurrentDrag(type, value, length, format) && info != nullptr) {
        TransferToLibrary(*current, *static_cast<DropInfo*>(info));
    }
    if (value != nullptr) XtFree(static_cast<char*>(value));
}

void FinishDrag(DragContext& context) {
    PtrArray<AElement>& elements = *context.elements;
    PtrArray<Connection>& connections = *context.connections;
    // Runs once per drag, either from the finish callback or after a failed start; every carried
    // element is restored and unmarked first, whatever the outcome.
    EraseCarriedOnRoot(context);
    for (int i = 0; i < elements.GetCount(); i++) {
        AElement* element = elements[i];
        element->RestoreDragBackground();
        element->Unmark();
        element->FreeDragBacking();
    }
    FlushDragDisplay();
    ArchitectureWindow* source = context.source;
    // Anything not taken is undone: a copy's wires and elements are deleted, a move's elements
    // return to the start point and rejoin the source, and a wire end's wire is deleted.
    if (context.status != kDragTaken) {
        switch (context.kind) {
            case kDragCopy:
                while (connections.GetCount() > 0) {
                    Connection* connection = connections[0];
                    connections.Remove(connection);
                    delete connection;
                }
                while (elements.GetCount() > 0) {
                    AElement* element = elements[0];
                    elements.Remove(element);
                    delete element;
                }
                break;
            case kDragMove:
                for (int i = 0; i < elements.GetCount(); i++) {
                    elements[i]->MoveToPointer(context.startX, context.startY);
                    if (source != nullptr) source->GetElements().Add(elements[i]);
                }
                break;
            case kDragConnectionEnd: {
                AHelpElem* end = source != nullptr ? source->GetConnectionEnd() : nullptr;
                Connection* connection = end != nullptr ? end->GetConnection(0) : nullptr;
                if (connection != nullptr) {
                    connections.Remove(connection);
                    delete connection;
                }
                break;
            }
            default:
                break;
        }
    }
    // When no destination was recorded, the source stands in for it.
    ArchitectureWindow* destination = context.destination != nullptr ? context.destination : source;
    // A copy adds to the destination only; a move or a wire end changes where it started too.
    StoredPlacement placement(elements, connections,
                              {destination, context.kind == kDragCopy ? nullptr : source});
    // The placement after the drag is handed to the check recorded at NotePlacement; its
    // MarkModified marks the destination and, except for a copy, the source.
    context.placed.MarkIfChanged(placement);
    // The wires still carried update their ends and are drawn in their windows.
    for (int i = 0; i < connections.GetCount(); i++) {
        connections[i]->UpdateEnds();
        connections[i]->Draw();
    }
    if (context.widget != nullptr) XmUpdateDisplay(context.widget);
    if (destination != nullptr) {
        if (destination->GetCadArea() != nullptr) XmUpdateDisplay(destination->GetCadArea());
        // Redraw with x2 0 clears and redraws the whole visible part of the destination.
        destination->Redraw(1, 0, 0, 0, 0);
    }
    // Each overview is updated once, even when the drag starts and ends in the same window.
    if (source != nullptr) source->UpdateOverview();
    if (destination != nullptr && destination != source) destination->UpdateOverview();
    // The drag held the pointer: a macro window it left or entered saw no crossing.
    for (ArchitectureWindow* window : {source, destination}) {
        if (auto* macro = dynamic_cast<AMacroElem*>(window)) macro->FollowPointer();
    }
}

void DragDropFinishCallback(Widget, XtPointer, XtPointer) {
    // Nothing happens when no drag is current.
    if (current == nullptr) return;
    if (current->sourceIcon != nullptr) {
        XtDestroyWidget(current->sourceIcon);
        current->sourceIcon = nullptr;
    }
    // FinishDrag runs before FreeDragContext deletes current; afterwards GetDragContext returns
    // null.
    FinishDrag(*current);
    FreeDragContext();
}
