/*
 * Tests the behaviour every element shares by driving ATestElem, and a few real AMaskElem objects,
 * on one Architecture, while a FakeElementUi records redraws, dialogs, questions, scheduled events
 * and live windows. Each test builds elements with Add, wires them with Connect, calls element
 * methods, then checks both the element and what the fake recorded. The fixture's destructor frees
 * whatever elements remain and clears the global clock list that several tests fill.
 */
#include "model/elements/AElement.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/data/ClockList.h"
#include "model/data/Connection.h"
#include "model/elements/AMaskElem.h"
#include "model/elements/ElementChange.h"
#include "model/elements/ElementType.h"
#include "model/elements/PinCode.h"
#include "tests/model/elements/FakeElementUi.h"
#include "tests/model/elements/TestElement.h"

namespace {

// Elements on one architecture with the recording window side installed.
class AElementFixture : public ::testing::Test {
protected:
    // Calls ResetClocks and sets the default plane size to 16 x 16, the plane size the first test
    // expects every new element to get.
    AElementFixture() {
        ResetClocks();
        AElement::SetDefaultPlaneSize(16, 16);
    }
    // Always deletes elements[0]; the loop can only end because deleting an element takes it out
    // of the architecture's list, which the deletion test checks.
    ~AElementFixture() override {
        while (architecture.GetElements().GetCount() > 0)
            delete architecture.GetElements()[0];
        GetClocks().Clear();
    }

    // The element is added to the architecture's list, so the fixture's destructor frees it unless
    // a test deletes it first; by default it is a mask with one input and one output.
    ATestElem* Add(int x, int y, uint32_t type = kMask, int inputs = 1, int outputs = 1) {
        ATestElem* element = new ATestElem(&architecture, x, y, type, inputs, outputs);
        architecture.GetElements().Add(element);
        return element;
    }
    // Output and input indices are turned into pin codes before the Connection is built, and the
    // wire is registered with the architecture so deletions can be checked against its count.
    Connection* Connect(AElement* from, int output, AElement* to, int input) {
        Connection* wire =
            new Connection(&architecture, from, OutputPinCode(output), to, InputPinCode(input), 0);
        architecture.GetConnections().Add(wire);
        return wire;
    }

    // Declared before the architecture, so by member order it is built first and destroyed after
    // it.
    FakeElementUi ui;
    Architecture architecture;
};

using AElementBase = AElementFixture;

} // namespace

// Each element is built without an architecture, so only the per-type defaults are checked: the
// type's name, empty comment, the table's time and modify window size, clock 0, never simulated,
// zoom 100 and the fixture's 16 x 16 planes.
TEST_F(AElementBase, NewElementsTakeTheirTypesNameTimeAndWindowSize) {
    struct Case {
        uint32_t type;
        uint32_t time;
        int windowWidth, windowHeight;
    };
    // kSSeed and kSplit expect a 0 x 0 modify window; every other type expects a nonzero size.
    const Case kCases[] = {{kMask, 0, 303, 462},   {kLogic, 20, 404, 539},  {kSSeed, 5, 0, 0},
                           {kInput, 10, 424, 591}, {kOutput, 10, 424, 591}, {kCElem, 10, 502, 602},
                           {kSplit, 0, 0, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.type);
        ATestElem element(nullptr, 5, 6, c.type);
        EXPECT_STREQ(element.GetName(), GetTypeName(c.type));
        EXPECT_STREQ(element.GetComment(), "");
        EXPECT_EQ(element.GetTime(), c.time);
        EXPECT_EQ(element.GetClock(), 0);
        EXPECT_EQ(element.GetLastSimulatedTime(), kNeverSimulated);
        int width, height;
        element.GetModifyWindowSize(width, height);
        EXPECT_EQ(width, c.windowWidth);
        EXPECT_EQ(height, c.windowHeight);
        EXPECT_EQ(element.GetModifyWindowZoom(), 100);
        EXPECT_EQ(element.GetInputPlaneWidth(0), 16);
        EXPECT_EQ(element.GetOutputPlaneHeight(0), 16);
        EXPECT_EQ(element.HasOwnIcon(), 0);
    }
}

// The default time is taken when the element is constructed, so resetting the defaults right
// afterwards still leaves 33 on the element.
TEST_F(AElementBase, TheDefaultTimesOfTheSettingsReachNewElements) {
    SetDefaultTime(kMask, 33);
    ATestElem element(nullptr, 0, 0);
    ResetDefaultTimes();
    EXPECT_EQ(element.GetTime(), 33u);
}

// Growing a join from 1 to 3 inputs keeps pin 0's wire and its bit at (3, 4), and the added pins
// copy pin 0's 20 x 10 size.
TEST_F(AElementBase, SetPinCountKeepsTheRemainingPinsAndSizesTheNewOnes) {
    ATestElem* source = Add(0, 0);
    ATestElem* element = Add(200, 0, kJoin, 1, 1);
    source->SetOutputPlaneSize(0, 20, 10);
    element->SetInputPlaneSize(0, 20, 10);
    element->GetInputPlane(0)->SetBit(3, 4, 1);
    Connection* wire = Connect(source, 0, element, 0);

    ASSERT_EQ(element->SetPinCount(3, 1, 0), 1);
    EXPECT_EQ(element->GetInputCount(), 3);
    EXPECT_EQ(element->GetInputConnection(0), wire);
    EXPECT_EQ((*element->GetInputPlane(0))(3, 4), 1);
    for (int i = 1; i < 3; i++) {
        EXPECT_EQ(element->GetInputPlaneWidth(i), 20);
        EXPECT_EQ(element->GetInputPlaneHeight(i), 10);
        EXPECT_EQ(element->GetInputConnection(i), nullptr);
    }
    // The height grows by 15 per input: 30 for one input, 45 for two, 60 for three; with more than
    // one input the element gets its own icon.
    EXPECT_EQ(element->GetHeight(), 60);
    EXPECT_EQ(element->HasOwnIcon(), 1);

    ASSERT_EQ(element->SetPinCount(1, 1, 0), 1);
    EXPECT_EQ(element->HasOwnIcon(), 0);
    EXPECT_EQ(element->GetHeight(), 30);
    EXPECT_EQ(element->GetInputConnection(0), wire);
    ASSERT_EQ(element->SetPinCount(0, 1, 0), 0); // below the type's limits
    // A mask with no outputs is refused too, returning 0.
    ASSERT_EQ(source->SetPinCount(1, 0, 0), 0);
}

// Cutting the split from 3 outputs to 2 removes the wire on output 2 from the target, from the
// architecture and from view, and closes slot 3, the window of output 2.
TEST_F(AElementBase, SetPinCountDropsThePinsAboveTheNewCounts) {
    ATestElem* split = Add(0, 0, kSplit, 1, 3);
    ATestElem* target = Add(200, 0);
    Connect(split, 2, target, 0);
    split->OpenShowDataWindow(3);
    ASSERT_EQ(split->SetPinCount(1, 2, 1), 1);
    EXPECT_EQ(target->GetInputConnection(0), nullptr);
    EXPECT_EQ(architecture.GetConnections().GetCount(), 0);
    EXPECT_EQ(split->GetShowDataWindow(3), nullptr);
    EXPECT_EQ(FakeView::liveShowData, 0);
    // Exactly one redraw is requested, and it clears its area first.
    ASSERT_EQ(ui.redraws.size(), 1u);
    EXPECT_EQ(ui.redraws[0].clear, 1);
    EXPECT_EQ(ui.redraws[0].x2, 60);
    EXPECT_EQ(ui.redraws[0].y2, 60); // the larger of the old and the new height
}

// Three inputs would make the element 60 high and reach the element placed 50 below it; the call
// returns 0 and changes no count, height, wire or screen.
TEST_F(AElementBase, SetPinCountRefusesToReachIntoANeighbour) {
    ATestElem* element = Add(0, 0, kJoin, 1, 1);
    ATestElem* below = Add(0, 50);
    Connect(element, 0, below, 0);
    EXPECT_EQ(element->SetPinCount(3, 1, 1), 0);
    EXPECT_EQ(element->GetInputCount(), 1);
    EXPECT_EQ(element->GetHeight(), 30);
    EXPECT_NE(element->GetOutputConnection(0), nullptr);
    EXPECT_TRUE(ui.redraws.empty());
    EXPECT_EQ(element->SetPinCount(2, 1, 0), 1); // 45 pixels high: still clear of it
}

// UpdateIcon compares the name with the type's name: any other name gives an own icon, and setting
// MASK again takes it away.
TEST_F(AElementBase, RenamingGivesAnOwnIconAndTheTypeNameTakesItBack) {
    ATestElem* element = Add(0, 0);
    element->SetName("Filter");
    element->UpdateIcon();
    EXPECT_EQ(element->HasOwnIcon(), 1);
    element->SetName("MASK");
    element->UpdateIcon();
    EXPECT_EQ(element->HasOwnIcon(), 0);
}

// Opening the dialog twice makes only one, and it shows the current 12 x 8 input size with the
// bounds 1 and 65536.
TEST_F(AElementBase, TheDimensionDialogAsksBeforeItChangesAnything) {
    ATestElem* source = Add(0, 0);
    ATestElem* element = Add(200, 0);
    element->SetInputPlaneSize(0, 12, 8);
    source->SetOutputPlaneSize(0, 12, 8);
    Connect(source, 0, element, 0);
    element->OpenShowDataWindow(0);

    element->OpenDimensionDialog();
    element->OpenDimensionDialog();
    ASSERT_EQ(ui.dialogs.size(), 1u);
    FakeView* dialog = ui.dialogs[0];
    EXPECT_EQ(dialog->title, "Change Dimension");
    EXPECT_EQ(dialog->value1, 12);
    EXPECT_EQ(dialog->value2, 8);
    EXPECT_EQ(dialog->min1, 1);
    EXPECT_EQ(dialog->max2, 65536);

    // Answering No to the warning closes the dialog but keeps the size, the wire and the change
    // count; the warning is asked exactly once.
    ui.answer = kResultNo;
    ui.AnswerDialog(0, 4, 5);
    EXPECT_EQ(element->GetDimensionDialog(), nullptr);
    EXPECT_EQ(element->GetInputPlaneWidth(0), 12);
    EXPECT_NE(element->GetInputConnection(0), nullptr);
    EXPECT_EQ(element->dimensionChanges, 0);
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0], "Warning|All data of the element will be lost!\nContinue?");

    element->OpenDimensionDialog();
    ui.AnswerDialog(1, 0, 0);
    EXPECT_EQ(ui.questions.size(), 1u); // Cancel asks nothing
    EXPECT_EQ(element->GetDimensionDialog(), nullptr);

    // Yes applies 4 x 5 to input and output planes, deletes the wire, calls the element's
    // dimension hook once and refreshes the open show-data window.
    element->OpenDimensionDialog();
    ui.answer = kResultYes;
    ui.AnswerDialog(0, 4, 5);
    EXPECT_EQ(element->GetInputPlaneWidth(0), 4);
    EXPECT_EQ(element->GetOutputPlaneHeight(0), 5);
    EXPECT_EQ(element->GetInputConnection(0), nullptr);
    EXPECT_EQ(architecture.GetConnections().GetCount(), 0);
    EXPECT_EQ(element->dimensionChanges, 1);
    EXPECT_EQ(Fake(element->GetShowDataWindow(0))->refreshes, 1);
}

// Yes marks the element where its file changes: new plane sizes (and the data made for them) or
// wires deleted; the same size on an element without wires changes nothing stored.
TEST_F(AElementBase, TheDimensionDialogMarksOnlyWhatItChanged) {
    struct Case {
        int width;
        bool wired;
        bool marks;
    };
    const Case kCases[] = {{4, false, true}, {16, true, true}, {16, false, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.width) + (c.wired ? " wired" : ""));
        // Real masks with data created for their 16 x 16 planes are used, so the modified flag
        // comes from the mask's own handling of a size change.
        AMaskElem* masks[2] = {};
        for (int i = 0; i < 2; i++) {
            masks[i] = new AMaskElem(&architecture, 200 * i, 0);
            masks[i]->SetInputPlaneSize(0, 16, 16);
            masks[i]->SetOutputPlaneSize(0, 16, 16);
            masks[i]->CreateData();
            architecture.GetElements().Add(masks[i]);
        }
        if (c.wired) Connect(masks[0], 0, masks[1], 0);
        // The flag is cleared after wiring, so only the dialog's answer can set it.
        masks[1]->ClearModified();
        masks[1]->OpenDimensionDialog();
        ui.answer = kResultYes;
        ui.AnswerDialog(0, c.width, 16);
        EXPECT_EQ(masks[1]->IsModified() != 0, c.marks);
        // Deleted inside the loop so that each case starts without the previous case's masks or
        // wire.
        delete masks[0];
        delete masks[1];
    }
}

// A second open of slot 0 raises the existing window, one popup, instead of making another; slots
// below 0 or above the output count open nothing.
TEST_F(AElementBase, ShowDataWindowsAreOpenedOncePerSlot) {
    ATestElem* element = Add(0, 0, kSplit, 1, 2);
    element->OpenShowDataWindow(0);
    element->OpenShowDataWindow(0);
    EXPECT_EQ(FakeView::liveShowData, 1);
    EXPECT_EQ(Fake(element->GetShowDataWindow(0))->popups, 1);
    element->OpenShowDataWindow(3); // beyond the outputs
    element->OpenShowDataWindow(-1);
    EXPECT_EQ(FakeView::liveShowData, 1);
    element->OpenShowDataWindow(2);
    EXPECT_EQ(FakeView::liveShowData, 2);
    element->RedrawShowDataWindows();
    EXPECT_EQ(Fake(element->GetShowDataWindow(2))->rebuilds, 1);
    element->CloseShowDataWindow(0);
    EXPECT_EQ(element->GetShowDataWindow(0), nullptr);
    EXPECT_EQ(FakeView::liveShowData, 1);

    // With no outputs even slot 0 stays closed.
    ATestElem noOutputs(nullptr, 0, 0, kMacroOutput, 1, 0);
    noOutputs.OpenShowDataWindow(0);
    EXPECT_EQ(FakeView::liveShowData, 1);
}

// Slot k above 0 belongs to output k - 1; all four slots are opened, then one output is removed
// and the survivors must shift down with their index updated.
TEST_F(AElementBase, ARemovedOutputClosesItsWindowAndTheOnesAboveMoveDownASlot) {
    struct Case {
        int removed;
        int slots[3]; // the window each slot holds afterwards, by the slot it had before
    };
    // Removing output 1 closes slot 2: slots 0 and 1 keep their windows and slot 2 gets the window
    // that was in slot 3.
    const Case kCases[] = {{0, {0, 2, 3}}, {1, {0, 1, 3}}, {2, {0, 1, 2}}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.removed);
        ATestElem* element = Add(0, 0, kSplit, 1, 3);
        ElementView* before[4];
        for (int k = 0; k <= 3; k++) {
            element->OpenShowDataWindow(k);
            before[k] = element->GetShowDataWindow(k);
        }
        element->RemovePin(OutputPinCode(c.removed));
        ASSERT_EQ(element->GetOutputCount(), 2);
        EXPECT_EQ(FakeView::liveShowData, 3);
        for (int k = 0; k <= 2; k++) {
            EXPECT_EQ(element->GetShowDataWindow(k), before[c.slots[k]]) << k;
            EXPECT_EQ(Fake(element->GetShowDataWindow(k))->index, k);
        }
        // A moved window that goes by itself clears the slot it is in now.
        delete element->GetShowDataWindow(2);
        EXPECT_EQ(element->GetShowDataWindow(2), nullptr);
        EXPECT_NE(element->GetShowDataWindow(1), nullptr);
        // Deleting the element closes its three remaining windows, bringing the live count to 0.
        delete element;
        EXPECT_EQ(FakeView::liveShowData, 0);
    }
}

// Deletion closes the show-data window, leaves no dialog behind, removes the incoming wire from
// the other element and the architecture, leaves the list and is reported once through ui.removed.
TEST_F(AElementBase, DeletingAnElementClosesItsWindowsFirstAndLeavesNoTrace) {
    ATestElem* element = Add(0, 0, kSplit, 1, 2);
    ATestElem* other = Add(200, 0);
    element->CreateData();
    element->OpenModifyWindow();
    element->OpenShowDataWindow(2); // the last output's window
    element->OpenSetNameDialog();
    element->OpenDimensionDialog();
    Connect(other, 0, element, 0);
    ASSERT_NE(element->GetModifyWindow(), nullptr);
    ASSERT_NE(element->GetSetNameDialog(), nullptr);

    delete element;
    EXPECT_EQ(FakeView::liveShowData, 0);
    EXPECT_EQ(ui.deletedDialogs, 1);
    EXPECT_TRUE(ui.dialogs.empty());
    EXPECT_EQ(architecture.GetElements().GetCount(), 1);
    EXPECT_EQ(architecture.GetConnections().GetCount(), 0);
    EXPECT_EQ(other->GetOutputConnection(0), nullptr);
    ASSERT_EQ(ui.removed.size(), 1u);
    // The deleted pointer is only compared here, never dereferenced.
    EXPECT_EQ(ui.removed[0], element);
}

// RefreshAfterRead refreshes the open modify window once, and CloseModifyWindow clears the
// pointer.
TEST_F(AElementBase, TheModifyWindowIsRaisedNotDoubledAndRefreshedAfterARead) {
    ATestElem* element = Add(0, 0);
    element->CreateData();
    element->OpenModifyWindow();
    FakeView* window = Fake(element->GetModifyWindow());
    element->OpenModifyWindow();
    EXPECT_EQ(element->GetModifyWindow(), window);
    EXPECT_EQ(window->popups, 1);
    element->RefreshAfterRead();
    EXPECT_EQ(window->refreshes, 1);
    element->CloseModifyWindow();
    EXPECT_EQ(element->GetModifyWindow(), nullptr);
}

// The clone must keep the header, position, plane bits in a separate plane and the data value, but
// must have no wire, no window, no modified or marked flag; its custom name gives it an own icon.
TEST_F(AElementBase, CloneCopiesAllButConnectionsWindowsAndFlags) {
    ATestElem* element = Add(30, 40);
    ATestElem* other = Add(200, 0);
    element->SetName("Name");
    element->SetComment("Comment");
    element->SetTime(7);
    element->SetClock(1);
    element->SetOutputPlaneSize(0, 5, 3);
    element->GetOutputPlane(0)->SetBit(4, 2, 1);
    element->SetModified();
    element->Mark();
    element->CreateData();
    element->data->value = 42;
    element->OpenShowDataWindow(0);
    Connect(element, 0, other, 0);

    AElement* copy = AElement::Clone(*element);
    ASSERT_NE(copy, element);
    EXPECT_STREQ(copy->GetName(), "Name");
    EXPECT_STREQ(copy->GetComment(), "Comment");
    EXPECT_EQ(copy->GetTime(), 7u);
    EXPECT_EQ(copy->GetClock(), 1);
    EXPECT_EQ(copy->GetX(), 30);
    EXPECT_EQ((*copy->GetOutputPlane(0))(4, 2), 1);
    EXPECT_NE(copy->GetOutputPlane(0), element->GetOutputPlane(0));
    EXPECT_EQ(copy->GetOutputConnection(0), nullptr);
    EXPECT_EQ(copy->GetShowDataWindow(0), nullptr);
    EXPECT_EQ(copy->IsModified(), 0);
    EXPECT_EQ(copy->IsMarked(), 0);
    EXPECT_EQ(copy->HasOwnIcon(), 1);
    EXPECT_EQ(static_cast<ATestElem*>(copy)->data->value, 42);
    delete copy;

    // For kHelpElement, Clone returns the very object it was given instead of a copy.
    ATestElem help(nullptr, 0, 0, kHelpElement);
    EXPECT_EQ(AElement::Clone(help), &help);
}

// LatchInputs copies the wired source's output bit into input plane 0; Simulate then puts it on
// the output, stores ui.now as the last simulated time and refreshes window 0.
TEST_F(AElementBase, SimulationLatchesComputesAndRecordsTheTime) {
    ATestElem* source = Add(0, 0);
    ATestElem* element = Add(200, 0);
    Connect(source, 0, element, 0);
    source->GetOutputPlane(0)->SetBit(2, 2, 1);
    element->OpenShowDataWindow(0);

    element->LatchInputs();
    EXPECT_EQ((*element->GetInputPlane(0))(2, 2), 1);
    ui.now = 40;
    element->Simulate();
    EXPECT_EQ((*element->GetOutputPlane(0))(2, 2), 1);
    EXPECT_EQ(element->GetLastSimulatedTime(), 40u);
    EXPECT_EQ(Fake(element->GetShowDataWindow(0))->refreshes, 1);
    ui.now = 39; // after a reset the time lies behind it
    // With now at 39, behind the recorded 40, the stored time reads as kNeverSimulated.
    EXPECT_EQ(element->GetLastSimulatedTime(), kNeverSimulated);
}

TEST_F(AElementBase, PropagateSchedulesUnclockedSuccessorsAndTheNextTick) {
    GetClocks().Clear();
    // Clock 1 ticks every 100 starting at 20, so its ticks fall at 20, 120, 220, 320.
    AddClock(100, 20);
    ATestElem* element = Add(0, 0, kSplit, 1, 2);
    ATestElem* unclocked = Add(200, 0);
    ATestElem* clocked = Add(200, 100);
    clocked->SetClock(1);
    Connect(element, 0, unclocked, 0);
    Connect(element, 1, clocked, 0);

    ui.now = 30;
    element->Simulate();
    element->Propagate();
    // Unclocked, the element schedules only its unclocked successor, at now (30); the clocked
    // successor waits for its own tick.
    ASSERT_EQ(ui.scheduled.size(), 1u);
    EXPECT_EQ(ui.scheduled[0].first, 30u);
    EXPECT_EQ(ui.scheduled[0].second, unclocked);

    struct Case {
        uint32_t time;
        SimTime now, next;
    };
    // Latched at 20 and computed TIME later; the next latch is the first tick not before now.
    const Case kCases[] = {
        {10, 30, 120}, {0, 20, 120}, {99, 119, 120}, {100, 120, 120}, {250, 270, 320}};
    element->SetClock(1);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.time);
        ui.scheduled.clear();
        element->SetTime(c.time);
        ui.now = c.now;
        element->Simulate();
        element->Propagate();
        // Once clocked there are two entries: the unclocked successor first, then the element's
        // own next latch.
        ASSERT_EQ(ui.scheduled.size(), 2u);
        EXPECT_EQ(ui.scheduled[1].first, c.next);
        EXPECT_EQ(ui.scheduled[1].second, element);
    }
}

// Clock 2 is the second one added, period 50 and offset 25, so Reset schedules the first latch at
// 25 after clearing both planes, calling the reset hook and refreshing window 1.
TEST_F(AElementBase, ResetClearsPlanesAndSchedulesTheClockOffset) {
    GetClocks().Clear();
    AddClock(100, 0);
    AddClock(50, 25);
    ATestElem* element = Add(0, 0);
    element->SetClock(2);
    element->GetInputPlane(0)->SetBit(0, 0, 1);
    element->GetOutputPlane(0)->SetBit(1, 0, 1);
    element->OpenShowDataWindow(1);
    element->Reset();
    EXPECT_EQ((*element->GetInputPlane(0))(0, 0), 0);
    EXPECT_EQ((*element->GetOutputPlane(0))(1, 0), 0);
    ASSERT_EQ(ui.scheduled.size(), 1u);
    EXPECT_EQ(ui.scheduled[0].first, 25u);
    EXPECT_EQ(element->resets, 1);
    EXPECT_EQ(Fake(element->GetShowDataWindow(1))->refreshes, 1);

    // Clock 0 is unclocked: Reset adds no scheduled entry.
    element->SetClock(0);
    element->Reset();
    EXPECT_EQ(ui.scheduled.size(), 1u);
}

TEST_F(AElementBase, TheNameDialogIsOpenedOnce) {
    ATestElem* element = Add(0, 0);
    element->OpenSetNameDialog();
    ElementView* dialog = element->GetSetNameDialog();
    ASSERT_NE(dialog, nullptr);
    element->OpenSetNameDialog();
    EXPECT_EQ(element->GetSetNameDialog(), dialog);
    // Deleting the dialog directly must clear the element's pointer to it.
    delete dialog;
    EXPECT_EQ(element->GetSetNameDialog(), nullptr);
}

TEST_F(AElementBase, ReplaceClockIfAnswersTheOldNumber) {
    ATestElem* element = Add(0, 0);
    element->SetClock(2);
    // ReplaceClockIf returns the current clock either way and swaps in the new one only when the
    // current clock equals the first argument.
    EXPECT_EQ(element->ReplaceClockIf(3, 1), 2);
    EXPECT_EQ(element->GetClock(), 2);
    EXPECT_EQ(element->ReplaceClockIf(2, 1), 2);
    EXPECT_EQ(element->GetClock(), 1);
}

// Set Time, Set Clock and Set Name look at the header alone: a value as it was marks nothing,
// another one marks, whatever the element's data is.
TEST_F(AElementBase, AHeaderChangeMarksOnlyWhenAValueDiffers) {
    // The mask is large and has data, yet every outcome below must depend only on header values.
    AMaskElem* mask = new AMaskElem(&architecture, 0, 0);
    mask->SetInputPlaneSize(0, 4096, 4096);
    mask->SetOutputPlaneSize(0, 4096, 4096);
    mask->CreateData();
    architecture.GetElements().Add(mask);
    mask->SetTime(5);
    mask->SetClock(1);
    mask->SetName("m");
    struct Case {
        const char* what;
        std::function<void()> change;
        bool marks;
    };
    const Case kCases[] = {
        {"time as it was", [&] { mask->SetTime(5); }, false},
        {"clock as it was", [&] { mask->SetClock(1); }, false},
        {"name as it was", [&] { mask->SetName("m"); }, false},
        {"another time", [&] { mask->SetTime(6); }, true},
        {"another clock", [&] { mask->SetClock(0); }, true},
        {"another name", [&] { mask->SetName("n"); }, true},
        {"another comment", [&] { mask->SetComment("c"); }, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        mask->ClearModified();
        // StoredHeader captures the header before the change; the result of ApplyChange must agree
        // with the modified flag.
        StoredHeader item(*mask);
        EXPECT_EQ(ApplyChange(item, c.change), c.marks);
        EXPECT_EQ(mask->IsModified() != 0, c.marks);
    }
    // Deleting it takes it out of the element list, so the fixture's destructor does not free it
    // again.
    delete mask;
}
