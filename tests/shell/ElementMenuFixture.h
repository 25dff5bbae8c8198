#pragma once

// The fixture of the tests that work the element popup menus of a real main window: elements
// placed on it, entries chosen, number dialogs answered, the file dialog driven, and message
// boxes recorded.

// gtest before the X headers, whose macros (None, Bool) clash with its names.
#include <gtest/gtest.h>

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
#include "shell/ElementPopupMenu.h"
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
#include <X11/IntrinsicP.h>
#include <Xm/FileSB.h>
#include <Xm/Form.h>
#include <Xm/PushB.h>
#include <Xm/PushBG.h>
#include <Xm/RowColumn.h>
#include <Xm/TextF.h>
#include <Xm/Xm.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdlib.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string>& messages = testgui::Messages();
MessageResult& nextAnswer = testgui::FallbackAnswer();

using testgui::Click;
using testgui::Flush;
using testgui::RunInDispatch;
using testgui::SendClose;

// A modify window of any type: its working copy is nothing, so OK stores nothing.
class PlainModifyWindow : public AElementModifyWindow {
public:
    explicit PlainModifyWindow(AElement* element) : AElementModifyWindow(element) {
        Widget form = XtVaCreateManagedWidget("form", xmFormWidgetClass, shell, nullptr);
        CreateModifyActionArea(form);
        Show();
    }

protected:
    void StoreCopy() override {}
};

class ElementPopupMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        testgui::CountBells();
        testgui::ResetBells();
        main = testgui::CleanMainWindow();
        if (main == nullptr) GTEST_SKIP() << "no X display";
        dir = std::string(std::getenv("HOME")) + "/";
    }
    void TearDown() override {
        if (main == nullptr) return;
        main->ClearModified();
        main->Clear();
        Flush();
        SetWindowMessageFunction(nullptr);
        SetFileMessageFunction(nullptr);
        SetBellFunction(nullptr);
    }

    template <typename T> T* Add(int x = 30, int y = 30) {
        return testgui::AddElement<T>(main, x, y);
    }

    // The menu entry of that name of the element's type, with the element as the menu's userData.
    Widget Entry(AElement* element, const char* name) {
        // The menus of the window the element is on: the main window's or a macro window's.
        auto* window = dynamic_cast<ArchitectureWindow*>(element->GetOwner());
        if (window == nullptr) window = main;
        Widget menu = window->GetPopupMenus().ForType(static_cast<int>(element->GetType()));
        if (menu == nullptr) return nullptr;
        XtVaSetValues(menu, XmNuserData, static_cast<XtPointer>(element), nullptr);
        WidgetList children = nullptr;
        Cardinal count = 0;
        XtVaGetValues(menu, XmNchildren, &children, XmNnumChildren, &count, nullptr);
        for (Cardinal i = 0; i < count; i++) {
            if (std::string(XtName(children[i])) == name) return children[i];
        }
        return nullptr;
    }
    void Choose(AElement* element, const char* name) {
        Widget entry = Entry(element, name);
        ASSERT_NE(entry, nullptr) << name;
        Click(entry);
        if (std::string(name) == "Modify ..." && element->GetModifyWindow() == nullptr) {
            // A type whose own editor is not there yet gets a plain one.
            RegisterModifyWindowMaker(element->GetType(),
                                      [](AElement& owner, FileArgument*) -> ElementView* {
                                          return new PlainModifyWindow(&owner);
                                      });
            Click(Entry(element, name));
        }
    }

    // The newest live "Modify" number dialog over the main window's shell.
    Widget NumberDialog() {
        Widget parent = main->GetShell();
        for (Cardinal i = parent->core.num_popups; i-- > 0;) {
            Widget shell = parent->core.popup_list[i];
            if (!shell->core.being_destroyed && std::string(XtName(shell)) == "Modify") {
                return shell;
            }
        }
        return nullptr;
    }
    static std::string Title(Widget shell) {
        char* title = nullptr;
        XtVaGetValues(shell, XmNtitle, &title, nullptr);
        return title != nullptr ? title : "";
    }
    static std::string Label(Widget label) { return testgui::LabelText(label); }
    static Widget Button(Widget parent, const char* label) {
        return testgui::ButtonLabelled(parent, label);
    }
    // Types value into the dialog's (first) field and presses its OK.
    void Answer(Widget dialog, const char* value) {
        Widget text = XtNameToWidget(dialog, "*Integer_Text");
        ASSERT_NE(text, nullptr);
        XmTextFieldSetString(text, const_cast<char*>(value));
        Click(Button(dialog, "OK"));
    }
    std::string FieldText(Widget dialog) {
        return testgui::TextOf(XtNameToWidget(dialog, "*Integer_Text"));
    }

    // The file dialog's OK on a path (relative to HOME).
    void FileOk(const std::string& file) {
        Widget dialog = GetFileDialog();
        ASSERT_TRUE(XtIsManaged(dialog));
        OwnedXmString path((dir + file).c_str());
        XmFileSelectionBoxCallbackStruct call{};
        call.reason = XmCR_OK;
        call.value = path.Get();
        call.length = XmStringLength(path.Get());
        RunInDispatch([&] { XtCallCallbacks(dialog, XmNokCallback, &call); });
    }
    static std::string FileDialogTitle() {
        return XtIsManaged(GetFileDialog()) ? Title(XtParent(GetFileDialog())) : "";
    }
    std::string Contents(const std::string& file) {
        std::ifstream in(dir + file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Chooses one entry of the element's row and checks what it did; name is the name to set,
    // clocked tells whether a clock was set.
    void ChooseAndCheck(AElement* element, int item, const std::string& name, bool* clocked) {
        const uint32_t type = element->GetType();
        messages.clear();
        Choose(element, ElementMenuItemName(item));
        switch (item) {
            case kItemModify:
                EXPECT_NE(element->GetModifyWindow(), nullptr);
                element->CloseModifyWindow();
                break;
            case kItemShowData: {
                // All SPLIT outputs carry one plane: its window shows the first.
                const int index = type == kSplit ? 1 : 0;
                EXPECT_NE(element->GetShowDataWindow(index), nullptr);
                element->CloseShowDataWindow(index);
                break;
            }
            case kItemChangeDimension:
                if (type == kPerm) break; // PERM asks in a dialog of its own
                ASSERT_NE(element->GetDimensionDialog(), nullptr);
                EXPECT_EQ(Title(NumberDialog()), "Change Dimension");
                Click(Button(NumberDialog(), "Cancel"));
                EXPECT_EQ(element->GetDimensionDialog(), nullptr);
                break;
            case kItemSetTime:
                ASSERT_NE(NumberDialog(), nullptr);
                EXPECT_EQ(Title(NumberDialog()), "Set Time");
                Answer(NumberDialog(), "3");
                EXPECT_EQ(element->GetTime(), 3u);
                break;
            case kItemSetClock:
                ASSERT_NE(NumberDialog(), nullptr);
                EXPECT_EQ(Title(NumberDialog()), "Set Clock");
                Answer(NumberDialog(), "1");
                EXPECT_EQ(element->GetClock(), 1);
                *clocked = true;
                break;
            case kItemSetName: {
                SetNameDialog* dialog = dynamic_cast<SetNameDialog*>(element->GetSetNameDialog());
                ASSERT_NE(dialog, nullptr);
                XmTextFieldSetString(dialog->GetNameField(), const_cast<char*>(name.c_str()));
                Click(Button(dialog->GetShell(), "OK"));
                EXPECT_STREQ(element->GetName(), name.c_str());
                break;
            }
            case kItemLoad:
                EXPECT_EQ(FileDialogTitle(), "Open");
                FileDialogCancelCallback(GetFileDialog(), nullptr, nullptr);
                break;
            case kItemSave:
                if (!element->IsDefined()) {
                    EXPECT_EQ(messages,
                              std::vector<std::string>{"Error|Element is not yet defined!"});
                    break;
                }
                EXPECT_EQ(FileDialogTitle(), "Save As");
                FileOk(name + ".element");
                break;
            case kItemInputs:
            case kItemOutputs:
                ASSERT_NE(NumberDialog(), nullptr);
                Answer(NumberDialog(), "2");
                break;
            default:
                ADD_FAILURE() << "no such entry";
                break;
        }
    }

    MainWindow* main = nullptr;
    std::string dir;
};

} // namespace
