// A build without SDL has no window, so the immediate-mode interface never opens and no pass runs.
#include "platform/render/ImmediateGui.h"

namespace Brenso::Render {

namespace {
int nextPass = 1;
} // namespace

int ImmediateGui::AddPass(Pass) { return nextPass++; }

void ImmediateGui::RemovePass(int) {}

bool ImmediateGui::IsOpen() { return false; }

void ImmediateGui::Open(Window&) {}

void ImmediateGui::Close() {}

bool ImmediateGui::ProcessEvent(const SDL_Event&) { return false; }

void ImmediateGui::DrawFrame() {}

} // namespace Brenso::Render
