#pragma once
// Ownership moves of the engine, spelt out: an owner holds std::unique_ptr, and these say at
// the call which object ends and which one takes its place.

#include <memory>
#include <utility>

namespace xls {

template <class T>
void FreeObject(std::unique_ptr<T> object) {
  object.reset();
}

// The variable is cleared before the object ends, so a destructor that looks back at the
// variable already finds it empty.
template <class T>
void FreeAndNilObject(std::unique_ptr<T>& variable) {
  std::unique_ptr<T> held = std::move(variable);
  variable = nullptr;
  held.reset();
}

// Frees what target held, moves source's object into target and leaves source empty.
template <class T>
void ReplaceOwnedObject(std::unique_ptr<T>& target, std::unique_ptr<T>& source) {
  if (&target == &source) return;
  std::unique_ptr<T> old = std::move(target);
  target = std::move(source);
  source = nullptr;
  old.reset();
}

}  // namespace xls
