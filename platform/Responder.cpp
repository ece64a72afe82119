/*
 * Keeps the one process-wide responder; nullptr, its start value, means real dialogs.
 */
#include "platform/Responder.h"

namespace platform {

namespace {
ModalResponder* g_responder = nullptr;
}

void SetModalResponder(ModalResponder* responder) { g_responder = responder; }

ModalResponder* GetModalResponder() { return g_responder; }

}  // namespace platform
