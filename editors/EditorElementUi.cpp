/*
 * Routes each view request for an element to the maker of its kind. A fixed table gives each
 * element type code its modify window and any type-specific show-data, PERM dimension and
 * external-data makers. That table is copied once into a registry indexed by type code, which the
 * Register functions can overwrite. CreateView makes the Set Name and two-values dialogs itself
 * and sends modify requests to the type's modify maker. Other kinds are found through a pointer to
 * the matching TypeViews member, and the stock show-data window is used when a type has no
 * show-data maker of its own.
 */
#include "editors/EditorElementUi.h"

#include <iostream>

#include "editors/ACModifyWindow.h"
#include "editors/AElementModifyWindow.h"
#include "editors/AInputModifyWindow.h"
#include "editors/AJoinModifyWindow.h"
#include "editors/ALogicModifyWindow.h"
#include "editors/AMaskModifyWindow.h"
#include "editors/AOutputModifyWindow.h"
#include "editors/APermModifyWindow.h"
#include "editors/ARuleModifyWindow.h"
#include "editors/ASSeedModifyWindow.h"
#include "editors/EditorHost.h"
#include "editors/ExternalDataWindow.h"
#include "editors/LogicShowDataWindow.h"
#include "editors/ModifyTwoValuesDialog.h"
#include "editors/PermDimensionDialog.h"
#include "editors/SetNameDialog.h"
#include "editors/ShowDataWindow.h"
#include "model/elements/AElement.h"
#include "model/elements/ElementType.h"

namespace {

// The views one element type has of its own.
struct TypeViews {
    ModifyWindowMaker modify;
    ViewMaker showData;
    ViewMaker permDimension;
    ViewMaker externalData;
};

// The type code serves both as the key searched in EditorsModifyWindowMaker and as the registry
// index, so each row's type must be below kElementTypeCount.
struct EditorRow {
    uint32_t type;
    TypeViews views;
};

// The editors' own windows, by type code; a test may register others in their place.
const EditorRow kEditorRows[] = {
    // type, modify window, show-data window, PERM dimension dialog, external-data window
    {kMask, {AMaskModifyWindow::Make, nullptr, nullptr, nullptr}},
    {kRule, {ARuleModifyWindow::Make, nullptr, nullptr, nullptr}},
    {kPerm, {APermModifyWindow::Make, nullptr, PermDimensionDialog::Make, nullptr}},
    {kLogic,
     {ALogicModifyWindow::Make, LogicShowDataWindow::Make, nullptr, ExternalDataWindow::Make}},
    {kSSeed, {ASSeedModifyWindow::Make, nullptr, nullptr, nullptr}},
    {kJoin, {AJoinModifyWindow::Make, nullptr, nullptr, nullptr}},
    {kInput, {MakeInputModifyWindow, nullptr, nullptr, nullptr}},
    {kOutput, {MakeOutputModifyWindow, nullptr, nullptr, nullptr}},
    {kCElem, {ACModifyWindow::Make, nullptr, nullptr, nullptr}},
};

// The registered makers by type code, the editors' own until a test replaces them.
TypeViews* Registry() {
    // The array is zero-initialised, so a type code absent from kEditorRows has all four makers
    // null.
    static TypeViews views[kElementTypeCount] = {};
    // The lambda runs once, on the first call from any caller. The table is therefore copied in
    // before any registration writes an entry, and a registered maker is never overwritten by the
    // table later.
    static const bool filled = [] {
        for (const EditorRow& row : kEditorRows)
            views[row.type] = row.views;
        return true;
    }();
    (void)filled;
    return views;
}

// Checks the type code before indexing the registry. A null caller suppresses the message, which
// lets CreateView treat an unknown type as having no view.
TypeViews* ViewsOf(uint32_t type, const char* caller) {
    if (type < static_cast<uint32_t>(kElementTypeCount)) return &Registry()[type];
    if (caller != nullptr) std::cerr << caller << ": no type " << type << std::endl;
    return nullptr;
}

// The member of TypeViews that holds the maker of a kind; null for the modify window's kind and
// for the views every type shares.
ViewMaker TypeViews::*MakerOf(ElementViewKind kind) {
    // A member pointer lets RegisterViewMaker and CreateView share one mapping from kind to field.
    // For example, kPermDimensionView selects permDimension, which the table sets only for kPerm.
    switch (kind) {
        case kShowDataView:
            return &TypeViews::showData;
        case kPermDimensionView:
            return &TypeViews::permDimension;
        case kExternalDataView:
            return &TypeViews::externalData;
        default:
            return nullptr;
    }
}

// The stock show-data window can be made for any element; index picks the output it shows, and its
// widgets are built after construction.
ElementView* CreateShowDataWindow(AElement& element, int index) {
    auto* window = new ShowDataWindow(&element, index, element.GetShowDataGeometry());
    window->CreateWidgets();
    return window;
}

ElementView* CreateTwoValuesDialog(const TwoValuesQuestion& q) {
    EditorHost* host = GetEditorHost();
    // The dialog needs the top-level shell as its parent. Without an installed host or shell, no
    // dialog is made and the request yields null.
    if (host == nullptr || host->GetTopLevel() == nullptr) {
        std::cerr << "EditorElementUi::CreateView: no top-level shell" << std::endl;
        return nullptr;
    }
    return new ModifyTwoValuesDialog(host->GetTopLevel(), q.title, q.label1, q.value1, q.min1,
                                     q.max1, q.label2, q.value2, q.min2, q.max2, q.callback,
                                     q.client, 0);
}

} // namespace

void RegisterModifyWindowMaker(uint32_t type, ModifyWindowMaker maker) {
    // An out-of-range type is reported and ignored. Passing null turns the type's modify window
    // off.
    if (TypeViews* views = ViewsOf(type, "RegisterModifyWindowMaker")) views->modify = maker;
}

ModifyWindowMaker EditorsModifyWindowMaker(uint32_t type) {
    // Searches the fixed table rather than the registry, so it still gives the built-in maker
    // after a test replaced it.
    for (const EditorRow& row : kEditorRows) {
        if (row.type == type) return row.views.modify;
    }
    return nullptr;
}

void RegisterViewMaker(ElementViewKind kind, uint32_t type, ViewMaker maker) {
    TypeViews* views = ViewsOf(type, "RegisterViewMaker");
    ViewMaker TypeViews::*member = MakerOf(kind);
    // Both checks matter: kinds such as kModifyView or kSetNameView have no member, so registering
    // a maker for them does nothing.
    if (views != nullptr && member != nullptr) views->*member = maker;
}

ElementView* EditorElementUi::CreateView(const ViewRequest& request) {
    // A request without an element is refused first, even for the two-values dialog, which never
    // uses the element.
    if (request.element == nullptr) return nullptr;
    if (request.kind == kTwoValuesView) {
        return request.question != nullptr ? CreateTwoValuesDialog(*request.question) : nullptr;
    }
    AElement& element = *request.element;
    if (request.kind == kSetNameView) return new SetNameDialog(&element);
    // The caller is null, so an element whose type code is out of range silently gets no view.
    const TypeViews* views = ViewsOf(element.GetType(), nullptr);
    if (request.kind == kModifyView) {
        if (views == nullptr || views->modify == nullptr) return nullptr;
        // A modify maker gets the request's data object, not the whole request.
        return views->modify(element, request.data);
    }
    ViewMaker TypeViews::*member = MakerOf(request.kind);
    // For example, a kExternalDataView request for a kMask element finds externalData null and
    // ends with null, while for kLogic it calls ExternalDataWindow::Make.
    ViewMaker maker = views != nullptr && member != nullptr ? views->*member : nullptr;
    if (maker != nullptr) return maker(element, request);
    // Every type without a window of its own has the stock show-data window.
    return request.kind == kShowDataView ? CreateShowDataWindow(element, request.index) : nullptr;
}
