#pragma once
// Drops every entry of a render list whose finished flag is set by moving
// the last entry into its place: no entry is copied more than once, and the
// order of the others is not kept. The entries are not deleted (the list
// does not own them). Answers true when the list is left empty. A list is
// a vector or a fixed list of pointers.

#include <cstddef>

template <class List>
bool suDropFinished(List& list) {
  for (std::size_t i = 0; i < list.size();) {
    if (list[i]->finished) {
      list[i] = list.back();
      list.pop_back();
    } else {
      ++i;
    }
  }
  return list.empty();
}
