// SPDX-License-Identifier: MIT
#pragma once

#include "accessibility_library.h"

#include <windows.h>

#include <oleacc.h>

#include <functional>
#include <optional>
#include <string>

namespace platform::win32 {

// What a screen reader is told of a window beyond what Windows knows of it: its name, its value
// and a description, each empty to keep the standard answer.
struct AccessibleAnnotation {
    std::function<std::optional<std::string>()> name;
    std::function<std::optional<std::string>()> value;
    std::function<std::optional<std::string>()> description;
    std::optional<long> role;
};

// The standard accessible object of a window (its MSAA proxy, which also serves UI Automation)
// with our own name, value, description and role for the window itself; everything else, its
// parts and its navigation, is the standard object's. Handed out from WM_GETOBJECT.
class AnnotatedAccessible final : public IAccessible {
public:
    // Null when Windows has no standard object for the window.
    static AnnotatedAccessible *create(HWND window, AccessibleAnnotation annotation,
                                       const AccessibilityFunctions &functions);

    // Once the window is gone, clients holding the object get an error, not a dangling window.
    void disconnect();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo **info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR *names, UINT count, LCID locale,
                                            DISPID *ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                     DISPPARAMS *parameters, VARIANT *result, EXCEPINFO *exception,
                                     UINT *argumentError) override;

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch **parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long *count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch **dispatch) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR *name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR *value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR *description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT *role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT *state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR *help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR *file, VARIANT child, long *topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR *shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT *child) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT *children) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR *action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long *left, long *top, long *width, long *height,
                                          VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT *end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT *child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

private:
    AnnotatedAccessible(IAccessible *standard, AccessibleAnnotation annotation);
    ~AnnotatedAccessible();
    // Our own text for the window itself, if the annotation has one.
    HRESULT annotated(VARIANT child, const std::function<std::optional<std::string>()> &source,
                      BSTR *text, HRESULT (IAccessible::*standard)(VARIANT, BSTR *));

    LONG m_references = 1;
    IAccessible *m_standard;
    AccessibleAnnotation m_annotation;
};

// A window's annotated object, made when a client first asks and disconnected with the window.
class AccessibleSlot {
public:
    explicit AccessibleSlot(AccessibleAnnotation annotation) : m_annotation(std::move(annotation))
    {
    }
    AccessibleSlot(const AccessibleSlot &) = delete;
    AccessibleSlot &operator=(const AccessibleSlot &) = delete;
    ~AccessibleSlot();

    // Answers WM_GETOBJECT for the window's client area; 0 (Windows' own answer) otherwise.
    LRESULT answer(HWND window, WPARAM wParam, LPARAM lParam);

private:
    AccessibleAnnotation m_annotation;
    AnnotatedAccessible *m_object = nullptr;
};

} // namespace platform::win32
