#pragma once
// Field changes of the cold-room window that several tests press with.
#include <utility>
#include <vector>

namespace refcalc::test {

// No load at all: envelope, goods, stock, door, people, lights and fans at zero, so every
// share is a share of no total.
inline const std::vector<std::pair<const char *, const char *>> kNoColdRoomLoad = {
    {"Edit8", "0"},  {"Edit9", "0"},  {"Edit12", "0"}, {"Edit15", "0"},
    {"Edit17", "0"}, {"Edit20", "0"}, {"Edit22", "0"}, {"Edit26", "0"}};

} // namespace refcalc::test
