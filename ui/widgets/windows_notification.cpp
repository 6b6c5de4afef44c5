#include "windows_notification.h"

#include <QWidget>
#include <QWindow>

#include <windows.h>
// after windows.h
#include <oleauto.h>
#include <unknwn.h>

namespace {

// The values of UI Automation's NotificationKind and NotificationProcessing:
// an announcement of its own kind, and a newer one replaces one not yet heard.
constexpr int kNotificationKindOther = 4;
constexpr int kNotificationProcessingImportantMostRecent = 1;
constexpr wchar_t kActivityId[] = L"informatics-exam.announcement";

// Both functions are looked up at run time: the notification is newer than
// the headers of the cross compiler, and older systems lack it.
using HostProviderFromHwnd = HRESULT(WINAPI*)(HWND, IUnknown**);
using RaiseNotificationEvent = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);

// A function of the module by name; through void (*)(), which any function
// pointer type may be cast from and to.
template <typename Function>
Function Resolve(HMODULE module, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

struct UiaCore {
    HostProviderFromHwnd hostProvider = nullptr;
    RaiseNotificationEvent raise = nullptr;
};

const UiaCore& Core()
{
    static const UiaCore core = [] {
        UiaCore found;
        if (HMODULE module = LoadLibraryW(L"uiautomationcore.dll")) {
            found.hostProvider = Resolve<HostProviderFromHwnd>(module, "UiaHostProviderFromHwnd");
            found.raise = Resolve<RaiseNotificationEvent>(module, "UiaRaiseNotificationEvent");
        }
        return found;
    }();
    return core;
}

}  // namespace

void RaiseWindowsNotification(const QWidget& widget, const QString& text)
{
    const UiaCore& core = Core();
    const QWindow* window = widget.window()->windowHandle();
    if (!core.hostProvider || !core.raise || !window)
        return;
    IUnknown* provider = nullptr;
    if (FAILED(core.hostProvider(reinterpret_cast<HWND>(window->winId()), &provider)) || !provider)
        return;
    BSTR displayString = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.utf16()), UINT(text.size()));
    BSTR activityId = SysAllocString(kActivityId);
    core.raise(provider, kNotificationKindOther, kNotificationProcessingImportantMostRecent, displayString, activityId);
    SysFreeString(activityId);
    SysFreeString(displayString);
    provider->Release();
}
