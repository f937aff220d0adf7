#include "calc/CalcIO.h"

#include "calc/Errors.h"

#include <stdexcept>

namespace refcalc {

void MapFields::setText(const std::string &component, const std::string &value) {
  for (auto &[name, text] : texts) {
    if (name == component) {
      text = value;
      return;
    }
  }
  texts.emplace_back(component, value);
}

void MapFields::setItem(const std::string &component, int index) {
  for (auto &[name, item] : items) {
    if (name == component) {
      item = index;
      return;
    }
  }
  items.emplace_back(component, index);
}

std::string MapFields::text(const std::string &component) const {
  for (const auto &[name, text] : texts)
    if (name == component)
      return text;
  throw std::logic_error("no field " + component);
}

int MapFields::itemIndex(const std::string &component) const {
  for (const auto &[name, item] : items)
    if (name == component)
      return item;
  throw std::logic_error("no list " + component);
}

void runPress(const std::function<void()> &press, CalcOutput &out) {
  try {
    press();
  } catch (const UserError &e) {
    out.message(e.what());
  }
}

} // namespace refcalc
