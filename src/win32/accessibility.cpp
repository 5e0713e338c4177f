#include "accessibility.h"

#include "window_text.h"

#include <commctrl.h>
#include <oleacc.h>
#include <uiautomationclient.h>
#include <uiautomationcore.h>
#include <wrl/client.h>

#include <new>

namespace {

using Microsoft::WRL::ComPtr;

constexpr UINT_PTR kAnnotationSubclass = 0xA11;

bool isSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// UiaRootObjectId: the object id UI Automation asks a window for its root
// element with (uiautomationcoreapi.h, whose declarations a C++ compiler here
// cannot read).
constexpr LONG kUiaRootObjectId = -25;

// The name an annotation gives its window: the fixed one, or its source's text.
std::wstring annotatedName(const AccessibleAnnotation& annotation) {
    if (annotation.name)
        return annotation.name;
    return annotation.nameFrom ? windowText(annotation.nameFrom) : std::wstring();
}

HRESULT giveText(const std::wstring& text, BSTR* out) {
    if (!out)
        return E_POINTER;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

// Hands `object` out as the interface `as` points at; null: one it lacks.
HRESULT handOut(IUnknown* object, void* as, void** out) {
    if (!out)
        return E_POINTER;
    *out = as;
    if (!as)
        return E_NOINTERFACE;
    object->AddRef();
    return S_OK;
}

// A reference of a COM object made here let go; the last one takes the object.
template <class Object> ULONG released(LONG& references, Object* object) {
    const LONG left = --references;
    if (left == 0)
        delete object;
    return static_cast<ULONG>(left);
}

// The system's object for a window's client area, with the annotation's
// answers in place of its own. Holds no pointer into the program's windows
// beyond their handles, so a reader may keep it after they are gone.
class AnnotatedAccessible final : public IAccessible, public IOleWindow {
public:
    AnnotatedAccessible(HWND window, IAccessible* standard, const AccessibleAnnotation& annotation)
        : window_(window), standard_(standard), annotation_(annotation) {}
    AnnotatedAccessible(const AnnotatedAccessible&) = delete;
    AnnotatedAccessible& operator=(const AnnotatedAccessible&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
        if (id == __uuidof(IEnumVARIANT) && out) // the children, as the system lists them
            return standard_->QueryInterface(id, out);
        void* as = nullptr;
        if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible))
            as = static_cast<IAccessible*>(this);
        else if (id == __uuidof(IOleWindow))
            as = static_cast<IOleWindow*>(this);
        return handOut(static_cast<IAccessible*>(this), as, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references_); }
    ULONG STDMETHODCALLTYPE Release() override { return released(references_, this); }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return standard_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return standard_->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                     DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argument) override {
        return standard_->Invoke(member, id, locale, flags, params, result, exception, argument);
    }

    // IOleWindow: which window this is, for WindowFromAccessibleObject.
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
        if (!window)
            return E_POINTER;
        *window = window_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IAccessible: the annotated answers...
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (isSelf(child) && annotation_.name)
            return giveText(annotation_.name, name);
        if (isSelf(child) && annotation_.nameFrom)
            return giveText(windowText(annotation_.nameFrom), name);
        return standard_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!isSelf(child) || annotation_.role == 0)
            return standard_->get_accRole(child, role);
        if (!role)
            return E_POINTER;
        VariantInit(role);
        role->vt = VT_I4;
        role->lVal = annotation_.role;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        if (isSelf(child) && annotation_.defaultAction)
            return giveText(annotation_.defaultAction, action);
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (!isSelf(child) || !annotation_.actionMessage)
            return standard_->accDoDefaultAction(child);
        // Posted: the reader's call returns at once, and the window acts in
        // its own time, as for a click.
        return PostMessageW(window_, annotation_.actionMessage, 0, 0) ? S_OK : E_FAIL;
    }

    // ...and the system's for everything else.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        return standard_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        return standard_->get_accChild(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
        return standard_->get_accDescription(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
        return standard_->get_accKeyboardShortcut(child, keys);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return standard_->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long how, VARIANT child) override {
        return standard_->accSelect(how, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
        return standard_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

private:
    LONG references_ = 1;
    HWND window_;
    ComPtr<IAccessible> standard_;
    AccessibleAnnotation annotation_;
};

// The bubble for UI Automation, just enough to carry a notification: named
// with its line, hosted by its window.
class LineProvider final : public IRawElementProviderSimple {
public:
    LineProvider(HWND window, std::wstring line) : window_(window), line_(std::move(line)) {}
    LineProvider(const LineProvider&) = delete;
    LineProvider& operator=(const LineProvider&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
        const bool provider = id == __uuidof(IUnknown) || id == __uuidof(IRawElementProviderSimple);
        return handOut(this, provider ? this : nullptr, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references_); }
    ULONG STDMETHODCALLTYPE Release() override { return released(references_, this); }

    HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override {
        if (!options)
            return E_POINTER;
        *options = static_cast<ProviderOptions>(ProviderOptions_ServerSideProvider |
                                                ProviderOptions_UseComThreading);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID, IUnknown** pattern) override {
        if (!pattern)
            return E_POINTER;
        *pattern = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID property, VARIANT* value) override {
        if (!value)
            return E_POINTER;
        VariantInit(value);
        if (property == UIA_NamePropertyId) {
            value->vt = VT_BSTR;
            return giveText(line_, &value->bstrVal);
        }
        return S_OK; // nothing of its own: the window's host provider answers
    }
    HRESULT STDMETHODCALLTYPE
    get_HostRawElementProvider(IRawElementProviderSimple** host) override {
        if (!host)
            return E_POINTER;
        *host = nullptr;
        const auto hostProvider = uiaNotificationCalls().hostProvider;
        return hostProvider ? hostProvider(window_, host) : S_OK;
    }

private:
    LONG references_ = 1;
    HWND window_;
    std::wstring line_;
};

LRESULT CALLBACK annotatedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR data) {
    auto* annotation = reinterpret_cast<AccessibleAnnotation*>(data);
    // The object id is a 32-bit value, whatever the width of lParam.
    if (message == WM_GETOBJECT && static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT)) {
        ComPtr<IAccessible> standard;
        if (SUCCEEDED(CreateStdAccessibleObject(window, OBJID_CLIENT, IID_PPV_ARGS(&standard)))) {
            ComPtr<IAccessible> annotated;
            annotated.Attach(new (std::nothrow)
                                 AnnotatedAccessible(window, standard.Get(), *annotation));
            return annotated ? LresultFromObject(__uuidof(IAccessible), wParam, annotated.Get())
                             : 0;
        }
    }
    if (message == WM_GETOBJECT && annotation->automationRoot &&
        static_cast<LONG>(lParam) == kUiaRootObjectId) {
        const auto returnRaw = uiaNotificationCalls().returnRawProvider;
        if (returnRaw) {
            ComPtr<IRawElementProviderSimple> root;
            root.Attach(new (std::nothrow) LineProvider(window, annotatedName(*annotation)));
            return root ? returnRaw(window, wParam, lParam, root.Get()) : 0;
        }
    }
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, annotatedProc, kAnnotationSubclass);
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        delete annotation;
        return result;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

template <class Call> Call lookUp(HMODULE module, const char* name) {
    // GetProcAddress gives every export one type; this one's is known.
    return reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

} // namespace

void annotateAccessible(HWND window, const AccessibleAnnotation& annotation) {
    auto* kept = new AccessibleAnnotation(annotation);
    if (!SetWindowSubclass(window, annotatedProc, kAnnotationSubclass,
                           reinterpret_cast<DWORD_PTR>(kept)))
        delete kept;
}

UiaNotificationCalls& uiaNotificationCalls() {
    static UiaNotificationCalls calls = [] {
        UiaNotificationCalls found;
        const HMODULE uia =
            LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (!uia)
            return found;
        found.raise = lookUp<UiaNotificationCalls::Raise>(uia, "UiaRaiseNotificationEvent");
        found.hostProvider =
            lookUp<UiaNotificationCalls::HostProvider>(uia, "UiaHostProviderFromHwnd");
        found.returnRawProvider =
            lookUp<UiaNotificationCalls::ReturnRawProvider>(uia, "UiaReturnRawElementProvider");
        // Without notifications the library is of no use here: not kept.
        if (!found.raise) {
            found = {};
            FreeLibrary(uia);
        }
        return found;
    }();
    return calls;
}

void announceLine(HWND window, const std::wstring& line) {
    NotifyWinEvent(EVENT_SYSTEM_ALERT, window, OBJID_CLIENT, CHILDID_SELF);

    const UiaNotificationCalls& uia = uiaNotificationCalls();
    if (!uia.raise)
        return;
    ComPtr<IRawElementProviderSimple> provider;
    provider.Attach(new (std::nothrow) LineProvider(window, line));
    if (!provider)
        return;
    BSTR text = SysAllocStringLen(line.data(), static_cast<UINT>(line.size()));
    // One activity for every line: a newer one replaces an older one not yet spoken.
    BSTR activity = SysAllocString(L"El-Nuvareth.line");
    if (text && activity)
        uia.raise(provider.Get(), kNotificationKindOther,
                  kNotificationProcessingImportantMostRecent, text, activity);
    SysFreeString(activity);
    SysFreeString(text);
}
