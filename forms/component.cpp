#include "forms/component.h"

#include <algorithm>

namespace forms {
namespace {

void unlink(std::vector<Component*>& list, const Component* component) {
  list.erase(std::remove(list.begin(), list.end(), component), list.end());
}

}  // namespace

Component::~Component() { destroying(); }

void Component::freeNotification(Component& component) {
  if (&component == this) return;
  if (std::find(freeNotifies_.begin(), freeNotifies_.end(), &component) == freeNotifies_.end()) {
    freeNotifies_.push_back(&component);
  }
  auto& back = component.freeNotifies_;
  if (std::find(back.begin(), back.end(), this) == back.end()) back.push_back(this);
}

void Component::destroying() noexcept {
  // Taken one at a time from the live list: a notification may destroy
  // another receiver, which then unlinks itself.
  while (!freeNotifies_.empty()) {
    Component* receiver = freeNotifies_.back();
    freeNotifies_.pop_back();
    unlink(receiver->freeNotifies_, this);
    receiver->notification(*this, Operation::Remove);
  }
}

void Component::notification(Component&, Operation) {}

}  // namespace forms
