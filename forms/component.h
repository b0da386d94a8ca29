#pragma once

#include <vector>

namespace forms {

enum class Operation { Insert, Remove };

// Base of the non-visual parts placed on a form. A component can ask another
// to tell it when that one goes away, so that it never keeps a reference to
// something already destroyed.
class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // `component` receives notification(*this, Operation::Remove) when this one
  // is destroyed. The link runs both ways, so whichever goes first unlinks.
  void freeNotification(Component& component);

 protected:
  // Sends the removal notices. A derived destructor calls it first, while the
  // receivers can still tell what kind of component is going.
  void destroying() noexcept;
  virtual void notification(Component& component, Operation operation);

 private:
  std::vector<Component*> freeNotifies_;
};

}  // namespace forms
