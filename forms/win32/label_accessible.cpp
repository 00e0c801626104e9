// The label's IAccessible. Only what makes a segment a check box is answered here; the rest is
// passed to the standard object Windows makes for any window.
#include "label_accessible.h"

#include <string>

#include "label.h"
#include "text.h"

namespace forms {
namespace {

// Serves one label's MSAA calls, blending its own answers with those of the standard object
// wrapped in the constructor. Queries first pass a guard that refuses them once the label or the
// standard object is absent; then a checkable label supplies role, checked state and action
// itself. The object is reference counted and can outlive its label: the label cuts the tie with
// disconnect() before it drops its own reference. The default action never calls the label
// directly but posts a message to its window.
BSTR toBstr(std::string_view utf8) {
  const std::wstring wide = toUtf16(utf8);
  // The length is passed explicitly, so an empty string gives an allocated empty BSTR, not null.
  // The COM caller frees it with SysFreeString.
  return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

}  // namespace

// Keeps a plain pointer to the label, which must call disconnect() before it goes. If the standard
// object cannot be made, standard_ stays null and check() refuses each query as disconnected, even
// those this class could answer alone.
LabelAccessible::LabelAccessible(const Label& label, HWND hwnd, UINT actionMessage)
    : label_(&label), hwnd_(hwnd), actionMessage_(actionMessage) {
  void* standard = nullptr;
  if (SUCCEEDED(CreateStdAccessibleObject(hwnd, static_cast<LONG>(OBJID_CLIENT),
                                          __uuidof(IAccessible), &standard))) {
    standard_ = static_cast<IAccessible*>(standard);
  }
}

// Reached through Release() when the count falls to zero. After disconnect() standard_ is already
// null, so it is not released a second time.
LabelAccessible::~LabelAccessible() {
  if (standard_ != nullptr) {
    standard_->Release();
  }
}

// Clients may still hold references when the label is destroyed, so the object stays alive; the
// null label_ keeps their later calls from reading a dead label. Calling it twice does no harm.
void LabelAccessible::disconnect() {
  label_ = nullptr;
  if (standard_ != nullptr) {
    standard_->Release();
    standard_ = nullptr;
  }
}

// After S_OK both pointers are non-null, and callers use them without testing again. The tie is
// tested before the child, so a disconnected object reports that even for a bad id; child id 1 on
// a live label gives E_INVALIDARG.
HRESULT LabelAccessible::check(const VARIANT& child) const {
  if (label_ == nullptr || standard_ == nullptr) {
    return RPC_E_DISCONNECTED;
  }
  if (child.vt != VT_I4 || child.lVal != CHILDID_SELF) {
    return E_INVALIDARG;
  }
  return S_OK;
}

HRESULT LabelAccessible::QueryInterface(REFIID riid, void** object) {
  if (object == nullptr) {
    return E_POINTER;
  }
  // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all three and
  // keeps the COM identity the same.
  if (IsEqualIID(riid, __uuidof(IUnknown)) || IsEqualIID(riid, __uuidof(IDispatch)) ||
      IsEqualIID(riid, __uuidof(IAccessible))) {
    *object = static_cast<IAccessible*>(this);
    // The pointer handed out carries a reference that the caller must release.
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG LabelAccessible::AddRef() { return ++references_; }

ULONG LabelAccessible::Release() {
  // The count is copied because the member no longer exists after the delete. For example, the
  // creator's 1 becomes 2 when a client adds a reference; the label's Release leaves 1, and the
  // client's brings 0 and deletes.
  const ULONG left = --references_;
  if (left == 0) {
    delete this;
  }
  return left;
}

// A count of zero announces that there is no type information, in line with the refusals of the
// other IDispatch methods.
HRESULT LabelAccessible::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) {
    return E_POINTER;
  }
  *count = 0;
  return S_OK;
}

HRESULT LabelAccessible::GetTypeInfo(UINT /*index*/, LCID /*locale*/, ITypeInfo** info) {
  if (info != nullptr) {
    *info = nullptr;
  }
  return E_NOTIMPL;
}

HRESULT LabelAccessible::GetIDsOfNames(REFIID /*riid*/, LPOLESTR* /*names*/, UINT /*count*/,
                                       LCID /*locale*/, DISPID* /*ids*/) {
  return E_NOTIMPL;
}

HRESULT LabelAccessible::Invoke(DISPID /*id*/, REFIID /*riid*/, LCID /*locale*/, WORD /*flags*/,
                                DISPPARAMS* /*parameters*/, VARIANT* /*result*/,
                                EXCEPINFO* /*exception*/, UINT* /*argumentError*/) {
  return E_NOTIMPL;
}

// There is no child argument to give to check(), so the two pointers are tested here, as in the
// focus, selection and hit-test calls.
HRESULT LabelAccessible::get_accParent(IDispatch** parent) {
  if (label_ == nullptr || standard_ == nullptr) {
    return RPC_E_DISCONNECTED;
  }
  return standard_->get_accParent(parent);
}

HRESULT LabelAccessible::get_accChildCount(long* count) {
  if (count == nullptr) {
    return E_POINTER;
  }
  *count = 0;
  // The answer needs only the label, so it succeeds even when the standard object could not be
  // made.
  return label_ == nullptr ? RPC_E_DISCONNECTED : S_OK;
}

HRESULT LabelAccessible::get_accChild(VARIANT /*child*/, IDispatch** object) {
  if (object != nullptr) {
    *object = nullptr;
  }
  // With a child count of zero no child id is valid; the pointer was cleared so that the caller
  // has nothing to release.
  return E_INVALIDARG;
}

HRESULT LabelAccessible::get_accName(VARIANT child, BSTR* name) {
  if (const HRESULT result = check(child); FAILED(result)) {
    return result;
  }
  // An empty name counts as none set, and the standard object's name is used instead.
  if (label_->accessibleName().empty()) {
    return standard_->get_accName(child, name);
  }
  *name = toBstr(label_->accessibleName());
  return S_OK;
}

HRESULT LabelAccessible::get_accValue(VARIANT child, BSTR* value) {
  if (const HRESULT result = check(child); FAILED(result)) {
    return result;
  }
  return standard_->get_accValue(child, value);
}

HRESULT LabelAccessible::get_accDescription(VARIANT child, BSTR* description) {
  if (const HRESULT result = check(child); FAILED(result)) {
    return result;
  }
  return standard_->get_accDescription(child, description);
}

HRESULT LabelAccessible::get_accRole(VARIANT child, VARIANT* role) {
  if (const HRESULT result = check(child); FAILED(result)) {
    return result;
  }
  if (!label_->isCheckable()) {
    return standard_->get_accRole(child, role);
  }
  // The type tag must accompany the number, since a VARIANT's lVal has meaning only under VT_I4.
  role->vt = VT_I4;
  role->lVal = ROLE_SYSTEM_CHECKBUTTON;
  return S_OK;
}

HRESULT LabelAccessible::get_accState(VARIANT child, VARIANT* state) {
  if (const HRESULT result = check(child); FAILED(result)) {
    return result;
  }
  const HRESULT result = standard_->get_accState(child, state);
  // The checked bit is added to the system's flags, not put in their place: a focusable label's
  // 0x100000 becomes 0x100010 while checked.
  if (SUCCEEDED(result) && state->vt == VT_I4 && label_->isCheckable() && label_->isChecked()) {
    state->lVal |= STATE_SYSTEM_CHECKED;
  }
  return result;
}

HRESULT LabelAccessible::get_accHelp(VARIANT child, BSTR* help) {
  if (const HRESULT result = check(child); FAILED(result)) {
    return result;
  }
  return standard_->get_accHelp(child, help);
}

HRESULT LabelAccessible::get_accHelpTopic(BSTR* file, VARIANT child, long* topic) {
  if (const HRESULT result = check(child); FAILED(result)) {
    return result;
  }
  return standard_->get_accHelpTopic(file, child, topic);
}

HRESULT LabelAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
  if (const HRESULT result = check(child); FAILED(result)) {
    return result;
  }
  return standard_->get_accKeyboardShortcut(child, shortcut);
}

HRESULT LabelAccessible::get_accFocus(VARIANT* focus) {
  if (label_ == nullptr || standard_ == nullptr) {
    return RPC_E_DISCONNECTED;
  }
  return standard_->get_accFocus(focus);
}

HRESULT LabelAccessible::get_accSelection(VARIANT* selection) {
  if (label_ == nullptr || standard_ == nullptr) {
    return RPC_E_DISCONNECTED;
  }
  return standard_->get_accSelection(selection);
}

HRESULT LabelAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
  if (const HRESULT result = check(child); FAILED(result)) {
    return result;
  }
  // For a checkable label the text names the change a click would bring, so it depends on the
  // state at the time of the call.
  if (!label_->isCheckable()) {
    return standard_->get_accDefaultAction(child, action);
  }
  // The words Windows' own check boxes use.
  *action = toBstr(label_->isChecked() ? "Uncheck" : "Check");
  return S_OK;
}

HRESULT LabelAccessible::accSelect(long flags, VARIANT child) {
  if (const HRESULT result = check(child); FAILED(result)) {
    return result;
  }
  return standard_->accSelect(flags, child);
}

HRESULT LabelAccessible::accLocation(long* left, long* top, long* width, long* height,
                                     VARIANT child) {
  if (const HRESULT result = check(child); FAILED(result)) {
    return result;
  }
  return standard_->accLocation(left, top, width, height, child);
}

HRESULT LabelAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
  if (const HRESULT result = check(start); FAILED(result)) {
    return result;
  }
  return standard_->accNavigate(direction, start, end);
}

HRESULT LabelAccessible::accHitTest(long left, long top, VARIANT* child) {
  if (label_ == nullptr || standard_ == nullptr) {
    return RPC_E_DISCONNECTED;
  }
  return standard_->accHitTest(left, top, child);
}

HRESULT LabelAccessible::accDoDefaultAction(VARIANT child) {
  if (const HRESULT result = check(child); FAILED(result)) {
    return result;
  }
  // DISP_E_MEMBERNOTFOUND is how MSAA says that an object has no default action.
  if (!label_->isCheckable()) {
    return DISP_E_MEMBERNOTFOUND;
  }
  // Posting returns before the click has run, so S_OK does not mean that the state has changed
  // yet; a client learns of that from the label's state-change event.
  PostMessageW(hwnd_, actionMessage_, 0, 0);
  return S_OK;
}

HRESULT LabelAccessible::put_accName(VARIANT /*child*/, BSTR /*name*/) { return E_NOTIMPL; }

HRESULT LabelAccessible::put_accValue(VARIANT /*child*/, BSTR /*value*/) { return E_NOTIMPL; }

}  // namespace forms
