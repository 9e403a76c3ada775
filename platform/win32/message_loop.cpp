/*
 * Feeds the thread's messages to its windows, giving the dialog manager first call on those that
 * belong to a form.
 */
#include "platform/win32/message_loop.h"

#include <windows.h>

#include "platform/win32/win32_support.h"

namespace {

void Dispatch(MSG& Message) {
  HWND Form = Message.hwnd != nullptr ? GetAncestor(Message.hwnd, GA_ROOT) : nullptr;
  wchar_t Class[64] = L"";
  if (Form != nullptr) GetClassNameW(Form, Class, 64);
  if (Form != nullptr && lstrcmpW(Class, FormClass) == 0 && IsDialogMessageW(Form, &Message)) return;
  TranslateMessage(&Message);
  DispatchMessageW(&Message);
}

}  // namespace

void RunMessageLoop() {
  MSG Message;
  while (GetMessageW(&Message, nullptr, 0, 0) > 0) Dispatch(Message);
}

void ProcessPendingMessages() {
  MSG Message;
  while (PeekMessageW(&Message, nullptr, 0, 0, PM_REMOVE)) {
    if (Message.message == WM_QUIT) {
      // Taken off the queue here, the quit message is posted again so that RunMessageLoop still
      // ends on it.
      PostQuitMessage(static_cast<int>(Message.wParam));
      return;
    }
    Dispatch(Message);
  }
}
