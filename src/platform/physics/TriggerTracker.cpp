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
  found_.clear();
  for (auto [trigger, other] : overlaps) {
    // A trigger-trigger pair is found from both sides: key it by the lower creation index.
    Collider* a = trigger;
    Collider* b = other;
    if (b->isTrigger && b->creationIndex() < a->creationIndex()) std::swap(a, b);
    found_.push_back(Found{a->creationIndex(), b->creationIndex(), a, b, a->activationCount(), b->activationCount()});
  }
  auto before = [](const auto& x, const auto& y) { return x.keyA != y.keyA ? x.keyA < y.keyA : x.keyB < y.keyB; };
  // Both creation indices in one word where they fit (they always do in practice): a sort of
  // small records on one key.
  bool packable = true;
  for (const Found& f : found_) packable &= (f.keyA >> 32) == 0 && (f.keyB >> 32) == 0;
  if (packable) {
    order_.clear();
    for (size_t k = 0; k < found_.size(); ++k) order_.emplace_back(found_[k].keyA << 32 | found_[k].keyB, static_cast<uint32_t>(k));
    std::sort(order_.begin(), order_.end());
    sorted_.clear();
    for (auto [key, k] : order_)
      if (sorted_.empty() || sorted_.back().keyA != found_[k].keyA || sorted_.back().keyB != found_[k].keyB)
        sorted_.push_back(found_[k]);
    found_.swap(sorted_);
  } else {
    std::sort(found_.begin(), found_.end(), before);
    found_.erase(std::unique(found_.begin(), found_.end(),
                             [](const Found& x, const Found& y) { return x.keyA == y.keyA && x.keyB == y.keyB; }),
                 found_.end());
  }

  // Walk the pairs of the last step and this one side by side, both in key order.
  next_.clear();
  exits_.clear();
  arrivals_.clear();
  auto exitIfLive = [&](Pair& old) {
    if (live(old.a, old.aActivation) && live(old.b, old.bActivation)) exits_.push_back(std::move(old));
  };
  size_t i = 0;
  for (const Found& f : found_) {
    while (i < inside_.size() && before(inside_[i], f)) exitIfLive(inside_[i++]);
    if (i < inside_.size() && inside_[i].keyA == f.keyA && inside_[i].keyB == f.keyB) {
      Pair& old = inside_[i++];
      if (old.aActivation == f.aActivation && old.bActivation == f.bActivation) {
        arrivals_.emplace_back(next_.size(), Event::Stay);
        next_.push_back(std::move(old));
        continue;
      }
      exitIfLive(old);
    }
    arrivals_.emplace_back(next_.size(), Event::Enter);
    next_.push_back(Pair{f.keyA, f.keyB, Ref<Collider>(f.a), Ref<Collider>(f.b), f.aActivation, f.bActivation});
  }
  while (i < inside_.size()) exitIfLive(inside_[i++]);
  inside_.swap(next_);
  next_.clear();

  for (const Pair& pair : exits_) deliver(pair, Event::Exit);
  exits_.clear();
  for (auto [index, event] : arrivals_) deliver(inside_[index], event);
}

void TriggerTracker::deliver(const Pair& pair, Event event) {
  if (Collider* a = pair.a.tryGet())
    if (Collider* b = pair.b.tryGet()) deliverTo(*a, *b, event);
  if (Collider* b = pair.b.tryGet())
    if (Collider* a = pair.a.tryGet()) deliverTo(*b, *a, event);
}

void TriggerTracker::deliverTo(Collider& self, Collider& other, Event event) {
  // The components the object has now; those its hooks add hear from the next step on. Nothing
  // is freed before the end of the frame, so the list holds while the hooks run.
  const auto& components = self.gameObject().components();
  const size_t count = components.size();
  Collider* o = &other;
  for (size_t i = 0; i < count && i < components.size(); ++i) {
    Component* c = components[i].get();
    if (!c->started() || !c->isActiveAndEnabled()) continue;
    switch (event) {
      case Event::Enter: Engine::guarded(c, "trigger enter", [c, o] { c->onTriggerEnter(*o); }); break;
      case Event::Stay: Engine::guarded(c, "trigger stay", [c, o] { c->onTriggerStay(*o); }); break;
      case Event::Exit: Engine::guarded(c, "trigger exit", [c, o] { c->onTriggerExit(*o); }); break;
    }
  }
}

}  // namespace tl
