// SPDX-License-Identifier: MIT
#include "annotated_accessible.h"

#include "wide_text.h"

namespace platform::win32 {
namespace {

// Only a VT_I4 variant holding CHILDID_SELF means the window itself; every other child id, or
// variant type, is left to the standard object.
bool isSelf(const VARIANT &child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

} // namespace

// Asks oleacc for the window's client-area standard object; a failed call or a null pointer gives
// null. The new object starts with one reference, which the caller owns.
AnnotatedAccessible *AnnotatedAccessible::create(HWND window, AccessibleAnnotation annotation,
                                                 const AccessibilityFunctions &functions)
{
    IAccessible *standard = nullptr;
    if (FAILED(functions.createStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                                   reinterpret_cast<void **>(&standard))) ||
        !standard)
        return nullptr;
    return new AnnotatedAccessible(standard, std::move(annotation));
}

// Takes over the reference that create() got with the standard object; disconnect() releases it.
AnnotatedAccessible::AnnotatedAccessible(IAccessible *standard, AccessibleAnnotation annotation)
    : m_standard(standard)
    , m_annotation(std::move(annotation))
{
}

AnnotatedAccessible::~AnnotatedAccessible()
{
    // Reached from the last Release; if disconnect() already ran, m_standard is null and nothing
    // is released twice.
    disconnect();
}

// Clearing the annotation drops callbacks that may refer to objects dying with the window, so that
// later calls return CO_E_OBJNOTCONNECTED instead of reaching them.
void AnnotatedAccessible::disconnect()
{
    if (m_standard)
        m_standard->Release();
    m_standard = nullptr;
    m_annotation = {};
}

// One pointer answers all three interfaces, since IAccessible derives from IDispatch and IUnknown;
// each success adds a reference the caller must release.
HRESULT AnnotatedAccessible::QueryInterface(REFIID iid, void **object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(IAccessible)) {
        *object = static_cast<IAccessible *>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG AnnotatedAccessible::AddRef()
{
    // Interlocked, so that the count stays right if references are taken or dropped on more than
    // one thread.
    return ULONG(InterlockedIncrement(&m_references));
}

ULONG AnnotatedAccessible::Release()
{
    // The value returned by the decrement decides deletion, so only the call that brings the count
    // to zero deletes; that value is returned because m_references is gone by then.
    const LONG references = InterlockedDecrement(&m_references);
    if (references == 0)
        delete this;
    return ULONG(references);
}

// Clients reach everything through the IAccessible methods; late binding is not offered.
HRESULT AnnotatedAccessible::GetTypeInfoCount(UINT *count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT AnnotatedAccessible::GetTypeInfo(UINT, LCID, ITypeInfo **)
{
    return E_NOTIMPL;
}

HRESULT AnnotatedAccessible::GetIDsOfNames(REFIID, LPOLESTR *, UINT, LCID, DISPID *)
{
    return E_NOTIMPL;
}

HRESULT AnnotatedAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS *, VARIANT *,
                                    EXCEPINFO *, UINT *)
{
    return E_NOTIMPL;
}

// Shared by name, value and description. Our text replaces the standard answer only for the window
// itself and only when the source returns text; otherwise the same method of the standard object
// is called through the member pointer `standard`.
HRESULT AnnotatedAccessible::annotated(VARIANT child,
                                       const std::function<std::optional<std::string>()> &source,
                                       BSTR *text,
                                       HRESULT (IAccessible::*standard)(VARIANT, BSTR *))
{
    // Checked before the argument, so that a disconnected object reports that first.
    if (!m_standard)
        return CO_E_OBJNOTCONNECTED;
    if (!text)
        return E_POINTER;
    // An empty function, or one returning nullopt, keeps the standard answer: the form's
    // description, for one, is nullopt while its code describes no shapes.
    if (isSelf(child) && source) {
        if (const std::optional<std::string> own = source()) {
            // Loaded: the object was made with them.
            const std::wstring wide = widen(*own);
            *text = accessibilityFunctions()->sysAllocStringLen(wide.data(), UINT(wide.size()));
            // A null BSTR from the allocator is reported as out of memory; on success the caller
            // owns and frees the string.
            return *text ? S_OK : E_OUTOFMEMORY;
        }
    }
    return (m_standard->*standard)(child, text);
}

HRESULT AnnotatedAccessible::get_accName(VARIANT child, BSTR *name)
{
    return annotated(child, m_annotation.name, name, &IAccessible::get_accName);
}

HRESULT AnnotatedAccessible::get_accValue(VARIANT child, BSTR *value)
{
    return annotated(child, m_annotation.value, value, &IAccessible::get_accValue);
}

HRESULT AnnotatedAccessible::get_accDescription(VARIANT child, BSTR *description)
{
    return annotated(child, m_annotation.description, description,
                     &IAccessible::get_accDescription);
}

// A role comes in a VARIANT, not a BSTR, so it cannot go through annotated(); the variant is
// cleared and then filled as VT_I4 with the annotation's role.
HRESULT AnnotatedAccessible::get_accRole(VARIANT child, VARIANT *role)
{
    if (!m_standard)
        return CO_E_OBJNOTCONNECTED;
    // A null `role` pointer is left to the standard object, like every child other than the window
    // itself.
    if (role && isSelf(child) && m_annotation.role) {
        *role = VARIANT{};
        role->vt = VT_I4;
        role->lVal = *m_annotation.role;
        return S_OK;
    }
    return m_standard->get_accRole(child, role);
}

// The rest is the standard object's.
#define FORWARD(call)                                                                              \
    do {                                                                                           \
        if (!m_standard)                                                                           \
            return CO_E_OBJNOTCONNECTED;                                                           \
        return m_standard->call;                                                                   \
    } while (false)

// Each forwarded call checks the connection first, so a client still holding the object after
// disconnect() gets CO_E_OBJNOTCONNECTED.
HRESULT AnnotatedAccessible::get_accParent(IDispatch **parent)
{
    FORWARD(get_accParent(parent));
}

HRESULT AnnotatedAccessible::get_accChildCount(long *count)
{
    FORWARD(get_accChildCount(count));
}

HRESULT AnnotatedAccessible::get_accChild(VARIANT child, IDispatch **dispatch)
{
    FORWARD(get_accChild(child, dispatch));
}

HRESULT AnnotatedAccessible::get_accState(VARIANT child, VARIANT *state)
{
    FORWARD(get_accState(child, state));
}

HRESULT AnnotatedAccessible::get_accHelp(VARIANT child, BSTR *help)
{
    FORWARD(get_accHelp(child, help));
}

HRESULT AnnotatedAccessible::get_accHelpTopic(BSTR *file, VARIANT child, long *topic)
{
    FORWARD(get_accHelpTopic(file, child, topic));
}

HRESULT AnnotatedAccessible::get_accKeyboardShortcut(VARIANT child, BSTR *shortcut)
{
    FORWARD(get_accKeyboardShortcut(child, shortcut));
}

HRESULT AnnotatedAccessible::get_accFocus(VARIANT *child)
{
    FORWARD(get_accFocus(child));
}

HRESULT AnnotatedAccessible::get_accSelection(VARIANT *children)
{
    FORWARD(get_accSelection(children));
}

HRESULT AnnotatedAccessible::get_accDefaultAction(VARIANT child, BSTR *action)
{
    FORWARD(get_accDefaultAction(child, action));
}

HRESULT AnnotatedAccessible::accSelect(long flags, VARIANT child)
{
    FORWARD(accSelect(flags, child));
}

HRESULT AnnotatedAccessible::accLocation(long *left, long *top, long *width, long *height,
                                         VARIANT child)
{
    FORWARD(accLocation(left, top, width, height, child));
}

HRESULT AnnotatedAccessible::accNavigate(long direction, VARIANT start, VARIANT *end)
{
    FORWARD(accNavigate(direction, start, end));
}

HRESULT AnnotatedAccessible::accHitTest(long left, long top, VARIANT *child)
{
    FORWARD(accHitTest(left, top, child));
}

HRESULT AnnotatedAccessible::accDoDefaultAction(VARIANT child)
{
    FORWARD(accDoDefaultAction(child));
}

HRESULT AnnotatedAccessible::put_accName(VARIANT child, BSTR name)
{
    FORWARD(put_accName(child, name));
}

HRESULT AnnotatedAccessible::put_accValue(VARIANT child, BSTR value)
{
    FORWARD(put_accValue(child, value));
}

#undef FORWARD

// Disconnects before dropping the slot's own reference, so that clients still holding the object
// keep a live COM object whose calls now fail; the last Release deletes it.
AccessibleSlot::~AccessibleSlot()
{
    if (m_object) {
        m_object->disconnect();
        m_object->Release();
    }
}

LRESULT AccessibleSlot::answer(HWND window, WPARAM wParam, LPARAM lParam)
{
    // Compared as LONG because object ids are signed 32-bit values carried in a wider LPARAM on
    // 64-bit Windows.
    if (LONG(lParam) != LONG(OBJID_CLIENT))
        return 0;
    const AccessibilityFunctions *functions = accessibilityFunctions();
    if (!functions)
        return 0;
    // Made on the first request and handed out again for each later one; if creation fails, the
    // next request tries again.
    if (!m_object)
        m_object = AnnotatedAccessible::create(window, m_annotation, *functions);
    // LresultFromObject takes its own reference for the client, and the slot keeps its reference
    // until the slot is destroyed.
    return m_object ? functions->lresultFromObject(__uuidof(IAccessible), wParam, m_object) : 0;
}

} // namespace platform::win32
