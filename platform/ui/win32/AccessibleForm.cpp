/*
 * Serves a form window to accessibility clients as a COM IAccessible object, with the form's
 * exposed controls as children numbered from 1 and the form itself as CHILDID_SELF. Each query
 * turns its child VARIANT into a control through Resolve and then asks TAccessibility for the
 * control's description. Windowed controls are answered with their own window's accessible object,
 * graphic controls as simple elements of this one. Default actions are queued and run later when a
 * message-only helper window receives RunActionsMessage. After Disconnect the calls that read the
 * form return RPC_E_DISCONNECTED.
 */
#include "platform/ui/win32/AccessibleForm.h"

#include "platform/core/win32/WideText.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListView.h"
#include "platform/ui/win32/ListView.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace {

// Asks the window of the form to carry out the default actions waiting.
constexpr UINT RunActionsMessage = WM_APP + 1;

// What a client asks of an object that no longer has its window.
constexpr HRESULT Disconnected = RPC_E_DISCONNECTED;

// Hands text to a client as a new BSTR it must free; empty text gives a null BSTR with S_FALSE
// rather than an empty string, and a failed allocation gives E_OUTOFMEMORY.
HRESULT ReturnText(const std::string& utf8, BSTR* text) {
    if (text == nullptr)
        return E_POINTER;
    *text = nullptr;
    if (utf8.empty())
        return S_FALSE;
    const std::wstring wide = WideFromUtf8(utf8);
    *text = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    return *text != nullptr ? S_OK : E_OUTOFMEMORY;
}

// Maps the program's roles to MSAA role constants; None and any value not listed fall back to the
// client role.
long RoleOf(TAccessibleRole role) {
    switch (role) {
    case TAccessibleRole::PushButton:
        return ROLE_SYSTEM_PUSHBUTTON;
    case TAccessibleRole::StaticText:
        return ROLE_SYSTEM_STATICTEXT;
    case TAccessibleRole::List:
        return ROLE_SYSTEM_LIST;
    case TAccessibleRole::None:
        break;
    }
    return ROLE_SYSTEM_CLIENT;
}

// Writes a VT_I4 variant, used for child ids and also for roles and state flags, which travel as
// the same integer variant.
void SetChildId(VARIANT* variant, long id) {
    variant->vt = VT_I4;
    variant->lVal = id;
}

} // namespace

// Makes the object on the heap, which Release needs since it deletes the object when the count
// reaches zero.
TComPtr<TAccessibleForm> TAccessibleForm::Create(const TForm& form, HWND window, int scale) {
    return TComPtr<TAccessibleForm>(new TAccessibleForm(form, window, scale));
}

// scale is device pixels per layout pixel, used by ScreenRect and accHitTest; queue_'s handler
// runs the waiting actions on RunActionsMessage and returns nothing for any other message.
TAccessibleForm::TAccessibleForm(const TForm& form, HWND window, int scale)
    : form_(&form), window_(window), scale_(scale),
      queue_(std::make_unique<THelperWindow>(THelperWindow::TKind::MessageOnly,
                                             [this](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
                                                 if (message != RunActionsMessage)
                                                     return std::nullopt;
                                                 RunPendingActions();
                                                 return 0;
                                             })) {}

// With form_ null, Resolve and the other checks answer RPC_E_DISCONNECTED, and the queued actions
// are dropped so none reaches a control of a closed form.
void TAccessibleForm::Disconnect() {
    form_ = nullptr;
    window_ = nullptr;
    pending_.clear();
    // Clients in other processes lose their hold on the object at once, not when they let go.
    CoDisconnectObject(static_cast<IAccessible*>(this), 0);
}

// IUnknown, IDispatch and IAccessible all give the same IAccessible pointer, so a client sees one
// identity whichever it asks for; the pointer carries its own reference.
HRESULT TAccessibleForm::QueryInterface(REFIID id, void** object) {
    if (object == nullptr)
        return E_POINTER;
    if (IsEqualIID(id, __uuidof(IUnknown)) || IsEqualIID(id, __uuidof(IDispatch)) ||
        IsEqualIID(id, __uuidof(IAccessible))) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG TAccessibleForm::AddRef() {
    return ++references_;
}

// The result of the decrement is returned rather than the field, since the object is gone once the
// count reaches zero.
ULONG TAccessibleForm::Release() {
    const ULONG left = --references_;
    if (left == 0)
        delete this;
    return left;
}

// No type information is offered, so clients reach the object through the IAccessible methods
// only.
HRESULT TAccessibleForm::GetTypeInfoCount(UINT* count) {
    if (count == nullptr)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT TAccessibleForm::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info != nullptr)
        *info = nullptr;
    return E_NOTIMPL;
}

HRESULT TAccessibleForm::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}

HRESULT TAccessibleForm::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
    return E_NOTIMPL;
}

// Turns a child VARIANT into a control: CHILDID_SELF gives null for the form itself, ids 1 to n
// pick exposed[id - 1], anything else is E_INVALIDARG. With three exposed controls, id 3 is the
// last and id 4 fails. The list is asked anew on each call, so ids follow the form's current
// controls.
HRESULT TAccessibleForm::Resolve(const VARIANT& child, TControl*& control) const {
    control = nullptr;
    if (form_ == nullptr)
        return Disconnected;
    if (child.vt != VT_I4)
        return E_INVALIDARG;
    if (child.lVal == CHILDID_SELF)
        return S_OK;
    const std::vector<TControl*> exposed = TAccessibility(*form_).Exposed();
    if (child.lVal < 1 || child.lVal > static_cast<long>(exposed.size()))
        return E_INVALIDARG;
    control = exposed[static_cast<std::size_t>(child.lVal - 1)];
    return S_OK;
}

// Only list views are handled as windowed here: their native Win32 window supplies its own
// accessible object, and any other control gives E_FAIL.
HRESULT TAccessibleForm::WindowedObject(const TControl& control, IDispatch** object) const {
    const auto* list = dynamic_cast<const TListView*>(&control);
    if (list == nullptr)
        return E_FAIL;
    const HWND window = static_cast<const TWin32ListView&>(list->Native()).Handle();
    return AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_WINDOW), __uuidof(IDispatch),
                                      reinterpret_cast<void**>(object));
}

// Builds the VARIANT a client expects for a child: CHILDID_SELF for null, the windowed control's
// IDispatch with its reference handed to the client, or the exposed index plus 1 for a graphic
// control.
HRESULT TAccessibleForm::ChildVariant(TControl* control, VARIANT* child) const {
    VariantInit(child);
    if (control == nullptr) {
        SetChildId(child, CHILDID_SELF);
        return S_OK;
    }
    if (control->Windowed()) {
        IDispatch* object = nullptr;
        const HRESULT result = WindowedObject(*control, &object);
        if (FAILED(result))
            return result;
        child->vt = VT_DISPATCH;
        child->pdispVal = object;
        return S_OK;
    }
    SetChildId(child, TAccessibility(*form_).IndexOf(control) + 1);
    return S_OK;
}

HRESULT TAccessibleForm::get_accParent(IDispatch** parent) {
    if (parent == nullptr)
        return E_POINTER;
    *parent = nullptr;
    if (form_ == nullptr)
        return Disconnected;
    // The window's own object, which Windows makes for every window and which holds its client area.
    return AccessibleObjectFromWindow(window_, static_cast<DWORD>(OBJID_WINDOW), __uuidof(IDispatch),
                                      reinterpret_cast<void**>(parent));
}

// Counts every exposed control, windowed or not.
HRESULT TAccessibleForm::get_accChildCount(long* count) {
    if (count == nullptr)
        return E_POINTER;
    *count = 0;
    if (form_ == nullptr)
        return Disconnected;
    *count = static_cast<long>(TAccessibility(*form_).Exposed().size());
    return S_OK;
}

// The form itself comes back as this object with a new reference; a windowed child comes back as
// its window's object.
HRESULT TAccessibleForm::get_accChild(VARIANT child, IDispatch** object) {
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    TControl* control = nullptr;
    const HRESULT resolved = Resolve(child, control);
    if (FAILED(resolved))
        return resolved;
    if (control == nullptr) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    // Graphic controls are simple elements of this object.
    return control->Windowed() ? WindowedObject(*control, object) : S_FALSE;
}

HRESULT TAccessibleForm::get_accName(VARIANT child, BSTR* name) {
    TControl* control = nullptr;
    const HRESULT resolved = Resolve(child, control);
    if (FAILED(resolved))
        return resolved;
    if (control != nullptr)
        return ReturnText(TAccessibility(*form_).Describe(*control).name, name);
    // The buffer holds the reported length plus a terminator, then shrinks to the count
    // GetWindowTextW says it copied, which may be fewer.
    std::wstring title(static_cast<std::size_t>(GetWindowTextLengthW(window_)) + 1, L'\0');
    title.resize(
        static_cast<std::size_t>(GetWindowTextW(window_, title.data(), static_cast<int>(title.size()))));
    return ReturnText(Utf8FromWide(title), name);
}

HRESULT TAccessibleForm::get_accValue(VARIANT child, BSTR* value) {
    TControl* control = nullptr;
    const HRESULT resolved = Resolve(child, control);
    if (FAILED(resolved))
        return resolved;
    // The form itself has no value, so the answer is S_FALSE with no text.
    if (control == nullptr)
        return ReturnText({}, value);
    return ReturnText(TAccessibility(*form_).Describe(*control).value, value);
}

HRESULT TAccessibleForm::get_accDescription(VARIANT child, BSTR* description) {
    TControl* control = nullptr;
    const HRESULT resolved = Resolve(child, control);
    if (FAILED(resolved))
        return resolved;
    if (control == nullptr)
        return ReturnText({}, description);
    return ReturnText(TAccessibility(*form_).Describe(*control).description, description);
}

HRESULT TAccessibleForm::get_accRole(VARIANT child, VARIANT* role) {
    if (role == nullptr)
        return E_POINTER;
    VariantInit(role);
    TControl* control = nullptr;
    const HRESULT resolved = Resolve(child, control);
    if (FAILED(resolved))
        return resolved;
    // The form itself reports the client role.
    SetChildId(role, control == nullptr ? ROLE_SYSTEM_CLIENT
                                        : RoleOf(TAccessibility(*form_).Describe(*control).role));
    return S_OK;
}

HRESULT TAccessibleForm::get_accState(VARIANT child, VARIANT* state) {
    if (state == nullptr)
        return E_POINTER;
    VariantInit(state);
    TControl* control = nullptr;
    const HRESULT resolved = Resolve(child, control);
    if (FAILED(resolved))
        return resolved;
    // The form's state comes from its window, a control's from the form's description of it;
    // static text is always marked read-only.
    long flags = 0;
    if (control == nullptr) {
        flags = STATE_SYSTEM_FOCUSABLE;
        if (GetFocus() == window_)
            flags |= STATE_SYSTEM_FOCUSED;
        if (!IsWindowVisible(window_))
            flags |= STATE_SYSTEM_INVISIBLE;
    } else {
        const TAccessibleElement element = TAccessibility(*form_).Describe(*control);
        if (element.invisible)
            flags |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
        if (element.hotTracked)
            flags |= STATE_SYSTEM_HOTTRACKED;
        if (element.role == TAccessibleRole::StaticText)
            flags |= STATE_SYSTEM_READONLY;
    }
    SetChildId(state, flags);
    return S_OK;
}

// No part has help text; S_FALSE says so while connected.
HRESULT TAccessibleForm::get_accHelp(VARIANT, BSTR* help) {
    if (help != nullptr)
        *help = nullptr;
    return form_ != nullptr ? S_FALSE : Disconnected;
}

HRESULT TAccessibleForm::get_accHelpTopic(BSTR* file, VARIANT, long* topic) {
    if (file != nullptr)
        *file = nullptr;
    if (topic != nullptr)
        *topic = 0;
    return form_ != nullptr ? S_FALSE : Disconnected;
}

HRESULT TAccessibleForm::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    TControl* control = nullptr;
    const HRESULT resolved = Resolve(child, control);
    if (FAILED(resolved))
        return resolved;
    if (control == nullptr)
        return ReturnText({}, shortcut);
    return ReturnText(TAccessibility(*form_).Describe(*control).shortcut, shortcut);
}

// The focused window is matched first against the form's window, then against the handle of each
// exposed list view; focus anywhere else gives S_FALSE with an empty variant.
HRESULT TAccessibleForm::get_accFocus(VARIANT* child) {
    if (child == nullptr)
        return E_POINTER;
    VariantInit(child);
    if (form_ == nullptr)
        return Disconnected;
    const HWND focus = GetFocus();
    if (focus == window_)
        return ChildVariant(nullptr, child);
    for (TControl* control : TAccessibility(*form_).Exposed()) {
        const auto* list = dynamic_cast<const TListView*>(control);
        if (list != nullptr && static_cast<const TWin32ListView&>(list->Native()).Handle() == focus)
            return ChildVariant(control, child);
    }
    return S_FALSE;
}

// Nothing is reported as selected.
HRESULT TAccessibleForm::get_accSelection(VARIANT* children) {
    if (children == nullptr)
        return E_POINTER;
    VariantInit(children);
    return form_ != nullptr ? S_FALSE : Disconnected;
}

// A control with an action but no action name of its own reports "Press".
HRESULT TAccessibleForm::get_accDefaultAction(VARIANT child, BSTR* action) {
    TControl* control = nullptr;
    const HRESULT resolved = Resolve(child, control);
    if (FAILED(resolved))
        return resolved;
    if (control == nullptr)
        return ReturnText({}, action);
    const TAccessibleElement element = TAccessibility(*form_).Describe(*control);
    if (element.defaultAction == TAccessibleAction::None)
        return ReturnText({}, action);
    return ReturnText(element.actionName.empty() ? "Press" : element.actionName, action);
}

// Selection is not supported, but the child is still resolved so a bad id or a disconnected object
// is reported first.
HRESULT TAccessibleForm::accSelect(long, VARIANT child) {
    TControl* control = nullptr;
    const HRESULT resolved = Resolve(child, control);
    return FAILED(resolved) ? resolved : DISP_E_MEMBERNOTFOUND;
}

// Layout units times scale give client pixels, then the origin moves to the screen: bounds 10,20
// sized 30×40 at scale 2 give a 60×80 rectangle at client 20,40.
RECT TAccessibleForm::ScreenRect(const TControl& control) const {
    const TRect bounds = control.BoundsRect();
    POINT origin{bounds.Left * scale_, bounds.Top * scale_};
    ClientToScreen(window_, &origin);
    return RECT{origin.x, origin.y, origin.x + bounds.Width * scale_, origin.y + bounds.Height * scale_};
}

HRESULT TAccessibleForm::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
        return E_POINTER;
    *left = *top = *width = *height = 0;
    TControl* control = nullptr;
    const HRESULT resolved = Resolve(child, control);
    if (FAILED(resolved))
        return resolved;
    RECT rect{};
    if (control != nullptr) {
        rect = ScreenRect(*control);
    } else {
        // The form itself is its client area, whose two corners are mapped to the screen together.
        GetClientRect(window_, &rect);
        MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    }
    *left = rect.left;
    *top = rect.top;
    *width = rect.right - rect.left;
    *height = rect.bottom - rect.top;
    return S_OK;
}

// Answers first and last child from the form, and next and previous between siblings, stepping by
// id: from id 2, next is 3 and previous 1. Stepping past either end, as previous from 1, gives
// S_FALSE, as does first child of a form with no controls; next or previous from the form is
// S_FALSE, other directions E_NOTIMPL.
HRESULT TAccessibleForm::accNavigate(long direction, VARIANT start, VARIANT* end) {
    if (end == nullptr)
        return E_POINTER;
    VariantInit(end);
    TControl* from = nullptr;
    const HRESULT resolved = Resolve(start, from);
    if (FAILED(resolved))
        return resolved;
    const std::vector<TControl*> exposed = TAccessibility(*form_).Exposed();
    const long count = static_cast<long>(exposed.size());
    long target = 0;
    if (from == nullptr && direction == NAVDIR_FIRSTCHILD)
        target = 1;
    else if (from == nullptr && direction == NAVDIR_LASTCHILD)
        target = count;
    else if (from != nullptr && direction == NAVDIR_NEXT)
        target = start.lVal + 1;
    else if (from != nullptr && direction == NAVDIR_PREVIOUS)
        target = start.lVal - 1;
    else
        return from == nullptr && (direction == NAVDIR_NEXT || direction == NAVDIR_PREVIOUS) ? S_FALSE
                                                                                             : E_NOTIMPL;
    if (target < 1 || target > count)
        return S_FALSE;
    return ChildVariant(exposed[static_cast<std::size_t>(target - 1)], end);
}

// Points outside the client area give S_FALSE; inside, the point maps to the control under it, or
// to the form itself when ControlAt finds none. At scale 2, client point 15,9 becomes layout point
// 7,4.
HRESULT TAccessibleForm::accHitTest(long x, long y, VARIANT* child) {
    if (child == nullptr)
        return E_POINTER;
    VariantInit(child);
    if (form_ == nullptr)
        return Disconnected;
    POINT point{x, y};
    ScreenToClient(window_, &point);
    RECT client{};
    GetClientRect(window_, &client);
    if (!PtInRect(&client, point))
        return S_FALSE;
    // Pixels of the screen to pixels of the layout, rounding down as the window's own mouse handling does.
    const TPoint layout{static_cast<int>(point.x) / scale_, static_cast<int>(point.y) / scale_};
    return ChildVariant(TAccessibility(*form_).ControlAt(layout), child);
}

// The click runs later from the helper window's message, after this call has returned; S_OK means
// only that the action was queued.
HRESULT TAccessibleForm::accDoDefaultAction(VARIANT child) {
    TControl* control = nullptr;
    const HRESULT resolved = Resolve(child, control);
    if (FAILED(resolved))
        return resolved;
    if (control == nullptr ||
        TAccessibility(*form_).Describe(*control).defaultAction == TAccessibleAction::None)
        return DISP_E_MEMBERNOTFOUND;
    pending_.push_back(control);
    PostMessageW(queue_->Handle(), RunActionsMessage, 0, 0);
    return S_OK;
}

void TAccessibleForm::RunPendingActions() {
    // The form's window may let go of the object while a click runs.
    const TComPtr<TAccessibleForm> self = [this] {
        AddRef();
        return TComPtr<TAccessibleForm>(this);
    }();
    // The queue is taken out whole before any click, so actions queued by a click wait for the
    // next message and the loop never walks a growing vector.
    const std::vector<TControl*> actions = std::exchange(pending_, {});
    for (TControl* control : actions) {
        // A control that left the form meanwhile is not clicked.
        if (form_ == nullptr)
            return;
        // IndexOf is negative for a control no longer among the exposed ones.
        if (TAccessibility(*form_).IndexOf(control) >= 0)
            TAccessibility(*form_).DoDefaultAction(*control);
    }
}

// Clients cannot set names or values.
HRESULT TAccessibleForm::put_accName(VARIANT, BSTR) {
    return form_ != nullptr ? E_NOTIMPL : Disconnected;
}

HRESULT TAccessibleForm::put_accValue(VARIANT, BSTR) {
    return form_ != nullptr ? E_NOTIMPL : Disconnected;
}
