#include "effects/AnimationEventHandler.h"

#include "platform/scene/ComponentLog.h"

namespace {
// Handlers that forward to each other in a ring would never return.
constexpr int MaxForwardDepth = 16;
int forwardDepth = 0;
}  // namespace

std::string AnimationEventHandler::EventKeyOf(const engine::AnimationEvent& event) {
  return event.functionName == EventFunctionName ? event.stringParameter : event.functionName;
}

void AnimationEventHandler::OnAnimationEvent(const engine::AnimationEvent& event) { OnEvent(EventKeyOf(event)); }

void AnimationEventHandler::ForwardTo(std::vector<engine::Ref<AnimationEventHandler>> handlers,
                                      const std::string& eventKey) {
  if (forwardDepth >= MaxForwardDepth) {
    engine::ComponentLog::Error(*this, "handlers forward \"" + eventKey +
                                "\" to each other in a ring; it is dropped");
    return;
  }
  ++forwardDepth;
  // Taken by value: a handler may change the list it came from.
  for (const engine::Ref<AnimationEventHandler>& ref : handlers)
    if (AnimationEventHandler* handler = ref.Get(); handler && handler != this) handler->OnEvent(eventKey);
  --forwardDepth;
}
