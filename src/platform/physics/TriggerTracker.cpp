/*
 * Compares this step's overlapping pairs with those of the step before and tells the components of
 * both objects what began, lasted or ended. The new map is stored and the events are complete
 * before the first callback runs, so a callback cannot disturb a map that is still being walked.
 * Colliders are held through Ref and looked up again before delivery, since earlier callbacks may
 * have destroyed them.
 */
#include "platform/physics/TriggerTracker.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"

namespace tl {

namespace {
// A changed activation count means the collider was switched off and on since the pair was
// recorded, so the old stay is over.
bool live(const Ref<Collider>& c, uint32_t activation) {
  Collider* p = c.tryGet();
  return p && p->isActiveAndEnabled() && p->activationCount() == activation;
}
}  // namespace

void TriggerTracker::update(const std::vector<std::pair<Collider*, Collider*>>& overlaps) {
  std::map<std::pair<uint64_t, uint64_t>, Pair> next;
  for (auto [trigger, other] : overlaps) {
    // A trigger-trigger pair is found from both sides: key it by the lower creation index.
    Collider* a = trigger;
    Collider* b = other;
    if (b->isTrigger && b->creationIndex() < a->creationIndex()) std::swap(a, b);
    // Colliders 3 and 7, both triggers, give the key (3, 7) from either side, and emplace drops
    // the second find.
    next.emplace(std::make_pair(a->creationIndex(), b->creationIndex()),
                 Pair{Ref<Collider>(a), Ref<Collider>(b), a->activationCount(), b->activationCount()});
  }

  std::vector<std::pair<Pair, Event>> events;
  for (auto& [key, pair] : inside_) {
    auto found = next.find(key);
    const bool same = found != next.end() && found->second.aActivation == pair.aActivation &&
                      found->second.bActivation == pair.bActivation;
    if (!same && live(pair.a, pair.aActivation) && live(pair.b, pair.bActivation))
      events.emplace_back(pair, Event::Exit);
  }
  for (auto& [key, pair] : next) {
    auto found = inside_.find(key);
    const bool same = found != inside_.end() && found->second.aActivation == pair.aActivation &&
                      found->second.bActivation == pair.bActivation;
    events.emplace_back(pair, same ? Event::Stay : Event::Enter);
  }
  inside_ = std::move(next);
  for (auto& [pair, event] : events) deliver(pair, event);
}

void TriggerTracker::deliver(const Pair& pair, Event event) {
  if (Collider* a = pair.a.tryGet())
    if (Collider* b = pair.b.tryGet()) deliverTo(*a, *b, event);
  if (Collider* b = pair.b.tryGet())
    if (Collider* a = pair.a.tryGet()) deliverTo(*b, *a, event);
}

void TriggerTracker::deliverTo(Collider& self, Collider& other, Event event) {
  std::vector<Ref<Component>> receivers;
  // The receivers are collected first because a callback may add or remove components of the
  // object being walked.
  for (const auto& c : self.gameObject().components()) receivers.emplace_back(c.get());
  Ref<Collider> otherRef(&other);
  for (auto& ref : receivers) {
    Component* c = ref.tryGet();
    Collider* o = otherRef.tryGet();
    if (!c || !o || !c->started() || !c->isActiveAndEnabled()) continue;
    switch (event) {
      case Event::Enter: Engine::guarded(c, "trigger enter", [c, o] { c->onTriggerEnter(*o); }); break;
      case Event::Stay: Engine::guarded(c, "trigger stay", [c, o] { c->onTriggerStay(*o); }); break;
      case Event::Exit: Engine::guarded(c, "trigger exit", [c, o] { c->onTriggerExit(*o); }); break;
    }
  }
}

}  // namespace tl
