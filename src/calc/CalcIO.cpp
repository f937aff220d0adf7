#include "calc/CalcIO.h"

#include "calc/Errors.h"

#include <stdexcept>

namespace refcalc {

std::vector<ListRow> FormFields::rows(const std::string &) const { return {}; }

double FormFields::layerConductivity(int) const { return 1; }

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

std::vector<ListRow> MapFields::rows(const std::string &list) const {
  const auto it = lists.find(list);
  return it == lists.end() ? std::vector<ListRow>() : it->second;
}

double MapFields::layerConductivity(int materialNumber) const {
  return insulation ? insulation(materialNumber) : 1;
}

void runPress(const std::function<void()> &press, CalcOutput &out) {
  try {
    press();
  } catch (const UserError &e) {
    out.message(e.text());
  }
}

} // namespace refcalc
