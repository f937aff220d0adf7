#include "calc/CalcIO.h"

#include "calc/Errors.h"

#include <stdexcept>

namespace refcalc {

void MapFields::setText(const std::string &component, const std::string &value) {
  texts[component] = value;
}

void MapFields::setItem(const std::string &component, int index) { items[component] = index; }

std::string MapFields::text(const std::string &component) const {
  const auto it = texts.find(component);
  if (it == texts.end())
    throw std::logic_error("no field " + component);
  return it->second;
}

int MapFields::itemIndex(const std::string &component) const {
  const auto it = items.find(component);
  if (it == items.end())
    throw std::logic_error("no list " + component);
  return it->second;
}

void runPress(const std::function<void()> &press, CalcOutput &out) {
  try {
    press();
  } catch (const UserError &e) {
    out.message(e.text());
  }
}

} // namespace refcalc
