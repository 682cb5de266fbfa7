#pragma once
// A live scene on an engine with a virtual clock, scripted touches and an event system, plus
// helpers that build canvases and graphics and a behaviour that writes down the pointer
// events it receives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/IBeginDragHandler.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IEndDragHandler.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace uitest {

using namespace engine;

// Every pointer event it gets, as "name:Kind", into a shared log.
class PointerRecorder : public Behaviour,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IPointerEnterHandler,
                        public IPointerExitHandler {
  ENGINE_TYPE(PointerRecorder)

 public:
  void OnPointerDown(const PointerEventData& e) override { Note("Down", e); }
  void OnPointerUp(const PointerEventData& e) override { Note("Up", e); }
  void OnPointerClick(const PointerEventData& e) override { Note("Click", e); }
  void OnPointerEnter(const PointerEventData& e) override { Note("Enter", e); }
  void OnPointerExit(const PointerEventData& e) override { Note("Exit", e); }

  std::vector<std::string>* log = nullptr;
  PointerEventData last;

 private:
  void Note(const char* kind, const PointerEventData& e) {
    last = e;
    if (log) log->push_back(Name() + ":" + kind);
  }
};

// Records drags, with the finger's position at each event.
class DragRecorder : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  ENGINE_TYPE(DragRecorder)

 public:
  void OnBeginDrag(const PointerEventData& e) override { Note("BeginDrag", e); }
  void OnDrag(const PointerEventData& e) override { Note("Drag", e); }
  void OnEndDrag(const PointerEventData& e) override { Note("EndDrag", e); }

  std::vector<std::string>* log = nullptr;
  std::vector<Vector2> positions;

 private:
  void Note(const char* kind, const PointerEventData& e) {
    positions.push_back(e.position);
    if (log) log->push_back(Name() + ":" + kind);
  }
};

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::Reset();
    scene = std::make_unique<Scene>("Ui", true);
    engineLoop = std::make_unique<Engine>(std::make_unique<VirtualClock>(1.0 / 60.0), scene.get());
    input = std::make_unique<InputSystem>(&script);
    events = std::make_unique<EventSystem>();
    engineLoop->AddSystem(input.get());
    engineLoop->AddSystem(events.get());
  }
  void TearDown() override {
    events.reset();
    input.reset();
    engineLoop.reset();
    scene.reset();
    Screen::Reset();
  }

  void Frame() { engineLoop->RunFrame(); }
  void Frames(int n) { engineLoop->RunFrames(n); }

  // A root canvas covering the screen; with a reference resolution it scales like a phone
  // layout authored at that size.
  Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0, Vector2 reference = Vector2(0.f)) {
    GameObject* go = scene->CreateGameObject(name);
    RectTransform::Ensure(go);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    if (reference.x > 0) go->AddComponent<CanvasScaler>()->SetReferenceResolution(reference);
    return canvas;
  }

  // A rect with both anchors at `anchor`, pivot in the middle unless given.
  RectTransform* MakeRect(const std::string& name, Component* parent, Vector2 anchor, Vector2 position, Vector2 size,
                          Vector2 pivot = Vector2(0.5f)) {
    GameObject* go = scene->CreateGameObject(name);
    go->transform()->SetParent(parent->transform(), false);
    auto* rt = RectTransform::Ensure(go);
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
  }

  // An image whose lower-left corner is at `corner` on an unscaled canvas.
  Image* MakeImage(const std::string& name, Component* parent, Vector2 corner, Vector2 size) {
    RectTransform* rt = MakeRect(name, parent, Vector2(0.f), corner, size, Vector2(0.f));
    return rt->gameObject()->AddComponent<Image>();
  }

  PointerRecorder* Record(Component* on) {
    auto* r = on->gameObject()->AddComponent<PointerRecorder>();
    r->log = &log;
    return r;
  }

  std::unique_ptr<Scene> scene;
  std::unique_ptr<Engine> engineLoop;
  ScriptedInput script;
  std::unique_ptr<InputSystem> input;
  std::unique_ptr<EventSystem> events;
  std::vector<std::string> log;
};

}  // namespace uitest
