/*
 * Implements the shared base of all modify windows. The constructor takes the title, the
 * remembered size and the zoom from the element, sizes the shell within the screen, and registers
 * itself in an optional slot. The destructor writes the size and zoom back and clears the slot.
 * Ok, Apply and Cancel implement the protocol, whose store step is the type's StoreCopy run
 * through ApplyChange on ChangedItem.
 */
#include "editors/AElementModifyWindow.h"

#include <Xm/Xm.h>

#include <iostream>

#include "editors/DialogShell.h"
#include "model/elements/AElement.h"
#include "model/elements/ElementType.h"
#include "toolkit/ActionArea.h"
#include "toolkit/WidgetHelpers.h"

namespace {

// These callbacks forward to the base protocol buttons. CreateModifyActionArea registers them with
// this window as client data.
void OkCallback(Widget, XtPointer self, XtPointer) {
    static_cast<AElementModifyWindow*>(self)->Ok();
}

void ApplyCallback(Widget, XtPointer self, XtPointer) {
    static_cast<AElementModifyWindow*>(self)->Apply();
}

void CancelCallback(Widget, XtPointer self, XtPointer) {
    static_cast<AElementModifyWindow*>(self)->Cancel();
}

} // namespace

// Example: a name "X" of type "T" gives "Modify X  [T]", while a name "T" of type "T" gives just
// "Modify T".
std::string ModifyWindowTitle(const char* name, const char* typeName) {
    std::string title = std::string("Modify ") + name;
    if (std::string(name) != typeName) title += std::string("  [") + typeName + "]";
    return title;
}

// The stored size is narrowed to unsigned short, and 0 leaves the size to the contents.
// LimitToScreen works on copies, so width and height keep the stored values even when the shell is
// shown smaller.
AElementModifyWindow::AElementModifyWindow(AElement* owned, AElementModifyWindow** slot)
    : AElementWindow(owned), width(0), height(0), zoom(100), modifySlot(slot) {
    const std::string title =
        ModifyWindowTitle(element->GetName(), GetTypeName(element->GetType()));
    int storedWidth = 0;
    int storedHeight = 0;
    element->GetModifyWindowSize(storedWidth, storedHeight);
    zoom = element->GetModifyWindowZoom();
    width = static_cast<unsigned short>(storedWidth);
    height = static_cast<unsigned short>(storedHeight);
    XtVaSetValues(shell, XmNtitle, title.c_str(), nullptr);
    // A stored size larger than the screen is shown as large as the screen lets it be.
    int shownWidth = width;
    int shownHeight = height;
    LimitToScreen(shell, &shownWidth, &shownHeight);
    if (width != 0) XtVaSetValues(shell, XmNwidth, static_cast<Dimension>(shownWidth), nullptr);
    if (height != 0) XtVaSetValues(shell, XmNheight, static_cast<Dimension>(shownHeight), nullptr);
    if (modifySlot != nullptr) *modifySlot = this;
}

// Example: a stored width of 3000 is shown as 1900 on a small screen. If the shell is still 1900
// wide, width stays 3000; if the user resized it to 1500, width becomes 1500. A stored width that
// fitted always takes the shell's width.
AElementModifyWindow::~AElementModifyWindow() {
    if (shell != nullptr) {
        Dimension shellWidth = 0;
        Dimension shellHeight = 0;
        XtVaGetValues(shell, XmNwidth, &shellWidth, XmNheight, &shellHeight, nullptr);
        // Where the screen made the window smaller and the user left it so, the stored size stays.
        int shownWidth = width;
        int shownHeight = height;
        LimitToScreen(shell, &shownWidth, &shownHeight);
        if (shellWidth != shownWidth || shownWidth == width) width = shellWidth;
        if (shellHeight != shownHeight || shownHeight == height) height = shellHeight;
    }
    element->SetModifyWindowZoom(zoom);
    element->SetModifyWindowSize(width, height);
    // The slot is cleared only while it still points to this window, so a newer window registered
    // there is left alone.
    if (modifySlot != nullptr && *modifySlot == this) *modifySlot = nullptr;
}

void AElementModifyWindow::RefreshModifyWindow() {
    std::cerr << "AElementModifyWindow::RefreshModifyWindow" << std::endl;
}

void AElementModifyWindow::Refresh() {
    RefreshModifyWindow();
}

// Deletes the window whatever Apply did. Types that can fail, such as the C++ and logic windows,
// check before calling it.
void AElementModifyWindow::Ok() {
    Apply();
    delete this;
}

// The whole element as its file stores it is the default measure of change.
std::unique_ptr<StoredItem> AElementModifyWindow::ChangedItem() {
    return std::make_unique<StoredElement>(*element);
}

void AElementModifyWindow::Apply() {
    ApplyChange(*ChangedItem(), [this] { StoreCopy(); });
}

void AElementModifyWindow::Cancel() {
    delete this;
}

Widget AElementModifyWindow::CreateModifyActionArea(Widget parent) {
    const ActionAreaRow rows[] = {
        {"OK", OkCallback, this},
        {"Apply", ApplyCallback, this},
        {"Cancel", CancelCallback, this},
    };
    return CreateActionArea(parent, rows, XtNumber(rows));
}

// Only acts while a shell exists.
void AElementModifyWindow::FixSize() {
    if (shell != nullptr) FixShellSize(shell);
}
