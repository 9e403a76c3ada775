/*
 * Keeps one hook for the whole program; what it throws passes through AtFaultSite to the caller.
 */
#include "platform/fault_injection.h"

#include <utility>

namespace {

TFaultHook Hook;

}  // namespace

void SetFaultHook(TFaultHook NewHook) { Hook = std::move(NewHook); }

void AtFaultSite(TFaultSite Site) {
  if (Hook) Hook(Site);
}
