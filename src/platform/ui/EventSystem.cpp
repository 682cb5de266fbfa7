/*
 * Follows each finger from touch down to lift and turns it into handler calls. BeginFrame passes
 * every touch to Process, which raycasts it, updates the hover chain and then acts on the phase. A
 * finger's PointerEventData lives in _pointers from Began until Ended or Canceled, and Release
 * finishes its press and drag. Handlers can destroy objects or change the selection, so objects
 * are held as Ref and read again after calls. Text and keys bypass touches and go straight to the
 * selected object.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/input/Input.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/IBeginDragHandler.h"
#include "platform/ui/IDeselectHandler.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IEndDragHandler.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/ISelectHandler.h"
#include "platform/ui/ITextInputHandler.h"

namespace engine {
namespace {
EventSystem* g_current = nullptr;
// The dpi the drag threshold is authored for.
constexpr float ReferenceDpi = 160.f;

template <class Handler>
bool HasHandler(GameObject* go) {
  for (Component* c : go->Components())
    if (dynamic_cast<Handler*>(c) && c->IsActiveAndEnabled()) return true;
  return false;
}

// The first object from go upwards with an enabled handler of that kind.
template <class Handler>
GameObject* FindHandler(GameObject* go) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->Parent())
    if (HasHandler<Handler>(t->gameObject())) return t->gameObject();
  return nullptr;
}

// Calls every enabled handler of that kind on the object; a handler may destroy things, so
// the list is copied and each component is checked before its call.
template <class Handler, class F>
bool Execute(GameObject* go, F&& call) {
  if (!go) return false;
  std::vector<Ref<Component>> components(go->Components().begin(), go->Components().end());
  bool any = false;
  for (const Ref<Component>& ref : components) {
    Component* c = ref.Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<Handler*>(c)) {
      call(*h);
      any = true;
    }
  }
  return any;
}

// Runs from the object itself up to its root; UpdateHover reads it backwards to get the outermost
// first.
std::vector<Ref<GameObject>> Chain(GameObject* go) {
  std::vector<Ref<GameObject>> chain;
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->Parent()) chain.emplace_back(t->gameObject());
  return chain;
}

bool InChain(const std::vector<Ref<GameObject>>& chain, GameObject* go) {
  return std::any_of(chain.begin(), chain.end(), [go](const Ref<GameObject>& r) { return r.Get() == go; });
}
}  // namespace

EventSystem::EventSystem() { g_current = this; }

EventSystem::~EventSystem() {
  // An older system that dies leaves a newer current one in place. When the current one dies,
  // there is none until another is made or MakeCurrent is called.
  if (g_current == this) g_current = nullptr;
  if (Engine* engine = Engine::Current()) engine->RemoveSystem(this);
}

EventSystem* EventSystem::Current() { return g_current; }
void EventSystem::MakeCurrent() { g_current = this; }

void EventSystem::SetDragThreshold(float pixelsAt160Dpi) {
  if (!(std::isfinite(pixelsAt160Dpi) && pixelsAt160Dpi >= 0.f)) {
    Log::Error("EventSystem: drag threshold must be zero or more; keeping " + std::to_string(_dragThreshold));
    return;
  }
  _dragThreshold = pixelsAt160Dpi;
}

// A threshold of 10 on a 480 dpi screen is 10 * 480 / 160 = 30 pixels.
float EventSystem::DragThresholdPixels() const { return _dragThreshold * Screen::Dpi() / ReferenceDpi; }

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPosition) const {
  std::vector<RaycastResult> hits;
  std::vector<Canvas*> canvases = Canvas::ActiveCanvases();
  // Topmost canvas first; among equal orders the later one draws on top.
  std::reverse(canvases.begin(), canvases.end());
  for (Canvas* canvas : canvases) {
    // Layout is brought up to date before the hit tests, so they use the positions of this moment.
    canvas->UpdateLayout();
    std::vector<Graphic*> graphics = canvas->GraphicsInDrawOrder();
    // What is drawn last lies on top, so the walk runs backwards; depth keeps the index in draw
    // order, which makes a higher depth nearer within a canvas.
    for (int i = static_cast<int>(graphics.size()) - 1; i >= 0; --i) {
      Graphic* g = graphics[i];
      if (!g->RaycastTarget() || !CanvasGroup::GroupsBlockRaycasts(g->gameObject())) continue;
      if (!GraphicRaycaster::AllowsHits(g)) continue;
      if (!g->Raycast(screenPosition)) continue;
      RaycastResult r;
      r.gameObject = g->gameObject();
      r.graphic = g;
      r.canvas = canvas;
      r.sortingOrder = canvas->SortingOrder();
      r.depth = i;
      r.screenPosition = screenPosition;
      hits.push_back(r);
    }
  }
  return hits;
}

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
  auto it = _over.find(fingerId);
  return it != _over.end() && it->second.Get() != nullptr;
}

const PointerEventData* EventSystem::PointerData(int fingerId) const {
  auto it = _pointers.find(fingerId);
  return it == _pointers.end() ? nullptr : &it->second;
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
  GameObject* old = _selected.Get();
  if (old == selected) return;
  PointerEventData data;
  // Stored before any handler runs, so a handler asking for the selection sees the new one, and
  // selecting the same object again returns early.
  _selected = selected;
  if (old) Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(data); });
  // A deselect handler may have picked another object; do not undo that.
  if (selected && _selected.Get() == selected)
    Execute<ISelectHandler>(selected, [&](ISelectHandler& h) { h.OnSelect(data); });
}

void EventSystem::TextInput(const std::string& utf8) {
  if (utf8.empty()) return;
  // With nothing selected Execute gets null and the text is dropped.
  Execute<ITextInputHandler>(_selected.Get(), [&](ITextInputHandler& h) { h.OnTextInput(utf8); });
}

void EventSystem::KeyInput(Key key) {
  Execute<ITextInputHandler>(_selected.Get(), [&](ITextInputHandler& h) { h.OnKeyInput(key); });
}

void EventSystem::BeginFrame() {
  // Emptied here and not when a finger lifts, so IsPointerOverGameObject still answers for a
  // finger that lifted this frame.
  _over.clear();
  // A copy: handlers may start or end things that touch the input system.
  std::vector<Touch> touches = Input::Touches();
  for (const Touch& t : touches) Process(t);
  // Fingers the input system no longer reports (it was replaced) are let go quietly.
  for (auto it = _pointers.begin(); it != _pointers.end();) {
    bool seen = std::any_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == it->first; });
    if (seen) {
      ++it;
      continue;
    }
    // Being treated as canceled, the finger still sends pointer up and end drag, but no click; its
    // hover entry is dropped without pointer exit.
    Release(it->second, nullptr, true);
    _hovered.erase(it->first);
    it = _pointers.erase(it);
  }
}

// Compares the old and new parent chains and tells only the objects in one of them. Sliding from
// button A to button B in the same panel sends exit to A and enter to B, while the panel hears
// nothing.
void EventSystem::UpdateHover(PointerEventData& data, GameObject* over) {
  std::vector<Ref<GameObject>>& old = _hovered[data.pointerId];
  std::vector<Ref<GameObject>> now = Chain(over);
  for (const Ref<GameObject>& r : old)
    if (GameObject* go = r.Get(); go && !InChain(now, go))
      Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  // Outermost first, so a panel hears of the finger before the button inside it.
  for (auto it = now.rbegin(); it != now.rend(); ++it)
    if (GameObject* go = it->Get(); go && !InChain(old, go))
      Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
  old = std::move(now);
  data.pointerEnter = over;
}

void EventSystem::Process(const Touch& touch) {
  auto found = _pointers.find(touch.fingerId);
  if (found == _pointers.end()) {
    // A finger that was down before this system started is not ours to follow.
    if (touch.phase != TouchPhase::Began) return;
    found = _pointers.emplace(touch.fingerId, PointerEventData{}).first;
  }
  // References into a std::map survive insertions and the erasing of other entries, so data holds
  // until this finger's own entry is erased.
  PointerEventData& data = found->second;
  data.pointerId = touch.fingerId;
  data.position = touch.position;
  data.delta = touch.deltaPosition;

  std::vector<RaycastResult> hits = RaycastAll(touch.position);
  // Only the topmost hit counts. A graphic without handlers still covers what is behind it, since
  // the later searches climb its parents and not the other hits.
  data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
  _over[touch.fingerId] = over;

  switch (touch.phase) {
    case TouchPhase::Began: {
      UpdateHover(data, over);
      data.pressPosition = touch.position;
      data.delta = Vector2(0.f);
      data.clickCount = touch.tapCount;
      data.eligibleForClick = true;
      data.dragging = false;
      data.pointerPressRaycast = data.pointerCurrentRaycast;
      // Pressing anything but the selected object takes the selection away.
      if (_selected.Get() && FindHandler<ISelectHandler>(over) != _selected.Get()) SetSelectedGameObject(nullptr);
      // An object that handles pointer down takes the press. Without one, the nearest click
      // handler becomes the press target, so it can still get its click on release.
      GameObject* press = FindHandler<IPointerDownHandler>(over);
      if (press) Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
      else press = FindHandler<IPointerClickHandler>(over);
      data.pointerPress = press;
      data.rawPointerPress = over;
      // Looked up apart from the press, so a button can hold the press while the scroll area
      // around it waits for a drag.
      data.pointerDrag = FindHandler<IDragHandler>(over);
      return;
    }
    case TouchPhase::Moved:
    case TouchPhase::Stationary: {
      // Done for a still finger too, because the interface may move underneath it.
      UpdateHover(data, over);
      bool moving = touch.phase == TouchPhase::Moved;
      GameObject* drag = data.pointerDrag.Get();
      // Distance is measured from the press point, not per frame: with a threshold of 10 pixels,
      // two moves of 6 the same way give 6, then 12, and the drag begins on the second.
      if (drag && !data.dragging && moving &&
          glm::distance(data.pressPosition, data.position) >= DragThresholdPixels()) {
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
        // When the same object takes press and drag, it keeps the press: pointer up waits for the
        // lift, and a click is still possible.
        if (data.pointerPress.Get() != drag) {
          if (GameObject* press = data.pointerPress.Get())
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
          data.eligibleForClick = false;
          data.pointerPress = nullptr;
          data.rawPointerPress = nullptr;
        }
      }
      // Read again because the begin handler may have destroyed the object. The first drag call
      // comes in the same frame as begin drag.
      if (data.dragging && moving && (drag = data.pointerDrag.Get()))
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
      return;
    }
    case TouchPhase::Ended:
    case TouchPhase::Canceled: {
      // The order on lifting is up, click, end drag, then exit. The entry is erased last, because
      // data refers into it.
      Release(data, over, touch.phase == TouchPhase::Canceled);
      UpdateHover(data, nullptr);
      _hovered.erase(touch.fingerId);
      _pointers.erase(found);
      return;
    }
  }
}

// Ends the press and the drag of one finger; the caller erases the entry. A canceled touch gets up
// and end drag but no click.
void EventSystem::Release(PointerEventData& data, GameObject* over, bool canceled) {
  GameObject* press = data.pointerPress.Get();
  if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  press = data.pointerPress.Get();  // the up handler may have destroyed it
  // The click handler found under the finger must be the press object itself. If a child took the
  // press through pointer down and only its parent handles clicks, no click is sent.
  if (!canceled && press && data.eligibleForClick && FindHandler<IPointerClickHandler>(over) == press)
    Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  if (data.dragging)
    if (GameObject* drag = data.pointerDrag.Get())
      Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
  data.pointerDrag = nullptr;
  data.dragging = false;
  data.eligibleForClick = false;
}

}  // namespace engine
