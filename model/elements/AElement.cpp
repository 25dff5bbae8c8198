/*
 * Holds what every element of an architecture shares: its pins, each with a plane and a connection
 * slot, its icon geometry, and its windows and dialogs. The vectors are kept sized together: one
 * plane and one connection slot per pin, one stored height per output, and one show-data slot more
 * than outputs, with slot k+1 belonging to output k. The constructors, ChangePinCount and
 * RemovePin keep these sizes in step. In a run, LatchInputs shares the sources' output planes into
 * the inputs, Simulate stamps the step's time, and Propagate schedules unclocked successors at
 * that time and a clocked element at its next latch.
 */
#include "model/elements/AElement.h"

#include <algorithm>
#include <iostream>

#include "model/data/Architecture.h"
#include "model/data/ClockList.h"
#include "model/data/Connection.h"
#include "model/elements/ElementChange.h"
#include "model/elements/ElementType.h"
#include "model/elements/ElementUi.h"
#include "model/elements/IconGeometry.h"
#include "model/elements/PinCode.h"

namespace {

// Shared by every element and changed only through SetDefaultPlaneSize; used for the planes of new
// pins and as the dimension dialog's fallback. Planes already made keep their size.
int defaultPlaneWidth = 16;
int defaultPlaneHeight = 16;

const short kShowDataSize = 250; // pixels, until a show-data window stores its own
const int kMaxDimension = 65536; // the "Change Dimension" dialog's limit

// A pin's plane takes no store until it is written: a header may declare hundreds of pins of the
// largest size, and most of them carry nothing.
std::unique_ptr<Matrix> NewPlane(int width, int height) {
    return std::make_unique<Matrix>(Matrix::MadeOnFirstUse(width, height));
}

// The pin's plane becomes a new all-zero plane of that size. A plane of that size already there is
// cleared and kept instead: every element read gives each pin its size once, mostly the one the
// constructor gave it, and a new plane then cost an allocation and a free for nothing.
void GiveFreshPlane(std::unique_ptr<Matrix>& plane, int width, int height) {
    // A plane of the asked size is kept, so 16 x 16 asked of a 16 x 16 plane only clears it, while
    // 32 x 16 asked of it makes a new plane.
    if (plane == nullptr || plane->GetDimX() != width || plane->GetDimY() != height) {
        plane = NewPlane(width, height);
        return;
    }
    plane->UnsetAll();
    // The kept plane must not keep a file name from its earlier contents.
    plane->SetFileName(nullptr);
}

} // namespace

// Negative pin counts are clamped to 0. TIME comes from the type's default and the name from the
// type's name, and the stamp starts as kNeverSimulated, so no step is seen until one runs.
AElement::AElement(Architecture* ownerArchitecture, uint32_t elementType, int px, int py,
                   int inputs, int outputs)
    : type(elementType), time(GetDefaultTime(elementType)), clock(0),
      lastSimulatedTime(kNeverSimulated), inputCount(std::max(inputs, 0)),
      outputCount(std::max(outputs, 0)), owner(ownerArchitecture), x(px), y(py), width(0),
      height(0), dragX(0), dragY(0), grabX(0), grabY(0), firstPinOffset(kFirstPinOffset),
      display(nullptr), window(0), icon(0), dragBacking(0), markedIcon(0), iconGeneration(0),
      marked(0), frameShown(0), ownIcon(0),
      name(GetTypeName(elementType)), showDataGeometry{0, kShowDataSize, {}}, modifyWindow(nullptr),
      modifyWindowHeight(0), modifyWindowWidth(0), modifyWindowZoom(100), dimensionDialog(nullptr),
      modified(0), nameDialog(nullptr) {
    // A pin always has a plane, so no step ever meets a missing one; creators resize them.
    for (int i = 0; i < inputCount; i++) {
        inputPlanes.push_back(NewPlane(defaultPlaneWidth, defaultPlaneHeight));
    }
    for (int i = 0; i < outputCount; i++) {
        outputPlanes.push_back(NewPlane(defaultPlaneWidth, defaultPlaneHeight));
    }
    inputConnections.assign(inputCount, nullptr);
    outputConnections.assign(outputCount, nullptr);
    // Slot 0 is not tied to any output, so there is one slot more than outputs.
    showDataWindows.assign(outputCount + 1, nullptr);
    showDataGeometry.heights.assign(outputCount, kShowDataSize);
    int mwidth, mheight;
    GetDefaultModifyWindowSize(type, mwidth, mheight);
    SetModifyWindowSize(mwidth, mheight);
    // Width and height come from the type and the pin counts, not from the constructor's
    // arguments.
    IconSize(type, inputCount, outputCount, width, height);
}

// The copy gets plane objects of its own, copied from the other's planes, but no connections, no
// open windows or dialogs and no icons. Its position, size, clock and stamp are taken over.
AElement::AElement(const AElement& other)
    : LoadSaveObject(other), FileArgument(other), type(other.type), time(other.time),
      clock(other.clock), lastSimulatedTime(other.lastSimulatedTime), inputCount(other.inputCount),
      outputCount(other.outputCount), owner(other.owner), x(other.x), y(other.y),
      width(other.width), height(other.height), dragX(0), dragY(0), grabX(other.grabX),
      grabY(other.grabY), firstPinOffset(other.firstPinOffset), display(other.display),
      window(other.window), icon(0), dragBacking(0), markedIcon(0), iconGeneration(0), marked(0),
      frameShown(0), ownIcon(0), name(other.name), comment(other.comment),
      showDataGeometry(other.showDataGeometry), modifyWindow(nullptr),
      modifyWindowHeight(other.modifyWindowHeight), modifyWindowWidth(other.modifyWindowWidth),
      modifyWindowZoom(other.modifyWindowZoom), dimensionDialog(nullptr), modified(0),
      nameDialog(nullptr) {
    for (const auto& plane : other.inputPlanes)
        inputPlanes.push_back(std::make_unique<Matrix>(*plane));
    for (const auto& plane : other.outputPlanes) {
        outputPlanes.push_back(std::make_unique<Matrix>(*plane));
    }
    // Connections are never copied: each slot of the copy starts empty.
    inputConnections.assign(inputCount, nullptr);
    outputConnections.assign(outputCount, nullptr);
    showDataWindows.assign(outputCount + 1, nullptr);
}

// The owner's list is left first, then windows are closed. Connections are deleted before the
// planes they join are released.
AElement::~AElement() {
    ElementUi& ui = GetElementUi();
    // Out of the owner's list before the flush: the type's part is gone already, so an exposure
    // handled now must not draw this element through the base's stock-icon slots.
    if (owner != nullptr) owner->GetElements().Remove(this);
    ui.UpdateDisplay();
    DeleteView(modifyWindow);
    DeleteShowDataWindows();
    // A connection's destructor erases its line and clears both its pin slots.
    for (int i = 0; i < inputCount; i++) {
        // Deleting a connection clears this slot too, so the loop reads each slot before it can
        // change.
        if (inputConnections[i] != nullptr) delete inputConnections[i];
    }
    for (int i = 0; i < outputCount; i++) {
        if (outputConnections[i] != nullptr) delete outputConnections[i];
    }
    inputPlanes.clear();
    outputPlanes.clear();
    // Taken out of the simulation queue so no scheduled step reaches the destroyed element.
    ui.RemoveFromQueue(this);
    FreeOwnIcon();
    FreeMarkedIcon();
    FreeDragBacking();
    DeleteView(nameDialog);
    DeleteView(dimensionDialog);
}

AElement* AElement::Clone(AElement& element) {
    // A help element is never copied: the same object is returned, so callers must not assume a
    // new one.
    if (element.GetType() == kHelpElement) return &element;
    return element.Copy();
}

void AElement::CloseModifyWindow() {
    DeleteView(modifyWindow);
}

// At most one modify window: a second request raises the open one. The data given is handed to the
// new view only.
void AElement::OpenTypeModifyWindow(FileArgument* data) {
    if (modifyWindow != nullptr) {
        modifyWindow->Raise();
    } else {
        modifyWindow = GetElementUi().CreateView({kModifyView, this, data});
    }
}

void AElement::CloseWindows() {
    CloseModifyWindow();
    DeleteShowDataWindows();
    DeleteView(nameDialog);
    DeleteView(dimensionDialog);
}

// Called when a view goes away. Every slot that points to it is cleared, so a later close or
// refresh does not reach it; null is ignored.
void AElement::DetachView(ElementView* view) {
    if (view == nullptr) return;
    if (modifyWindow == view) modifyWindow = nullptr;
    if (nameDialog == view) nameDialog = nullptr;
    if (dimensionDialog == view) dimensionDialog = nullptr;
    for (ElementView*& showData : showDataWindows) {
        if (showData == view) showData = nullptr;
    }
}

void AElement::RefreshAfterRead() {
    if (modifyWindow != nullptr) modifyWindow->Refresh();
}

// The stamp is the simulation time of this step, which Propagate reads. Macros do not refresh
// their show-data windows here.
void AElement::Simulate() {
    lastSimulatedTime = GetElementUi().GetSimulationTime();
    if (type != kMacro) RefreshShowDataWindows();
}

// Always returns 0. Unclocked successors are scheduled at this step's time. For a clocked element:
// with period 10, TIME 3 and a step at 13, the latch was at 10, periods is 1 and the next latch is
// 20. With TIME 25 and a step at 35, the latch was at 10, periods is ceil(25/10) = 3, and the next
// latch is 40.
int AElement::Propagate() {
    ElementUi& ui = GetElementUi();
    for (int i = 0; i < outputCount; i++) {
        AElement* successor = GetOutputTarget(i);
        // Clocked successors fire only on their own ticks.
        if (successor != nullptr && successor->GetClock() == 0) {
            ui.Schedule(lastSimulatedTime, successor);
        }
    }
    if (clock == 0) return 0;
    SimTime period = GetClockPeriod(clock - 1);
    if (period == 0) return 0;
    // The next latch is the first tick of the clock, counted from the latch that led to this
    // computation, that is not before now: one period on when TIME is shorter than the period.
    int64_t latched = static_cast<int64_t>(lastSimulatedTime) - time;
    int64_t periods = std::max<int64_t>(1, (static_cast<int64_t>(time) + period - 1) / period);
    int64_t next = latched + periods * period;
    // A latch before now, or one past the 32-bit time range, is not scheduled.
    if (next < lastSimulatedTime || next > static_cast<int64_t>(UINT32_MAX)) return 0;
    ui.Schedule(static_cast<SimTime>(next), this);
    return 0;
}

// Unconnected inputs keep their planes. A connected one takes the plane of its source's output
// pin, shared rather than copied.
void AElement::LatchInputs() {
    for (int i = 0; i < inputCount; i++) {
        Connection* connection = inputConnections[i];
        if (connection == nullptr) continue;
        Matrix* plane =
            connection->GetSource()->GetOutputPlane(PinIndex(connection->GetSourcePin()));
        // Shared until the source computes again or the input is written: as good as a copy.
        if (plane != nullptr) inputPlanes[i]->Share(*plane);
    }
}

SimTime AElement::GetLastSimulatedTime() const {
    // A stamp later than the current simulation time, as when that time has been set back, reads
    // as never simulated.
    return lastSimulatedTime > GetElementUi().GetSimulationTime() ? kNeverSimulated
                                                                  : lastSimulatedTime;
}

// All planes are cleared. A clocked element is scheduled at its clock's offset, then the type
// resets its own data, and the windows show the cleared planes.
void AElement::Reset() {
    for (auto& plane : inputPlanes)
        plane->UnsetAll();
    for (auto& plane : outputPlanes)
        plane->UnsetAll();
    if (clock != 0) GetElementUi().Schedule(GetClockOffset(clock - 1), this);
    ResetData();
    RefreshShowDataWindows();
}

// A pin code that is neither an input nor an output gives null.
Connection* AElement::GetConnection(int pinCode) const {
    int index = PinIndex(pinCode);
    if (IsInputPin(pinCode)) return GetInputConnection(index);
    if (IsOutputPin(pinCode)) return GetOutputConnection(index);
    return nullptr;
}

// Stored relative to the element's corner: a press at (105, 47) on an element at (100, 40) gives
// (5, 7).
void AElement::SetGrabOffset(int px, int py) {
    grabX = px - x;
    grabY = py - y;
}

int AElement::GetPinPosition(int pinCode, int& px, int& py) const {
    return PinEndPoint(pinCode, x, y, width, inputCount, outputCount, px, py, firstPinOffset);
}

// Only one dialog at a time. The values shown come from input 0, else output 0, else the defaults,
// and are limited to 1 to 65536.
void AElement::OpenDimensionDialog() {
    if (dimensionDialog != nullptr) return;
    int dx = defaultPlaneWidth;
    int dy = defaultPlaneHeight;
    if (inputCount > 0) {
        GetInputPlaneSize(0, dx, dy);
    } else if (outputCount > 0) {
        GetOutputPlaneSize(0, dx, dy);
    }
    const TwoValuesQuestion question = {"Change Dimension", "X-Dimension:",          dx,  1,
                                        kMaxDimension,      "Y-Dimension:",          dy,  1,
                                        kMaxDimension,      DimensionDialogCallback, this};
    dimensionDialog = GetElementUi().CreateView({kTwoValuesView, this, nullptr, 0, &question});
}

// Anything changes only when the dialog was not cancelled, both sizes are positive and the user
// confirms. Every plane is then replaced by an empty one of the new size, all connections are
// deleted and the type reacts in DimensionChanged. The element's state is stored in item before
// ApplyChange runs these steps.
void AElement::DimensionDialogCallback(int cancelled, int dx, int dy, void* client) {
    AElement* element = static_cast<AElement*>(client);
    if (!cancelled && dx >= 1 && dy >= 1 &&
        GetElementUi().Ask(kMessageYesNo, "Warning",
                           "All data of the element will be lost!\nContinue?") == kResultYes) {
        StoredElement item(*element);
        ApplyChange(item, [&] {
            for (auto& plane : element->inputPlanes)
                plane = NewPlane(dx, dy);
            for (auto& plane : element->outputPlanes)
                plane = NewPlane(dx, dy);
            element->DeleteConnections();
            element->DimensionChanged();
        });
        element->RefreshShowDataWindows();
    }
    // Closed on every outcome, cancelled or not.
    element->CloseDimensionDialog();
}

// Prints the stub's number (1 to 5, one per method below) and the element type. Each stub returns
// 0 for a type that gives no value of its own.
void AElement::ReportMissingStatic(int number) {
    std::cerr << number << ":" << type << std::endl;
}

int AElement::GetDefaultInputs() {
    ReportMissingStatic(1);
    return 0;
}

int AElement::GetDefaultOutputs() {
    ReportMissingStatic(2);
    return 0;
}

int AElement::GetIconWidth() {
    ReportMissingStatic(3);
    return 0;
}

int AElement::GetIconHeight() {
    ReportMissingStatic(4);
    return 0;
}

Pixmap AElement::GetIconPixmap() {
    ReportMissingStatic(5);
    return 0;
}

int AElement::SetPinCount(int inputs, int outputs, int redraw) {
    return ChangePinCount(inputs, outputs, redraw, true);
}

// Counts outside the type's limits, or a taller icon that would overlap another element, change
// nothing and return 0. New pins take the size of the existing pin 0 on their side, or the default
// size when that side had none.
int AElement::ChangePinCount(int inputs, int outputs, int redraw, bool checkOverlap) {
    PinLimits limits = GetPinLimits(type);
    if (inputs < limits.minInputs || inputs > limits.maxInputs || outputs < limits.minOutputs ||
        outputs > limits.maxOutputs) {
        std::cerr << "AElement::SetPinCount: " << inputs << " inputs, " << outputs
                  << " outputs outside the limits of " << GetTypeName(type) << std::endl;
        return 0;
    }
    int oldWidth = width;
    int oldHeight = height;
    int inWidth = defaultPlaneWidth, inHeight = defaultPlaneHeight;
    int outWidth = defaultPlaneWidth, outHeight = defaultPlaneHeight;
    if (inputCount > 0) GetInputPlaneSize(0, inWidth, inHeight);
    if (outputCount > 0) GetOutputPlaneSize(0, outWidth, outHeight);

    if (checkOverlap && owner != nullptr) {
        // The icon's new height is one pitch per pin on the busier side plus one: 3 inputs and 2
        // outputs give four pitches.
        int newHeight = kPinPitch * std::max(inputs, outputs) + kPinPitch;
        const PtrArray<AElement>& elements = owner->GetElements();
        for (int i = 0; i < elements.GetCount(); i++) {
            if (elements[i] != this && elements[i]->Intersects(x, y, width, newHeight)) return 0;
        }
    }

    // Every show-data window is closed, since its slot index may no longer match an output.
    DeleteShowDataWindows();
    showDataWindows.assign(outputs + 1, nullptr);
    showDataGeometry.heights.resize(outputs, kShowDataSize);

    // Connections on removed pins are deleted before the resize drops their slots; the pins that
    // stay keep their connections and planes.
    for (int i = inputs; i < inputCount; i++) {
        if (inputConnections[i] != nullptr) delete inputConnections[i];
    }
    for (int i = outputs; i < outputCount; i++) {
        if (outputConnections[i] != nullptr) delete outputConnections[i];
    }
    inputConnections.resize(inputs, nullptr);
    outputConnections.resize(outputs, nullptr);
    inputPlanes.resize(inputs);
    outputPlanes.resize(outputs);
    for (auto& plane : inputPlanes) {
        if (plane == nullptr) plane = NewPlane(inWidth, inHeight);
    }
    for (auto& plane : outputPlanes) {
        if (plane == nullptr) plane = NewPlane(outWidth, outHeight);
    }
    inputCount = inputs;
    outputCount = outputs;
    UpdateIcon();
    // The redrawn area covers both the old and the new icon size, so a shrunken icon leaves no
    // trace.
    if (redraw && owner != nullptr) {
        GetElementUi().Redraw(owner, 1, x, y, x + std::max(oldWidth, width),
                              y + std::max(oldHeight, height));
    }
    return 1;
}

// An index outside the inputs is reported and nothing changes.
void AElement::SetInputPlaneSize(int index, int pwidth, int pheight) {
    if (index < 0 || index >= inputCount) {
        std::cerr << "AElement::SetInputPlaneSize: no input " << index << std::endl;
        return;
    }
    GiveFreshPlane(inputPlanes[index], pwidth, pheight);
}

void AElement::SetOutputPlaneSize(int index, int pwidth, int pheight) {
    if (index < 0 || index >= outputCount) {
        std::cerr << "AElement::SetOutputPlaneSize: no output " << index << std::endl;
        return;
    }
    GiveFreshPlane(outputPlanes[index], pwidth, pheight);
}

void AElement::RemovePin(int pinCode) {
    const bool input = IsInputPin(pinCode);
    const int index = PinIndex(pinCode);
    const int count = input ? inputCount : outputCount;
    // The index is checked against the pin count before any slot is touched; kNoPin is rejected
    // too.
    if (pinCode == kNoPin || index < 0 || index >= count) {
        std::cerr << "AElement::RemovePin: no pin " << pinCode << std::endl;
        return;
    }
    std::vector<Connection*>& slots = input ? inputConnections : outputConnections;
    if (slots[index] != nullptr) delete slots[index];
    if (!input) CloseShowDataWindow(index + 1);
    // Each connection above the removed pin moves down one pin. Reconnect is given the pin code of
    // index j - 1.
    for (int j = index + 1; j < count; j++) {
        if (slots[j] != nullptr) {
            slots[j]->Reconnect(this, input ? InputPinCode(j - 1) : OutputPinCode(j - 1));
        }
    }
    // The last slot is empty now; shrinking keeps the addresses the open windows hold.
    slots.pop_back();
    if (input) {
        inputPlanes.erase(inputPlanes.begin() + index);
        inputCount--;
    } else {
        outputPlanes.erase(outputPlanes.begin() + index);
        showDataGeometry.heights.erase(showDataGeometry.heights.begin() + index);
        // The single-output windows above move down one slot with their outputs.
        showDataWindows.erase(showDataWindows.begin() + index + 1);
        outputCount--;
        // With 3 outputs and output 0 removed, slot 1 was closed and erased, so slots 1 and 2 now
        // belong to outputs 0 and 1, and each window is told its new index.
        for (int k = index + 1; k <= outputCount; k++) {
            if (showDataWindows[k] != nullptr) showDataWindows[k]->MoveToOutput(k);
        }
    }
}

// A null text gives an empty name; SetComment below does the same.
void AElement::SetName(const char* text) {
    name = text != nullptr ? text : "";
}

void AElement::SetComment(const char* text) {
    comment = text != nullptr ? text : "";
}

void AElement::OpenSetNameDialog() {
    if (nameDialog == nullptr) nameDialog = GetElementUi().CreateView({kSetNameView, this});
}

// Only pins made later take this size; existing planes keep theirs.
void AElement::SetDefaultPlaneSize(int pwidth, int pheight) {
    defaultPlaneWidth = pwidth;
    defaultPlaneHeight = pheight;
}

void AElement::GetDefaultPlaneSize(int& pwidth, int& pheight) {
    pwidth = defaultPlaneWidth;
    pheight = defaultPlaneHeight;
}

// Any pin code that is not an input is read as an output.
void AElement::GetPlaneSize(int pinCode, int& pwidth, int& pheight) const {
    if (IsInputPin(pinCode)) {
        GetInputPlaneSize(PinIndex(pinCode), pwidth, pheight);
    } else {
        GetOutputPlaneSize(PinIndex(pinCode), pwidth, pheight);
    }
}

AElement* AElement::GetInputSource(int index) const {
    Connection* connection = GetInputConnection(index);
    return connection != nullptr ? connection->GetSource() : nullptr;
}

AElement* AElement::GetOutputTarget(int index) const {
    Connection* connection = GetOutputConnection(index);
    return connection != nullptr ? connection->GetTarget() : nullptr;
}

void AElement::CollectConnections(PtrArray<Connection>& list) const {
    for (Connection* connection : inputConnections) {
        if (connection != nullptr) list.Add(connection);
    }
    for (Connection* connection : outputConnections) {
        if (connection != nullptr) list.Add(connection);
    }
}

void AElement::RedrawConnections() {
    for (Connection* connection : inputConnections) {
        if (connection != nullptr) connection->UpdateEnds();
    }
    for (Connection* connection : outputConnections) {
        if (connection != nullptr) connection->UpdateEnds();
    }
}

// The display is updated first. Each deleted connection clears its slots, but the pin counts and
// planes stay.
void AElement::DeleteConnections() {
    GetElementUi().UpdateDisplay();
    for (int i = 0; i < inputCount; i++) {
        if (inputConnections[i] != nullptr) delete inputConnections[i];
    }
    for (int i = 0; i < outputCount; i++) {
        if (outputConnections[i] != nullptr) delete outputConnections[i];
    }
}

Matrix* AElement::GetInputPlane(int index) const {
    // An index out of range gives null rather than touching the vector.
    return index >= 0 && index < inputCount ? inputPlanes[index].get() : nullptr;
}

Matrix* AElement::GetOutputPlane(int index) const {
    return index >= 0 && index < outputCount ? outputPlanes[index].get() : nullptr;
}

void AElement::GetInputPlaneSize(int index, int& pw, int& ph) const {
    Matrix* plane = GetInputPlane(index);
    // A missing pin reads as 0 x 0.
    pw = plane != nullptr ? plane->GetDimX() : 0;
    ph = plane != nullptr ? plane->GetDimY() : 0;
}

void AElement::GetOutputPlaneSize(int index, int& pw, int& ph) const {
    Matrix* plane = GetOutputPlane(index);
    pw = plane != nullptr ? plane->GetDimX() : 0;
    ph = plane != nullptr ? plane->GetDimY() : 0;
}

int AElement::GetInputPlaneWidth(int index) const {
    Matrix* plane = GetInputPlane(index);
    return plane != nullptr ? plane->GetDimX() : 0;
}

int AElement::GetInputPlaneHeight(int index) const {
    Matrix* plane = GetInputPlane(index);
    return plane != nullptr ? plane->GetDimY() : 0;
}

int AElement::GetOutputPlaneWidth(int index) const {
    Matrix* plane = GetOutputPlane(index);
    return plane != nullptr ? plane->GetDimX() : 0;
}

int AElement::GetOutputPlaneHeight(int index) const {
    Matrix* plane = GetOutputPlane(index);
    return plane != nullptr ? plane->GetDimY() : 0;
}

Connection* AElement::GetInputConnection(int index) const {
    return index >= 0 && index < inputCount ? inputConnections[index] : nullptr;
}

Connection* AElement::GetOutputConnection(int index) const {
    return index >= 0 && index < outputCount ? outputConnections[index] : nullptr;
}

ElementView* AElement::GetShowDataWindow(int index) const {
    // Valid indexes run up to outputCount inclusive, because of the extra slot 0.
    return index >= 0 && index <= outputCount ? showDataWindows[index] : nullptr;
}

void AElement::SetModifyWindowSize(int mwidth, int mheight) {
    // Both sizes are narrowed to 16-bit fields: the width is signed, the height unsigned.
    modifyWindowWidth = static_cast<int16_t>(mwidth);
    modifyWindowHeight = static_cast<uint16_t>(mheight);
}

void AElement::GetModifyWindowSize(int& mwidth, int& mheight) const {
    mwidth = modifyWindowWidth;
    mheight = modifyWindowHeight;
}

// Returns the clock held before the call, whether or not it was replaced. With clock 2, (2, 5)
// sets 5 and returns 2, while (3, 5) keeps 2 and returns 2.
int AElement::ReplaceClockIf(int oldClock, int newClock) {
    int had = clock;
    if (clock == oldClock) clock = newClock;
    return had;
}

void AElement::OpenShowDataWindow(int index) {
    // An element without outputs has no show-data windows.
    if (outputCount == 0 || index < 0 || index > outputCount) return;
    if (showDataWindows[index] != nullptr) {
        showDataWindows[index]->Raise();
    } else {
        ElementView* view = GetElementUi().CreateView({kShowDataView, this, nullptr, index});
        // A LOGIC element's request for one output opened its all-outputs window instead.
        if (view != nullptr) showDataWindows[index] = view;
    }
}

void AElement::CloseShowDataWindow(int index) {
    if (index < 0 || index > outputCount) return;
    // DeleteView is given the slot itself, so the slot can be cleared with the view.
    DeleteView(showDataWindows[index]);
}

void AElement::DeleteShowDataWindows() {
    for (ElementView*& showData : showDataWindows)
        DeleteView(showData);
}

// Refresh is sent to each open window, while RedrawShowDataWindows below asks each one to Rebuild.
void AElement::RefreshShowDataWindows() {
    for (ElementView* showData : showDataWindows) {
        if (showData != nullptr) showData->Refresh();
    }
}

void AElement::RedrawShowDataWindows() {
    for (ElementView* showData : showDataWindows) {
        if (showData != nullptr) showData->Rebuild();
    }
}
