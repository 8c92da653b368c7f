// The drawing requests of a window of the Qt backend, read from its painting on X (testing/PaintRequests.h).
#include "QtInternal.h"
#include "testing/PaintRequests.h"
#include "toolkit/Window.h"
#include "toolkit/WindowImpl.h"

long long ImagesSentToWindowSystem(Window& window) {
  WindowImpl* impl = window.Impl();
  if (impl == nullptr) return 0;
  const auto* native = dynamic_cast<const QtNativeWindow*>(impl->native.get());
  return native != nullptr ? native->ImagesSent() : 0;
}
