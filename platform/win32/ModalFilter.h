// The modal filter: one function that sees every modal request before the backend's default handler does.
#pragma once

#include <functional>

#include "win32/MessageBox.h"

namespace pk {

// Answers the request itself, or passes it on by returning next(request) (the default handler's answer, or the
// unattended one when there is no default handler).
using ModalFilter = std::function<int(const ModalRequest& request, const ModalHandler& next)>;
// An empty filter lets every request go straight to the default handler.
void SetModalFilter(ModalFilter filter);

}  // namespace pk
