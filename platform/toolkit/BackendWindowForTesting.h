// A test's own native windows under the window model: the model then makes its windows through the factory, so a
// test can record what each rule sends to the native side. SetBackendWindowFactoryForTesting({}) puts the
// backend's windows back.
#pragma once

#include <functional>
#include <memory>

#include "toolkit/BackendWindow.h"

using BackendWindowFactory = std::function<std::unique_ptr<BackendWindow>(WindowImpl&, const NativeWindowRequest&)>;
void SetBackendWindowFactoryForTesting(BackendWindowFactory factory);
