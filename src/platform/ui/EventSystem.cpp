#include "platform/ui/EventSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/EventDispatch.h"
#include "platform/ui/IBeginDragHandler.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IEndDragHandler.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/InterfaceRect.h"
#include "platform/ui/MainButton.h"

#include <set>

namespace {

// Built on first use, so the list exists however early a system is enabled.
std::vector<Ref<EventSystem>>& Systems() {
    static std::vector<Ref<EventSystem>> systems;
    return systems;
}

}  // namespace

EventSystem* EventSystem::current() {
    std::erase_if(Systems(), [](const Ref<EventSystem>& s) { return !s; });
    // Entries stand in the order they were enabled, so of several active systems the earliest
    // wins.
    for (const Ref<EventSystem>& s : Systems())
        if (s->isActiveAndEnabled()) return s.get();
    return nullptr;
}

EventSystem::EventSystem(const EventSystem& other) : Behaviour(other), pixelDragThreshold(other.pixelDragThreshold) {}

void EventSystem::OnEnable() { Systems().emplace_back(this); }

void EventSystem::OnDisable() {
    std::erase_if(Systems(), [this](const Ref<EventSystem>& s) { return !s || s.get() == this; });
    if (walkingPointers_) {
        letGoPending_ = true;
        return;
    }
    LetGoOfEveryFinger();
}

void EventSystem::LetGoOfEveryFinger() {
    letGoPending_ = false;
    // Taken out first: a handler told of the release may switch this system on and off again.
    std::map<int, PointerEventData> held;
    held.swap(pointers_);
    for (auto& [id, data] : held) Release(data, true);
}

bool EventSystem::LetGoIfSwitchedOff() {
    if (!letGoPending_) return false;
    walkingPointers_ = false;
    LetGoOfEveryFinger();
    return true;
}

void EventSystem::Update() {
    if (Input::GetKeyDown(KeyCode::Return)) PressMainButton();
    walkingPointers_ = true;
    std::set<int> seen;
    for (const Touch& touch : Input::touches()) {
        seen.insert(touch.fingerId);
        auto [it, isNew] = pointers_.try_emplace(touch.fingerId, this);
        PointerEventData& data = it->second;
        // A finger already down when this system started is followed but presses nothing.
        if (isNew || touch.phase == TouchStage::Began) {
            data = PointerEventData(this);
            data.pointerId = touch.fingerId;
            data.position = data.pressPosition = touch.position;
        }
        if (touch.phase == TouchStage::Began) {
            Press(data);
            if (LetGoIfSwitchedOff()) return;
            continue;
        }
        Move(data, touch.position, touch.phase == TouchStage::Ended);
        if (touch.phase == TouchStage::Ended || touch.phase == TouchStage::Canceled) {
            Release(data, touch.phase == TouchStage::Canceled);
            pointers_.erase(it);
        }
        if (LetGoIfSwitchedOff()) return;
    }
    // A finger that vanished without ending (the source was swapped) lets go too.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (seen.contains(it->first)) {
            ++it;
            continue;
        }
        Release(it->second, true);
        it = pointers_.erase(it);
        if (LetGoIfSwitchedOff()) return;
    }
    walkingPointers_ = false;
}

void EventSystem::PressMainButton() {
    for (const UI::MainButton* main : FindComponents<UI::MainButton>()) {
        SceneObject& object = main->sceneObject();
        const auto* button = object.GetComponent<UI::Button>();
        const auto* rect = object.GetComponent<InterfaceRect>();
        if (!main->enabled() || !button || !button->IsInteractable() || !rect) continue;
        // Pressed only where a finger could press it: a panel or an advert over it hides it.
        PointerEventData data(this);
        data.position = data.pressPosition = rect->screenRect().center();
        data.pointerCurrentRaycast = data.pointerPressRaycast = TopHit(data.position);
        if (EventDispatch::GetEventHandler<IPointerClickHandler>(data.pointerCurrentRaycast.sceneObject.get()) !=
            &object)
            continue;
        data.eligibleForClick = true;
        data.pointerPress = &object;
        // Down, up and click, as a finger's tap: a button guarded after a screen change refuses the press.
        EventDispatch::Execute(&object, data, &IPointerDownHandler::OnPointerDown);
        EventDispatch::Execute(&object, data, &IPointerUpHandler::OnPointerUp);
        EventDispatch::Execute(&object, data, &IPointerClickHandler::OnPointerClick);
        return;
    }
}

void EventSystem::Press(PointerEventData& data) {
    data.delta = {};
    data.pointerCurrentRaycast = data.pointerPressRaycast = TopHit(data.position);
    SceneObject* hit = data.pointerCurrentRaycast.sceneObject.get();
    data.rawPointerPress = hit;
    data.eligibleForClick = true;

    SceneObject* pressed = EventDispatch::GetEventHandler<IPointerDownHandler>(hit);
    // Lets an object that handles only clicks be pressed; Execute below then finds no down handler
    // on it and calls nothing.
    if (!pressed) pressed = EventDispatch::GetEventHandler<IPointerClickHandler>(hit);
    // Pressing anything else drops the focus; a button that takes the press selects itself.
    if (pressed != selected_.get()) selected_ = nullptr;
    data.pointerPress = pressed;
    // Looked up apart from the press, so a button can be pressed while the row around it is what
    // gets dragged.
    data.pointerDrag = EventDispatch::GetEventHandler<IDragHandler>(hit);
    EventDispatch::Execute(pressed, data, &IPointerDownHandler::OnPointerDown);
}

void EventSystem::Move(PointerEventData& data, Vector2 position, bool lifting) {
    data.delta = position - data.position;
    data.position = position;
    SceneObject* drag = data.pointerDrag.get();
    // Only the click of a lifted finger and the drag handlers look at what is under the pointer;
    // a finger held down through a race would otherwise search the interface every frame.
    if (lifting || drag) data.pointerCurrentRaycast = TopHit(position);
    if (!drag) return;
    if (!data.dragging && glm::length(glm::vec2(position - data.pressPosition)) >= pixelDragThreshold) {
        data.dragging = true;
        // A finger that drags (a row of cards) has not tapped what it first pressed.
        data.eligibleForClick = false;
        EventDispatch::Execute(drag, data, &IBeginDragHandler::OnBeginDrag);
    }
    if (data.dragging && data.delta != glm::vec2(0.0f)) EventDispatch::Execute(drag, data, &IDragHandler::OnDrag);
}

void EventSystem::Release(PointerEventData& data, bool canceled) {
    SceneObject* pressed = data.pointerPress.get();
    // The up goes to the pressed object wherever the finger is now, even when the touch was
    // canceled.
    EventDispatch::Execute(pressed, data, &IPointerUpHandler::OnPointerUp);
    SceneObject* under = EventDispatch::GetEventHandler<IPointerClickHandler>(data.pointerCurrentRaycast.sceneObject.get());
    // A click needs the finger to end on the object it pressed; sliding off and letting go
    // elsewhere gives only the up.
    if (!canceled && pressed && pressed == under && data.eligibleForClick)
        EventDispatch::Execute(pressed, data, &IPointerClickHandler::OnPointerClick);
    if (data.dragging) EventDispatch::Execute(data.pointerDrag.get(), data, &IEndDragHandler::OnEndDrag);
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.pointerDrag = nullptr;
}

RaycastResult EventSystem::TopHit(Vector2 position) const {
    const std::vector<RaycastResult> hits = RaycastAll(position);
    return hits.empty() ? RaycastResult{} : hits.front();
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
    const CanvasSystem* system = Engine::Get().FindSystem<CanvasSystem>();
    if (!system) return;
    // Asked several times a frame while a finger is down: the buffer is kept between calls.
    static std::vector<RaycastResult> hits;
    hits.clear();
    raycasts_.Raycast(system->canvases(), data.position, hits);
    results.insert(results.end(), hits.rbegin(), hits.rend());
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    PointerEventData data;
    data.position = screenPoint;
    std::vector<RaycastResult> results;
    RaycastAll(data, results);
    return results;
}
