// gtest before the X headers, whose macros (None, Bool) clash with its names.
#include <gtest/gtest.h>

#include "shell/ElementPopupMenu.h"

#include "ElementMenuFixture.h"

#include <X11/IntrinsicP.h>
#include <Xm/FileSB.h>
#include <Xm/Form.h>
#include <Xm/PushB.h>
#include <Xm/PushBG.h>
#include <Xm/RowColumn.h>
#include <Xm/TextF.h>
#include <Xm/Xm.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "editors/AElementModifyWindow.h"
#include "editors/EditorElementUi.h"
#include "editors/SetNameDialog.h"
#include "model/data/ClockList.h"
#include "model/elements/AElement.h"
#include "model/elements/AInputElem.h"
#include "model/elements/AJoinElem.h"
#include "model/elements/ALogicElem.h"
#include "model/elements/AMaskElem.h"
#include "model/elements/AOutputElem.h"
#include "model/elements/APermElem.h"
#include "model/elements/ARuleElem.h"
#include "model/elements/ASSeedElem.h"
#include "model/elements/ASplitElem.h"
#include "model/elements/ElementType.h"
#include "model/format/ParseError.h"
#include "shell/DirectoriesOptionsDialog.h"
#include "shell/FileSelection.h"
#include "shell/MainWindow.h"
#include "shell/ShellElementUi.h"
#include "shell/Startup.h"
#include "shell/StartupOptionsDialog.h"
#include "shell/WindowMessage.h"
#include "shell/WorkingAreaOptionsDialog.h"
#include "tests/support/gui/GuiDisplay.h"
#include "tests/support/gui/GuiWidgets.h"
#include "tests/support/gui/ShellGui.h"
#include "toolkit/Bell.h"
#include "toolkit/Colors.h"
#include "toolkit/MatrixDraw.h"
#include "toolkit/OwnedXmString.h"
#include "toolkit/OwnedXtString.h"
#include "toolkit/ReadInt.h"

// The types with an element menu: MASK .. MACRO_OUTPUT.
const int kElementMenuCount = 13;

// The rows of the item table by type, separators as "-".
TEST(ElementPopupMenu, RowsFollowTheItemTable) {
    // The expected rows, indexed by type number, are written as the test below builds them: entry
    // names joined by "|", with "-" for a separator. kMaskRow serves indices 0 to 2 and kSSeedRow
    // serves indices 4 and 7 to 9.
    const char* const kMaskRow = "Modify ...|-|Show Data ...|Change Dimension ...|-|Set Time ...|"
                                 "Set Name ...|-|Load ...|Save ...";
    const char* const kSSeedRow = "Modify ...|-|Show Data ...|Change Dimension ...|-|"
                                  "Set Time ...|Set Clock ...|Set Name ...|-|Load ...|Save ...";
    const char* const kRows[kElementMenuCount] = {
        kMaskRow,
        kMaskRow,
        kMaskRow,
        "Modify ...|Modify External Data...|-|Show Data ...|Change Dimension ...|-|Set Time ...|"
        "Set Clock ...|Set Name ...|-|Load ...|Save ...",
        kSSeedRow,
        "1:n|-|Show Data ...|Change Dimension ...|-|Set Time ...|Set Name ...|-|Load ...|Save ...",
        "Modify ...|n:1|-|Show Data ...|Change Dimension ...|-|Set Time ...|Set Name ...|-|"
        "Load ...|Save ...",
        kSSeedRow,
        kSSeedRow,
        kSSeedRow,
        "Modify ...|-|Show Data ...|-|Set Name ...|-|Load ...|Save ...",
        "Show Data ...|Change Dimension ...|-|Set Name ...",
        "Change Dimension ...|-|Set Name ...",
    };
    // Type numbers 0 to 12 are the ones with an element menu, so each of them must have a row.
    for (int type = 0; type < kElementMenuCount; type++) {
        SCOPED_TRACE(GetTypeName(type));
        const int* row = ElementMenuRow(type);
        ASSERT_NE(row, nullptr);
        std::string text;
        // A row ends at kItemEnd or after kMenuRowLength entries, whichever comes first. A row
        // that fills every slot, like the twelve-entry one checked below, is still read in bounds.
        for (int i = 0; i < kMenuRowLength && row[i] != kItemEnd; i++) {
            // The "|" goes only between entries, so a row of "Modify ..." and a separator gives
            // "Modify ...|-", with no leading bar.
            if (!text.empty()) text += "|";
            text += row[i] == kItemSeparator ? "-" : ElementMenuItemName(row[i]);
        }
        EXPECT_EQ(text, kRows[type]);
    }
    // A null row marks a type that has no element menu.
    EXPECT_EQ(ElementMenuRow(kHelpElement), nullptr);
    // LOGIC fills its twelve entries.
    EXPECT_STREQ(ElementMenuItemName(ElementMenuRow(kLogic)[11]), "Save ...");
}

// This covers the same thirteen type numbers. For kInput, MayHaveNoClock is false and TimeMinimum
// is 1. For kOutput, it is false and 0. For every other type, it is true and 0.
TEST(ElementPopupMenu, OnlyInputAndOutputNeedAClockAndOnlyInputATime) {
    for (uint32_t type = 0; type < 13; type++) {
        SCOPED_TRACE(type);
        EXPECT_EQ(MayHaveNoClock(type), type != kInput && type != kOutput);
        EXPECT_EQ(TimeMinimum(type), type == kInput ? 1 : 0);
    }
}

// Each type's popup is checked against its row: a title child named after the type, two
// separators, then one child per row entry in row order.
TEST_F(ElementPopupMenuTest, EveryTypeHasItsMenuOnTheWorkingArea) {
    for (int type = 0; type < kElementMenuCount; type++) {
        SCOPED_TRACE(GetTypeName(type));
        Widget menu = main->GetPopupMenus().ForType(type);
        ASSERT_NE(menu, nullptr);
        EXPECT_STREQ(XtName(menu), "aelement_menu");
        WidgetList children = nullptr;
        Cardinal count = 0;
        XtVaGetValues(menu, XmNchildren, &children, XmNnumChildren, &count, nullptr);
        ASSERT_GE(count, 3u);
        EXPECT_STREQ(XtName(children[0]), GetTypeName(type));
        EXPECT_STREQ(XtName(children[1]), "Separator");
        EXPECT_STREQ(XtName(children[2]), "Separator");
        const int* row = ElementMenuRow(type);
        Cardinal next = 3;
        // next advances on separators too, because each separator in the row is a child widget of
        // its own.
        for (int i = 0; i < kMenuRowLength && row[i] != kItemEnd; i++, next++) {
            ASSERT_LT(next, count);
            EXPECT_STREQ(XtName(children[next]),
                         row[i] == kItemSeparator ? "Separator" : ElementMenuItemName(row[i]));
        }
        // The child count must be exactly 3 plus the row's length, so the menu holds no extra
        // widgets.
        EXPECT_EQ(next, count);
    }
    // The working area's background popup is checked separately: one label, separators, and three
    // option buttons in a fixed order.
    Widget options = main->GetPopupMenus().background;
    ASSERT_NE(options, nullptr);
    EXPECT_STREQ(XtName(options), "option_popup");
    WidgetList children = nullptr;
    Cardinal count = 0;
    XtVaGetValues(options, XmNchildren, &children, XmNnumChildren, &count, nullptr);
    std::string names;
    for (Cardinal i = 0; i < count; i++)
        names += std::string(XtName(children[i])) + " ";
    EXPECT_EQ(names, "label_0 separator_0 separator_1 button_0 separator_2 button_1 button_2 ");
    EXPECT_EQ(Label(XtNameToWidget(options, "label_0")), "Options");
    EXPECT_EQ(Label(XtNameToWidget(options, "button_0")), "Working Area...");
    EXPECT_EQ(Label(XtNameToWidget(options, "button_1")), "Directories...");
    EXPECT_EQ(Label(XtNameToWidget(options, "button_2")), "Startup...");
    // The Directories button must be sensitive, so it can be clicked in the test that opens the
    // option dialogs.
    EXPECT_TRUE(XtIsSensitive(XtNameToWidget(options, "button_1")));
}

// Every entry of the row of every element type there is, chosen in turn; the element's fields and
// its saved file show what the entries did.
TEST_F(ElementPopupMenuTest, EveryEntryOfEveryRowDoesItsPart) {
    // This adds one element of each of eight classes, and each is run through every entry of its
    // own row.
    std::vector<AElement*> elements = {
        Add<AMaskElem>(),    Add<ARuleElem>(100),  Add<APermElem>(200),   Add<ASSeedElem>(300),
        Add<AJoinElem>(400), Add<AInputElem>(500), Add<AOutputElem>(600), Add<ASplitElem>(700)};
    for (AElement* element : elements) {
        const uint32_t type = element->GetType();
        SCOPED_TRACE(GetTypeName(type));
        // The name is "n" plus the type number, for example "n5". The saved file checked below is
        // that name plus ".element".
        const std::string name = std::string("n") + std::to_string(type);
        // ChooseAndCheck sets this through the pointer when a clock is set. It decides whether the
        // saved CLOCK line must read 1 or 0.
        bool clocked = false;
        const int* row = ElementMenuRow(static_cast<int>(type));
        for (int i = 0; i < kMenuRowLength && row[i] != kItemEnd; i++) {
            const int item = row[i];
            if (item == kItemSeparator) continue;
            SCOPED_TRACE(ElementMenuItemName(item));
            ChooseAndCheck(element, item, name, &clocked);
            // A fatal assertion inside the helper only returns from the helper. Stopping here
            // keeps the loop from going on with an element in an unknown state.
            if (HasFatalFailure()) return;
            // Each entry that asked for a number must have closed its dialog before the next entry
            // is chosen.
            EXPECT_EQ(NumberDialog(), nullptr);
        }
        EXPECT_TRUE(element->IsModified());
        // An element that is not defined can't be saved (see SaveOfAnUndefinedElementWarns), so
        // there is no file to inspect.
        if (!element->IsDefined()) continue;
        // Saved after time, clock and name were set.
        const std::string saved = Contents(name + ".element");
        // The field labels are padded with spaces to one column, so the match includes the exact
        // spacing and the newline.
        EXPECT_NE(saved.find("NAME:       " + name + "\n"), std::string::npos) << saved;
        EXPECT_NE(saved.find("TIME:       3\n"), std::string::npos) << saved;
        EXPECT_NE(saved.find(clocked ? "CLOCK:      1\n" : "CLOCK:      0\n"), std::string::npos)
            << saved;
    }
}

// The Set Time dialog shows the current time, 0 for a new mask. Accepting 42 stores it and marks
// the element modified, and a save writes it as the TIME line.
TEST_F(ElementPopupMenuTest, SetTimeTakesTheValueAndTheFileKeepsIt) {
    AMaskElem* mask = Add<AMaskElem>();
    Choose(mask, "Set Time ...");
    Widget dialog = NumberDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Title(dialog), "Set Time");
    EXPECT_EQ(Label(XtNameToWidget(dialog, "*label1")), "Time:");
    EXPECT_EQ(FieldText(dialog), "0");
    Answer(dialog, "42");
    EXPECT_EQ(NumberDialog(), nullptr);
    EXPECT_EQ(mask->GetTime(), 42u);
    EXPECT_TRUE(mask->IsModified());

    Choose(mask, "Save ...");
    EXPECT_EQ(FileDialogTitle(), "Save As");
    FileOk("timed.mask");
    EXPECT_NE(Contents("timed.mask").find("TIME:       42\n"), std::string::npos);

    // 0 is a time for every type but INPUT.
    Choose(mask, "Set Time ...");
    // 0 is accepted for a mask, since its minimum time is 0.
    Answer(NumberDialog(), "0");
    EXPECT_EQ(mask->GetTime(), 0u);
    AInputElem* input = Add<AInputElem>(200);
    Choose(input, "Set Time ...");
    dialog = NumberDialog();
    // For an input, 0 is below its minimum of 1. The same dialog stays up, and only 1 is taken.
    Answer(dialog, "0");
    EXPECT_EQ(NumberDialog(), dialog);
    Answer(dialog, "1");
    EXPECT_EQ(input->GetTime(), 1u);
}

// An output may not be without a clock. With one clock the only valid answer is 1, so 0 and 2 both
// leave the dialog open.
TEST_F(ElementPopupMenuTest, SetClockOffersNoClockOnlyWhereTheTypeMayHaveNone) {
    AOutputElem* output = Add<AOutputElem>();
    Choose(output, "Set Clock ...");
    Widget dialog = NumberDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Title(dialog), "Set Clock");
    EXPECT_EQ(Label(XtNameToWidget(dialog, "*label1")), "Clock:");
    Answer(dialog, "0");
    EXPECT_EQ(NumberDialog(), dialog); // 1 to 1 with one clock
    Answer(dialog, "2");
    EXPECT_EQ(NumberDialog(), dialog);
    Answer(dialog, "1");
    // Choosing the clock the output already had changes nothing, so the modified flag stays clear.
    EXPECT_EQ(output->GetClock(), 1);
    EXPECT_FALSE(output->IsModified()); // the clock it had: nothing changed

    // This adds a second clock, so 2 becomes a valid answer.
    ASSERT_GE(AddClock(50, 5), 0);
    ASSeedElem* seed = Add<ASSeedElem>(200);
    Choose(seed, "Set Clock ...");
    dialog = NumberDialog();
    // An SSEED may have no clock, so its label adds that 0 means no clock, and 0 is accepted
    // below.
    EXPECT_EQ(Label(XtNameToWidget(dialog, "*label1")), "Clock:\n(0 means no clock)");
    Answer(dialog, "2");
    EXPECT_EQ(seed->GetClock(), 2);
    EXPECT_TRUE(seed->IsModified());
    Choose(seed, "Set Clock ...");
    Answer(NumberDialog(), "0");
    EXPECT_EQ(seed->GetClock(), 0);

    // Without a clock there is nothing to choose.
    GetClocks().Clear();
    Choose(seed, "Set Clock ...");
    EXPECT_EQ(NumberDialog(), nullptr);
    EXPECT_EQ(testgui::BellCount(), 1);
}

// Text typed into the field counts for nothing until OK. Cancel leaves both the time and the
// modified flag as they were.
TEST_F(ElementPopupMenuTest, CancelChangesNothing) {
    AMaskElem* mask = Add<AMaskElem>();
    Choose(mask, "Set Time ...");
    Widget dialog = NumberDialog();
    XmTextFieldSetString(XtNameToWidget(dialog, "*Integer_Text"), const_cast<char*>("7"));
    Click(Button(dialog, "Cancel"));
    EXPECT_EQ(mask->GetTime(), 0u);
    EXPECT_FALSE(mask->IsModified());
}

// The 1:n dialog starts at the current output count, 2. A split needs at least 2, so 1 is refused
// and 5 is taken. The single input stays.
TEST_F(ElementPopupMenuTest, PortsOfSplitAndJoin) {
    ASplitElem* split = Add<ASplitElem>(30, 30);
    Choose(split, "1:n");
    Widget dialog = NumberDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Title(dialog), "Set Outputs");
    EXPECT_EQ(Label(XtNameToWidget(dialog, "*label1")), "New Outputs:");
    EXPECT_EQ(FieldText(dialog), "2");
    Answer(dialog, "1");
    EXPECT_EQ(NumberDialog(), dialog); // at least 2
    Answer(dialog, "5");
    EXPECT_EQ(split->GetOutputCount(), 5);
    EXPECT_EQ(split->GetInputCount(), 1);
    EXPECT_TRUE(split->IsModified());

    AJoinElem* join = Add<AJoinElem>(300, 30);
    Choose(join, "n:1");
    dialog = NumberDialog();
    EXPECT_EQ(Title(dialog), "Set Inputs");
    EXPECT_EQ(Label(XtNameToWidget(dialog, "*label1")), "New Inputs:");
    Answer(dialog, "3");
    EXPECT_EQ(join->GetInputCount(), 3);
    EXPECT_EQ(join->GetOutputCount(), 1);

    // A neighbour below: the taller icon would overlap it, the count stays, and so does the
    // flag: nothing changed.
    main->ClearModified();
    // This mask sits below the join. Growing the join to 9 inputs would make its icon overlap the
    // mask, so the count stays at 3.
    Add<AMaskElem>(300, 120);
    Choose(join, "n:1");
    Answer(NumberDialog(), "9");
    EXPECT_EQ(join->GetInputCount(), 3);
    EXPECT_FALSE(join->IsModified());
}

// The name has a '#' and trailing spaces, and the comment starts with '#'. Both must come back
// unchanged after a save and a load.
TEST_F(ElementPopupMenuTest, SetNameSurvivesSaveAndLoad) {
    AMaskElem* mask = Add<AMaskElem>();
    Choose(mask, "Set Name ...");
    SetNameDialog* dialog = dynamic_cast<SetNameDialog*>(mask->GetSetNameDialog());
    ASSERT_NE(dialog, nullptr);
    XmTextFieldSetString(dialog->GetNameField(), const_cast<char*>("edge#1  "));
    XmTextFieldSetString(dialog->GetCommentField(), const_cast<char*>("# keeps # signs"));
    Click(Button(dialog->GetShell(), "OK"));
    // OK applies the name and closes the dialog, which clears the element's pointer to it.
    ASSERT_EQ(mask->GetSetNameDialog(), nullptr);
    EXPECT_STREQ(mask->GetName(), "edge#1  ");
    // One bit is cleared so the load can be told apart from a fresh mask: (3,4) must come back 0
    // while (3,5) is 1.
    mask->GetData().GetMask().SetBit(3, 4, 0);

    Choose(mask, "Save ...");
    FileOk("named.mask");
    const std::string saved = Contents("named.mask");
    EXPECT_NE(saved.find("NAME:       edge#1  \n"), std::string::npos) << saved;

    AMaskElem* other = Add<AMaskElem>(200);
    Choose(other, "Load ...");
    EXPECT_EQ(FileDialogTitle(), "Open");
    FileOk("named.mask");
    EXPECT_STREQ(other->GetName(), "edge#1  ");
    EXPECT_STREQ(other->GetComment(), "# keeps # signs");
    EXPECT_EQ(other->GetData().GetMask()(3, 4), 0);
    EXPECT_EQ(other->GetData().GetMask()(3, 5), 1);
    // An empty message list means the load raised no warning or error.
    EXPECT_TRUE(messages.empty()) << messages.front();
}

// With a Modify window open, Load first warns that its changes will be lost. Answering No keeps
// the window and opens no file dialog, shown by the empty title.
TEST_F(ElementPopupMenuTest, LoadOverAnOpenModifyWindowAsksFirst) {
    AMaskElem* mask = Add<AMaskElem>();
    Choose(mask, "Modify ...");
    ASSERT_NE(mask->GetModifyWindow(), nullptr);
    nextAnswer = kResultNo;
    Choose(mask, "Load ...");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Warning|Changes in the 'Modify'-Window will be discarded\nContinue?");
    EXPECT_NE(mask->GetModifyWindow(), nullptr);
    EXPECT_EQ(FileDialogTitle(), "");

    // Answering Yes closes the Modify window and opens the Open dialog. The cancel callback then
    // closes that dialog so none is left for teardown.
    nextAnswer = kResultYes;
    Choose(mask, "Load ...");
    EXPECT_EQ(mask->GetModifyWindow(), nullptr);
    EXPECT_EQ(FileDialogTitle(), "Open");
    FileDialogCancelCallback(GetFileDialog(), nullptr, nullptr);
}

// An undefined rule can't be saved. The error is shown and no Save dialog opens.
TEST_F(ElementPopupMenuTest, SaveOfAnUndefinedElementWarns) {
    ARuleElem* rule = Add<ARuleElem>();
    ASSERT_FALSE(rule->IsDefined());
    Choose(rule, "Save ...");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Error|Element is not yet defined!");
    EXPECT_EQ(FileDialogTitle(), "");
}

// The new size takes effect only after the data-loss warning is answered Yes. Then the input and
// output planes both become 20 wide.
TEST_F(ElementPopupMenuTest, ChangeDimensionResizesThePlanes) {
    AMaskElem* mask = Add<AMaskElem>();
    Choose(mask, "Change Dimension ...");
    Widget dialog = NumberDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Title(dialog), "Change Dimension");
    XmTextFieldSetString(XtNameToWidget(dialog, "*Integer_Text"), const_cast<char*>("20"));
    nextAnswer = kResultYes;
    Click(Button(dialog, "OK"));
    EXPECT_EQ(messages.back(), "Warning|All data of the element will be lost!\nContinue?");
    EXPECT_EQ(mask->GetInputPlaneWidth(0), 20);
    EXPECT_EQ(mask->GetOutputPlaneWidth(0), 20);
}

// The element is deleted while its Set Time dialog is still open. Answering afterwards must touch
// nothing and just close the dialog.
TEST_F(ElementPopupMenuTest, ADeletedElementIgnoresItsOpenDialog) {
    AMaskElem* mask = Add<AMaskElem>();
    Choose(mask, "Set Time ...");
    Widget dialog = NumberDialog();
    ASSERT_NE(dialog, nullptr);
    delete mask; // takes itself out of the window's list
    Answer(dialog, "5");
    EXPECT_EQ(NumberDialog(), nullptr);
}

// Each option button opens its own dialog on main. Deleting the three dialogs and flushing the
// event queue must clear main's pointers to them, which the last check shows for one of them.
TEST_F(ElementPopupMenuTest, TheBackgroundMenuOpensTheOptionDialogs) {
    Widget options = main->GetPopupMenus().background;
    XtVaSetValues(options, XmNuserData, static_cast<XtPointer>(main), nullptr);
    Click(XtNameToWidget(options, "button_0"));
    EXPECT_NE(main->GetWorkingAreaOptionsDialog(), nullptr);
    Click(XtNameToWidget(options, "button_1"));
    EXPECT_NE(main->GetDirectoriesDialog(), nullptr);
    Click(XtNameToWidget(options, "button_2"));
    EXPECT_NE(main->GetStartupDialog(), nullptr);
    delete main->GetWorkingAreaOptionsDialog();
    delete main->GetDirectoriesDialog();
    delete main->GetStartupDialog();
    Flush();
    EXPECT_EQ(main->GetWorkingAreaOptionsDialog(), nullptr);
}

// Under ASan: a MASK with every window open is deleted, loaded from a file of another plane size
// and has its windows closed, in every order, through the menus and the window manager.
TEST_F(ElementPopupMenuTest, WindowsSurviveEveryOrderOfDeleteLoadAndClose) {
    {
        // This writes an 8 by 8 mask file that each pass loads over a mask of the default size.
        // The source is removed from the element list before it is deleted.
        AMaskElem* source = Add<AMaskElem>(600, 600);
        source->SetOutputPlaneSize(0, 8, 8);
        source->SetInputPlaneSize(0, 8, 8);
        source->DimensionChanged();
        Choose(source, "Save ...");
        FileOk("small.mask");
        ASSERT_NE(Contents("small.mask").find("(8,8)"), std::string::npos);
        main->GetElements().Remove(source);
        delete source;
    }
    // There are five steps, and next_permutation starting from sorted order visits all 5! = 120
    // orderings, as the final count checks.
    enum { kDelete, kLoad, kCloseModify, kCloseShowData, kCancelName, kSteps };
    std::vector<int> order = {0, 1, 2, 3, 4};
    // Yes answers each warning that Load gives about discarding the open Modify window.
    nextAnswer = kResultYes;
    int orders = 0;
    do {
        AMaskElem* mask = Add<AMaskElem>();
        for (const char* entry : {"Modify ...", "Show Data ...", "Set Name ..."}) {
            Choose(mask, entry);
        }
        ASSERT_NE(mask->GetModifyWindow(), nullptr);
        ASSERT_NE(mask->GetShowDataWindow(0), nullptr);
        ASSERT_NE(mask->GetSetNameDialog(), nullptr);
        for (int step : order) {
            // After kDelete the mask pointer is null, so the rest of that ordering is skipped.
            if (mask == nullptr) break;
            switch (step) {
                case kDelete:
                    delete mask;
                    mask = nullptr;
                    break;
                case kLoad:
                    Choose(mask, "Load ...");
                    FileOk("small.mask");
                    // The load takes the 8 from the file and closes the Modify window.
                    EXPECT_EQ(mask->GetOutputPlaneWidth(0), 8);
                    EXPECT_EQ(mask->GetModifyWindow(), nullptr);
                    break;
                case kCloseModify:
                    // An earlier Load may have closed this window already, so it is closed only if
                    // it is still there.
                    if (mask->GetModifyWindow() != nullptr) {
                        SendClose(
                            dynamic_cast<AElementWindow*>(mask->GetModifyWindow())->GetShell());
                    }
                    break;
                case kCloseShowData:
                    if (mask->GetShowDataWindow(0) != nullptr) {
                        SendClose(
                            dynamic_cast<AElementWindow*>(mask->GetShowDataWindow(0))->GetShell());
                    }
                    break;
                case kCancelName:
                    if (mask->GetSetNameDialog() != nullptr) {
                        Click(Button(
                            dynamic_cast<SetNameDialog*>(mask->GetSetNameDialog())->GetShell(),
                            "Cancel"));
                    }
                    break;
                default:
                    break;
            }
            // Flushing after each step runs the pending destroy callbacks before the next step
            // touches the element.
            Flush();
        }
        // This deletes whatever is left. The pointer is null here if kDelete already ran, and
        // deleting null does nothing.
        delete mask;
        Flush();
        orders++;
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(orders, 120);
}

// The LOGIC element's own entry opens its external data, once it has external names.
TEST_F(ElementPopupMenuTest, ModifyExternalDataOpensTheLogicElementsWindow) {
    // Until the logic element has external names, the entry opens no window. After one name is
    // set, it does.
    ALogicElem* logic = Add<ALogicElem>();
    Choose(logic, "Modify External Data...");
    EXPECT_EQ(logic->GetExternalDataWindow(), nullptr);
    logic->GetData().SetExternalNames({"e"});
    Choose(logic, "Modify External Data...");
    EXPECT_NE(logic->GetExternalDataWindow(), nullptr);
    // Clearing main removes the element and its window before the fixture is torn down.
    main->Clear();
    Flush();
}
