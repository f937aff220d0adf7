#include "calc/CalcIO.h"

#include "base/Errors.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace refcalc {

std::string_view Lines::at(std::size_t i) const {
  if (i >= size())
    throw std::out_of_range("Lines::at");
  return (*this)[i];
}

Lines &Lines::operator=(const Lines &other) {
  if (this == &other)
    return *this;
  clear();
  if (other.size_ > capacity_)
    grow(other.size_);
  if (other.size_ > 0)
    std::memcpy(bytes_.get(), other.bytes_.get(), other.size_);
  size_ = other.size_;
  ends_ = other.ends_;
  return *this;
}

void Lines::grow(std::size_t bytes) {
  const std::size_t capacity = std::max(size_ + bytes, 2 * capacity_ + 256);
  auto grown = std::make_unique<char[]>(capacity);
  if (size_ > 0)
    std::memcpy(grown.get(), bytes_.get(), size_);
  bytes_ = std::move(grown);
  capacity_ = capacity;
}

std::vector<ListRow> FormFields::rows(const std::string &) const { return {}; }

std::span<const ListRow> FormFields::rowsView(const std::string &list,
                                              std::vector<ListRow> &scratch) const {
  scratch = rows(list);
  return scratch;
}

double FormFields::layerConductivity(int) const { return 1; }

FormFields::LayerEntry FormFields::layerEntry(int materialNumber) const {
  LayerEntry entry;
  entry.conductivity = layerConductivity(materialNumber);
  return entry;
}

std::string_view FormFields::textView(std::string_view component, std::string &scratch) const {
  scratch = text(std::string(component));
  return scratch;
}

namespace {

// The number of "Edit12" or "ComboBox3" written as the windows write it (no leading
// zero), when below `limit`; -1 for any other name.
template <std::size_t N>
inline int numberAfter(std::string_view name, const char (&prefix)[N], int limit) {
  constexpr std::size_t p = N - 1;
  if (name.size() <= p || name.size() > p + 2)
    return -1;
  for (std::size_t i = 0; i < p; ++i)
    if (name[i] != prefix[i])
      return -1;
  const char first = name[p];
  if (first < '1' || first > '9')
    return -1;
  int n = first - '0';
  if (name.size() == p + 2) {
    const char second = name[p + 1];
    if (second < '0' || second > '9')
      return -1;
    n = n * 10 + (second - '0');
  }
  return n < limit ? n : -1;
}

int editNumber(std::string_view name, int limit) { return numberAfter(name, "Edit", limit); }
int listNumber(std::string_view name, int limit) { return numberAfter(name, "ComboBox", limit); }

} // namespace

void MapFields::setText(std::string_view component, std::string_view value) {
  if (const int n = editNumber(component, kEdits); n >= 0) {
    edits_[n].set = true;
    edits_[n].value.assign(value);
    editsSet_ |= std::uint64_t{1} << n;
    return;
  }
  otherTexts_[std::string(component)] = std::string(value);
  othersSet_ = true;
}

void MapFields::setItem(std::string_view component, int index) {
  if (const int n = listNumber(component, kLists); n >= 0) {
    items_[n] = index;
    itemsSet_ |= std::uint32_t{1} << n;
    return;
  }
  otherItems_[std::string(component)] = index;
  othersSet_ = true;
}

void MapFields::restore(const MapFields &defaults) {
  if (!lists.empty() || !defaults.lists.empty()) // most windows have no lists
    lists = defaults.lists;
  evaporatorConductivity = defaults.evaporatorConductivity;
  condenserConductivity = defaults.condenserConductivity;
  refrigerantId = defaults.refrigerantId;
  insulation = defaults.insulation;
  insulationEntry = defaults.insulationEntry;
  for (std::uint64_t bits = editsSet_; bits != 0; bits &= bits - 1) {
    const auto n = static_cast<std::size_t>(std::countr_zero(bits));
    edits_[n] = defaults.edits_[n];
  }
  for (std::uint32_t bits = itemsSet_; bits != 0; bits &= bits - 1) {
    const auto n = static_cast<std::size_t>(std::countr_zero(bits));
    items_[n] = defaults.items_[n];
  }
  if (othersSet_) {
    otherTexts_ = defaults.otherTexts_;
    otherItems_ = defaults.otherItems_;
  }
  editsSet_ = 0;
  itemsSet_ = 0;
  othersSet_ = false;
}

const std::string *MapFields::find(std::string_view component) const {
  if (const int n = editNumber(component, kEdits); n >= 0)
    return edits_[n].set ? &edits_[n].value : nullptr;
  const auto it = otherTexts_.find(std::string(component));
  return it == otherTexts_.end() ? nullptr : &it->second;
}

bool MapFields::hasText(std::string_view component) const { return find(component) != nullptr; }

std::string MapFields::text(const std::string &component) const {
  if (const std::string *t = find(component))
    return *t;
  throw std::logic_error("no field " + component);
}

std::string_view MapFields::textView(std::string_view component, std::string &) const {
  if (const std::string *t = find(component))
    return *t;
  throw std::logic_error("no field " + std::string(component));
}

int MapFields::itemIndex(const std::string &component) const {
  if (const int n = listNumber(component, kLists); n >= 0) {
    if (items_[n])
      return *items_[n];
  } else if (const auto it = otherItems_.find(component); it != otherItems_.end()) {
    return it->second;
  }
  throw std::logic_error("no list " + component);
}

std::vector<ListRow> MapFields::rows(const std::string &list) const {
  const auto it = lists.find(list);
  return it == lists.end() ? std::vector<ListRow>() : it->second;
}

std::span<const ListRow> MapFields::rowsView(const std::string &list,
                                             std::vector<ListRow> &) const {
  const auto it = lists.find(list);
  return it == lists.end() ? std::span<const ListRow>() : std::span<const ListRow>(it->second);
}

double MapFields::layerConductivity(int materialNumber) const {
  return insulation ? insulation(materialNumber) : 1;
}

FormFields::LayerEntry MapFields::layerEntry(int materialNumber) const {
  return insulationEntry ? insulationEntry(materialNumber) : FormFields::layerEntry(materialNumber);
}

void CalcOutput::failed(const UserError &error) { message(error.text()); }

} // namespace refcalc
