#pragma once

#include "platform/ui/win32/ComPtr.h"
#include "platform/ui/win32/HelperWindow.h"

#include <memory>
#include <vector>
#include <windows.h>

#include <oleacc.h>

class TControl;
class TForm;

// The client area of a form's window as Windows' assistive technology (MSAA) sees it, translated from
// the shared rules (Accessibility.h): its shown graphic controls are simple elements with the child ids
// 1, 2, ... in the rules' order, and a windowed control answers through the object of its own window.
// Everything is read at the time of asking. Once the window goes, Disconnect cuts the object off from
// the form and every call fails as the guidelines ask, however long a client keeps its reference.
//
// A default action is carried out after the call returns, from the window's message queue, as
// Windows' own buttons do: a client is never held up by what the click starts (a menu or a dialog).
class TAccessibleForm final : public IAccessible {
public:
    // window: the form's window; scale: its whole factor from pixels of the layout to the screen's.
    static TComPtr<TAccessibleForm> Create(const TForm& form, HWND window, int scale);

    void Disconnect();

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDispatch: no type information; clients use the IAccessible methods themselves.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override;

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

private:
    TAccessibleForm(const TForm& form, HWND window, int scale);
    ~TAccessibleForm() = default;

    // The control that a child id names: nullptr for the form itself (CHILDID_SELF); S_OK, or the
    // error for a child id that names nothing.
    HRESULT Resolve(const VARIANT& child, TControl*& control) const;
    // child as a VARIANT: the object of a windowed control's window, the child id of the others.
    HRESULT ChildVariant(TControl* control, VARIANT* child) const;
    HRESULT WindowedObject(const TControl& control, IDispatch** object) const;
    RECT ScreenRect(const TControl& control) const;
    void RunPendingActions();

    ULONG references_ = 1;
    const TForm* form_;
    HWND window_;
    const int scale_;
    // The controls whose default action waits for the message queue.
    std::vector<TControl*> pending_;
    std::unique_ptr<THelperWindow> queue_;
};
