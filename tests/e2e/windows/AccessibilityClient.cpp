// What a screen reader sees of the running tikmer.exe through MSAA, from a process of its own: the
// object of the window's client area (AccessibleObjectFromWindow, OBJID_CLIENT), its children with
// their roles, names, default actions and shortcuts, the time label's value. Presses Start/Stop through
// its default action, sees the time run, presses it again and sees the time stand. Prints what it saw;
// exits with 0, or 1 and a message on the first thing amiss, or 2 when no object came at all.
#include "platform/ui/win32/ComPtr.h"
#include "tests/support/win32/AccessibleCalls.h"

#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Lines go out as UTF-8, whatever the console's code page.
void Print(std::FILE* stream, const std::wstring& line) {
    // The newline joins the text before conversion, so one UTF-8 buffer goes out in one fputs.
    const std::wstring text = line + L"\n";
    // Called with no buffer, WideCharToMultiByte returns the byte count needed. The length is
    // passed explicitly, so no terminating null is counted and utf8 gets exactly that many bytes.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr,
                        nullptr);
    std::fputs(utf8.c_str(), stream);
    // Each line is flushed at once, so stdout and stderr lines keep the order in which they were
    // written.
    std::fflush(stream);
}

// Ends the process at the first failure; status 2 is kept for the case where no accessible object
// came at all.
[[noreturn]] void Fail(const std::wstring& message, int status = 1) {
    Print(stderr, L"FAIL: " + message);
    std::exit(status);
}

std::wstring Hex(HRESULT result) {
    wchar_t text[16];
    // Sixteen characters hold 0x, eight hex digits and the terminating null.
    std::swprintf(text, 16, L"0x%08lx", static_cast<unsigned long>(result));
    return text;
}

long Role(IAccessible& object, long id) {
    VARIANT role;
    VariantInit(&role);
    // A role can also come back as a string in the VARIANT. Anything other than VT_I4, or a failed
    // call, gives -1, which matches none of the ROLE_SYSTEM constants.
    if (FAILED(object.get_accRole(ChildId(id), &role)) || role.vt != VT_I4)
        return -1;
    return role.lVal;
}

// Holds one child as the client object reports it; value, action and shortcut stay empty for a
// child that has an object of its own.
struct Element {
    long id = 0;
    long role = 0;
    std::wstring name;
    std::wstring value;
    std::wstring action;
    std::wstring shortcut;
};

std::vector<Element> Children(IAccessible& client) {
    long count = 0;
    if (FAILED(client.get_accChildCount(&count)))
        Fail(L"no child count");
    std::vector<Element> children;
    // Child ids run from 1 to the count, because CHILDID_SELF is the client itself.
    for (long id = 1; id <= count; ++id) {
        TComPtr<IDispatch> dispatch;
        const HRESULT result = client.get_accChild(ChildId(id), dispatch.Receive());
        Element element;
        element.id = id;
        // S_OK with a dispatch means the child is a full object; otherwise it is a simple element,
        // read through the client with its child id.
        if (result == S_OK && dispatch) {
            // A child with an object of its own is a window of the system's; what it shows is the
            // client object of that window.
            TComPtr<IAccessible> object;
            if (FAILED(dispatch->QueryInterface(__uuidof(IAccessible), object.ReceiveVoid())))
                Fail(L"child " + std::to_wstring(id) + L" has no IAccessible");
            HWND childWindow = nullptr;
            if (FAILED(WindowFromAccessibleObject(object.Get(), &childWindow)) || childWindow == nullptr)
                Fail(L"child " + std::to_wstring(id) + L" has no window");
            TComPtr<IAccessible> shown;
            if (FAILED(AccessibleObjectFromWindow(childWindow, static_cast<DWORD>(OBJID_CLIENT),
                                                  __uuidof(IAccessible), shown.ReceiveVoid())))
                Fail(L"child " + std::to_wstring(id) + L"'s window has no client object");
            element.role = Role(*shown, CHILDID_SELF);
            element.name = Text([&](BSTR* text) { return shown->get_accName(ChildId(CHILDID_SELF), text); });
        } else {
            element.role = Role(client, id);
            element.name = Text([&](BSTR* text) { return client.get_accName(ChildId(id), text); });
            element.value = Text([&](BSTR* text) { return client.get_accValue(ChildId(id), text); });
            element.action = Text([&](BSTR* text) { return client.get_accDefaultAction(ChildId(id), text); });
            element.shortcut =
                Text([&](BSTR* text) { return client.get_accKeyboardShortcut(ChildId(id), text); });
        }
        children.push_back(element);
    }
    return children;
}

std::wstring RoleName(long role) {
    wchar_t text[64] = L"";
    // Gives the role text as the system words it; the buffer stays empty if the call fails.
    GetRoleTextW(static_cast<DWORD>(role), text, 64);
    return text;
}

bool IsTime(const std::wstring& text) {
    // hh:nn:ss.zzz, whatever the separator of the regional settings.
    if (text.size() != 12)
        return false;
    // Positions 2, 5 and 8 are the separators and go unchecked, so 00:01:02.345 and 00.01.02,345
    // both pass.
    for (std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 9u, 10u, 11u}) {
        if (!std::iswdigit(text[i]))
            return false;
    }
    return true;
}

std::wstring LabelValue(IAccessible& client, long id) {
    return Text([&](BSTR* text) { return client.get_accValue(ChildId(id), text); });
}

} // namespace

int main() {
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        Fail(L"no COM");
    HWND window = nullptr;
    // Waits up to 200 tries of 100 ms, about 20 seconds, for the window to appear.
    for (int attempt = 0; attempt < 200 && window == nullptr; ++attempt) {
        window = FindWindowW(nullptr, L"Tikmer");
        if (window == nullptr)
            Sleep(100);
    }
    if (window == nullptr)
        Fail(L"no window titled Tikmer");

    TComPtr<IAccessible> client;
    const HRESULT found = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                                     __uuidof(IAccessible), client.ReceiveVoid());
    // No object at all exits with 2, kept apart from status 1, which means a wrong answer.
    if (FAILED(found) || !client)
        Fail(L"AccessibleObjectFromWindow gave " + Hex(found), 2);
    const long clientRole = Role(*client, CHILDID_SELF);
    Print(stdout, L"client: " + RoleName(clientRole) + L" \"" + Text([&](BSTR* text) {
                      return client->get_accName(ChildId(CHILDID_SELF), text);
                  }) + L"\"");
    if (clientRole != ROLE_SYSTEM_CLIENT)
        Fail(L"the client area's role is " + RoleName(clientRole));

    const std::vector<Element> children = Children(*client);
    // Buttons are keyed by name, so two buttons with one name would count once and fail the check
    // for 8.
    std::map<std::wstring, Element> buttons;
    std::vector<Element> texts;
    std::vector<Element> others;
    for (const Element& element : children) {
        Print(stdout, std::to_wstring(element.id) + L" " + RoleName(element.role) + L" \"" + element.name +
                          L"\" value \"" + element.value + L"\" action \"" + element.action +
                          L"\" shortcut \"" + element.shortcut + L"\"");
        if (element.role == ROLE_SYSTEM_PUSHBUTTON)
            buttons[element.name] = element;
        else if (element.role == ROLE_SYSTEM_STATICTEXT)
            texts.push_back(element);
        else
            others.push_back(element);
    }
    // Each expected button name is paired with the keyboard shortcut it must report.
    const std::pair<const wchar_t*, const wchar_t*> names[] = {
        {L"Start/Stop", L"Space"},     {L"Reset", L"R"},
        {L"Następny", L"Enter"},       {L"Usuń", L"Delete"},
        {L"Wyczyść", L"Shift+Delete"}, {L"Zapisz", L"Ctrl+S"},
        {L"Minimalizuj", L"Ctrl+M"},   {L"Zamknij", L"Alt+F4"}};
    if (buttons.size() != 8)
        Fail(L"push buttons: " + std::to_wstring(buttons.size()));
    for (const auto& [name, key] : names) {
        auto button = buttons.find(name);
        if (button == buttons.end())
            Fail(std::wstring(L"no push button ") + name);
        if (button->second.action != L"Naciśnij")
            Fail(std::wstring(name) + L" has the default action \"" + button->second.action + L"\"");
        if (button->second.shortcut != key)
            Fail(std::wstring(name) + L" has the shortcut \"" + button->second.shortcut + L"\"");
    }
    // There must be exactly one static text, whose value is a time and whose name is that same
    // text.
    if (texts.size() != 1 || !IsTime(texts[0].value) || texts[0].name != texts[0].value)
        Fail(L"no one time label");
    // Windows's own object of a list view control is a list; Wine's is a client area of that name.
    if (others.size() != 1 || others[0].name != L"Lista czasów" ||
        (others[0].role != ROLE_SYSTEM_LIST && others[0].role != ROLE_SYSTEM_CLIENT))
        Fail(L"no list named Lista czasów");

    // The point in the middle of Start/Stop is Start/Stop.
    const long startStop = buttons[L"Start/Stop"].id;
    long left = 0, top = 0, width = 0, height = 0;
    // accLocation gives screen coordinates, which accHitTest takes too; a width of zero or less
    // means the button has no place on the screen.
    if (FAILED(client->accLocation(&left, &top, &width, &height, ChildId(startStop))) || width <= 0)
        Fail(L"Start/Stop has no place");
    VARIANT hit;
    VariantInit(&hit);
    // The hit must come back as the child id of Start/Stop, not as an object and not as the client
    // itself.
    if (FAILED(client->accHitTest(left + width / 2, top + height / 2, &hit)) || hit.vt != VT_I4 ||
        hit.lVal != startStop)
        Fail(L"the middle of Start/Stop is not Start/Stop");

    const long label = texts[0].id;
    const std::wstring before = LabelValue(*client, label);
    if (FAILED(client->accDoDefaultAction(ChildId(startStop))))
        Fail(L"Start/Stop could not be pressed");
    // 1.5 seconds after the press the label must differ from before, and 0.3 seconds later it must
    // have changed again, so the clock is running.
    Sleep(1500);
    const std::wstring running = LabelValue(*client, label);
    Sleep(300);
    const std::wstring later = LabelValue(*client, label);
    Print(stdout, L"time before: " + before + L", running: " + running + L", " + later);
    if (!IsTime(running) || running == before || later == running)
        Fail(L"the time does not run after Start/Stop");
    if (FAILED(client->accDoDefaultAction(ChildId(startStop))))
        Fail(L"Start/Stop could not be pressed again");
    // After the second press the label must hold still over 0.3 seconds.
    Sleep(500);
    const std::wstring stopped = LabelValue(*client, label);
    Sleep(300);
    const std::wstring still = LabelValue(*client, label);
    Print(stdout, L"time stopped: " + stopped + L", " + still);
    // The texts are fixed width with leading zeros, so comparing them as strings orders them as
    // times: the stopped time may not be earlier than the last running reading.
    if (stopped != still || stopped < later)
        Fail(L"the time does not stand after the second Start/Stop");

    // The last reference is dropped here, before CoUninitialize, not when client leaves scope
    // after it.
    client.Reset();
    CoUninitialize();
    Print(stdout, L"accessibility: ok");
    return 0;
}
